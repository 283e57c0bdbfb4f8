#include "tests/fuzz/fuzz_support.h"

#include "editor/area_line.h"
#include "editor/area_map.h"
#include "editor/area_values.h"
#include "editor/outline.h"
#include "output/map_file.h"
#include "toolkit/app_error.h"

#include <cstring>

namespace {

std::int32_t takeOffset(const std::uint8_t*& data, std::size_t& size)
{
    std::int32_t offset = 0;
    if (size >= sizeof offset) {
        std::memcpy(&offset, data, sizeof offset);
        data += sizeof offset;
        size -= sizeof offset;
    }
    return offset;
}

} // namespace

// The first eight bytes are the move offsets; the rest is the area map file. Every record goes
// through what opening the file, the redraw, a move and the Edit command do with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int32_t ox = takeOffset(data, size);
    const std::int32_t oy = takeOffset(data, size);
    const MapRecords records = decodeMapFile(bytesOf(data, size));
    for (std::size_t i = 0; i < records.lines.size(); ++i) {
        const ShapeKind kind = kindOf(records.entries[i]);
        const CoordinateReading reading = readCoordinates(records.lines[i]);
        AreaMap::nameOf(records.entries[i]);
        scanAreaLine(records.lines[i]);
        try {
            planOutline(kind, reading, ox, oy);
        } catch (const AppError&) {
        }
        try {
            checkRewriteItems(reading);
        } catch (const AppError&) {
        }
        // The check a move step makes fails exactly where the rewrite does.
        const auto failureOf = [&](auto rewrite) -> std::string {
            try {
                rewrite();
            } catch (const AppError& error) {
                return error.what();
            }
            return "";
        };
        if (failureOf([&] { rewriteLine(kind, reading, ox, oy); })
            != failureOf([&] { checkRewrite(kind, reading, ox, oy); }))
            __builtin_trap();
    }
    encodeMapFile(records.entries, records.lines);
    return 0;
}
