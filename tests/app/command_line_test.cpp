/*
 * Feeds a table of argument lists to readCommandLine and checks the exit status, the text to print
 * and the files to open. The test body puts a program path in front of each row's arguments,
 * because argv[0] is not an argument of the user. Rows without an exit status are the ones that
 * expect files or nothing at all.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LineCase {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitStatus;
    const char* textStart;
    std::vector<std::string> files;
};

// GoogleTest finds this by the argument's type and shows the row's name in a failure instead of
// its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, TellsWhatToOpenOrWhatToPrint)
{
    const LineCase& c = GetParam();
    std::vector<const char*> argv = {"/usr/bin/zvmapper"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.exitStatus, c.exitStatus);
    // Only the beginning is compared, so "Usage: zvmapper" accepts whatever follows it, and an
    // empty textStart accepts any text.
    EXPECT_EQ(line.text.substr(0, std::string(c.textStart).size()), c.textStart) << line.text;
    // A missing status counts as 0 here, so only the row with status 1 expects error text.
    EXPECT_EQ(line.textIsError, c.exitStatus.value_or(0) != 0);
    EXPECT_EQ(line.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(LineCase{"Nothing", {}, std::nullopt, "", {}},
                    LineCase{"Version", {"--version"}, 0, "zvmapper 1.0\n", {}},
                    LineCase{"Help", {"-h"}, 0, "Usage: zvmapper [options] [FILE...]\n", {}},
                    LineCase{"HelpBeforeFiles", {"a.map", "--help"}, 0, "Usage: zvmapper", {}},
                    LineCase{"UnknownOption", {"--bogus", "a.map"}, 1, "zvmapper: Unknown option 'bogus'.\n", {}},
                    LineCase{"FilesInOrder", {"pictures/sky.gif", "a.map", "page.html"}, std::nullopt, "",
                             {"pictures/sky.gif", "a.map", "page.html"}},
                    // A name that is no UTF-8 keeps its bytes; one that starts with "-" follows "--".
                    LineCase{"BytesAndADash", {"caf\xe9.map", "--", "-odd.map", "-"}, std::nullopt, "",
                             {"caf\xe9.map", "-odd.map", "-"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
