#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

// Runs a fuzz target on saved inputs, outside libFuzzer: every file named on the command line,
// and every file in a folder named there. A fault ends the program as it would the fuzzer; a
// missing path fails, so that a renamed folder cannot pass unnoticed.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> cases;
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    cases.push_back(entry.path());
        } else if (fs::is_regular_file(path)) {
            cases.push_back(path);
        } else {
            std::cerr << "No such file or folder: " << path << '\n';
            return 1;
        }
    }
    std::ranges::sort(cases);
    for (const fs::path& path : cases) {
        std::cout << path.string() << std::endl;
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << cases.size() << " cases replayed\n";
    return 0;
}
