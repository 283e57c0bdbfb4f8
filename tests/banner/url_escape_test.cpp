/*
 * Checks UrlEscape against a table of texts and their escaped forms.
 */
#include "banner/url_escape.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(UrlEscapeTest, KeepsOnlyAsciiLettersAndDigits)
{
    // Escapes use capital hex digits, one per byte: \xE9 becomes %E9. Even "-._~" is escaped, and
    // a NUL ends the text.
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"a b.gif", "a%20b%2Egif"},
        {"zvban2.gif", "zvban2%2Egif"},
        {"AZaz09Banner7", "AZaz09Banner7"},
        {"caf\xE9", "caf%E9"},
        {"-._~", "%2D%2E%5F%7E"},
        {"http://x.example/?a=1&b", "http%3A%2F%2Fx%2Eexample%2F%3Fa%3D1%26b"},
        {"\x01\x7F\x80\xFF", "%01%7F%80%FF"},
        {"ab\0cd"s, "ab"},
        {"\0x"s, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEscape(c.text), c.escaped) << c.text;
}

} // namespace
