/*
 * Checks the classic HTML code that buildHtmlLines returns, line by line.
 */
#include "output/html_code.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(HtmlCode, WithoutPictureAndShapesHasFiveLines)
{
    EXPECT_EQ(buildHtmlLines("", "", {}),
              (Texts{"<img src=\"\" usemap=\"#\" border=\"0\">", "", "<map name=\"\">", "", "</map>"}));
}

TEST(HtmlCode, PutsTheAreaLinesUnchangedIntoTheMap)
{
    // The quote in the name and the empty area line come out as given, neither escaped nor
    // dropped.
    EXPECT_EQ(buildHtmlLines("logo.gif", "lo\"go", {"<area a>", "", "<area c>"}),
              (Texts{"<img src=\"logo.gif\" usemap=\"#lo\"go\" border=\"0\">", "", "<map name=\"lo\"go\">", "<area a>", "",
                     "<area c>", "", "</map>"}));
}

} // namespace
