#include "editor/area_values.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase {
    const char* line;
    AreaLineValues values;
    friend void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.line; }
};

class AreaLineScan : public testing::TestWithParam<ScanCase> {};

TEST_P(AreaLineScan, ReadsEachValueAfterThePreviousOne)
{
    const AreaLineValues values = scanAreaLine(GetParam().line);
    EXPECT_EQ(values.shape, GetParam().values.shape);
    EXPECT_EQ(values.coords, GetParam().values.coords);
    EXPECT_EQ(values.url, GetParam().values.url);
    EXPECT_EQ(values.target, GetParam().values.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaLineScan,
    testing::Values(
        ScanCase{"<area shape=\"rect\" coords=\"38,4,76,31\" href=\"radf\" target=\"asdfs\">",
                 {"rect", "38,4,76,31", "radf", "asdfs"}},
        // A further attribute after the target is left out.
        ScanCase{"<area shape=\"poly\" coords=\"1,2\" href=\"u\" target=\"_TOP\" alt=\"x\">", {"poly", "1,2", "u", "_TOP"}},
        // A quote in the URL cuts it there; the target marker is looked for after that quote.
        ScanCase{"<area shape=\"circ\" coords=\"5,5,3\" href=\"a\"b\" target=\"t\">", {"circ", "5,5,3", "a", "t"}},
        // An upper-case first marker is not found: the text from the 13th character on is read.
        ScanCase{"<AREA SHAPE=\"poly\" coords=\"1,2\" href=\"u\" target=\"t\">", {"", "1,2", "u", "t"}},
        // Without target=" the remainder left by the URL loses its first 7 characters.
        ScanCase{"<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" alt=\"zz\">", {"rect", "1,2,3,4", "u", "z"}},
        ScanCase{"<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\">", {"rect", "1,2,3,4", "u", ""}},
        ScanCase{"", {"", "", "", ""}},
        ScanCase{"<area shape=\"\" coords=\"\" href=\"\" target=\"\">", {"", "", "", ""}}));

} // namespace
