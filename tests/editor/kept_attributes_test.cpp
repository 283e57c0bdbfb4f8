/*
 * Checks the attributes of an area line that stand after its target: reading them, writing them
 * back, showing their values and judging new names. Each attribute is held as a name and the text
 * as written, quotes and spacing included, so an unchanged list gives back the same line. Values
 * typed by the user go through typedAttribute, which builds that text.
 */
#include "editor/kept_attributes.h"

#include <gtest/gtest.h>

namespace {

using Attributes = std::vector<KeptAttribute>;

// Has no closing ">", so each test appends its own attributes and end.
const std::string start = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\"";

struct ReadCase {
    const char* after;
    Attributes kept;
};

TEST(KeptAttributesTest, AreReadAsABrowserReadsATagsAttributes)
{
    // A ">" inside quotes does not end the tag, a slash directly after an unquoted value belongs
    // to it, and an unclosed quote runs to the end of the line.
    const ReadCase cases[] = {
        {">", {}},
        {" alt=\"R\">", {{"alt", "alt=\"R\""}}},
        {" ALT='a \"b\" c'  data-x = 1 hidden\tonclick=\"go(1)\" >",
         {{"ALT", "ALT='a \"b\" c'"}, {"data-x", "data-x = 1"}, {"hidden", "hidden"}, {"onclick", "onclick=\"go(1)\""}}},
        {" title=\"a > b\" x=y/>", {{"title", "title=\"a > b\""}, {"x", "x=y/"}}},
        {" =odd alt=\"cut", {{"=odd", "=odd"}, {"alt", "alt=\"cut"}}},
        {" caf\xE9=\"\xE9\">", {{"caf\xE9", "caf\xE9=\"\xE9\""}}},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(keptAttributesOf(start + c.after), c.kept) << c.after;
    EXPECT_TRUE(keptAttributesOf("<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t").empty());
}

TEST(KeptAttributesTest, ALineTakesTheAttributesGivenAfterItsTarget)
{
    const std::string line = start + " alt='R' data-x=1>";
    Attributes kept = keptAttributesOf(line);
    EXPECT_EQ(lineWithKeptAttributes(line, kept), line);
    kept.erase(kept.begin());
    // A double quote becomes &quot; while an ampersand stays as typed, so entities are not escaped
    // twice; an empty value gives the bare name.
    kept.push_back(typedAttribute("title", "Tom &amp; \"Jerry\""));
    kept.push_back(typedAttribute("hidden", ""));
    EXPECT_EQ(lineWithKeptAttributes(line, kept), start + " data-x=1 title=\"Tom &amp; &quot;Jerry&quot;\" hidden>");
    EXPECT_EQ(lineWithKeptAttributes(line, {}), start + ">");
    // The target's quote never closes, so there is no place after it and the line comes back
    // unchanged.
    const std::string cut = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t";
    EXPECT_EQ(lineWithKeptAttributes(cut, kept), cut);
}

TEST(KeptAttributesTest, AValueIsShownAsWrittenWithoutItsQuotes)
{
    // Entities stay undecoded, and a value cut short loses just its opening quote.
    const struct {
        KeptAttribute attribute;
        const char* value;
    } cases[] = {{{"alt", "alt=\"R\""}, "R"},  {{"ALT", "ALT='a \"b\"'"}, "a \"b\""}, {{"x", "x = 1"}, "1"},
                 {{"hidden", "hidden"}, ""}, {{"t", "t=\"&amp;\""}, "&amp;"},   {{"c", "c=\"cut"}, "cut"}};
    for (const auto& c : cases)
        EXPECT_EQ(writtenValueOf(c.attribute), c.value) << c.attribute.written;
}

TEST(KeptAttributesTest, ANameMustBeOneTheEditorDoesNotSet)
{
    for (const char* good : {"alt", "data-x", "onclick", "aria-label", "x:y", "caf\xE9"})
        EXPECT_EQ(attributeNameProblem(good), std::nullopt) << good;
    EXPECT_EQ(attributeNameProblem(""), "An attribute needs a name.");
    for (const char* bad : {"a b", "a\"", "a'", "a>", "a/", "a=", "<a", "a\tb", "a\x01"})
        EXPECT_EQ(attributeNameProblem(bad), "\"" + std::string(bad) + "\" is not an attribute name.");
    // Names set elsewhere are matched in either case, and the message gives them in small letters.
    EXPECT_EQ(attributeNameProblem("Coords"), "The coords of an area is set by drawing it, reshaping it or with Coordinates...");
    EXPECT_EQ(attributeNameProblem("HREF"), "The href of an area is set in its Map Area Properties.");
}

} // namespace
