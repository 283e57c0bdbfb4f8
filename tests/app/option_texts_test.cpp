/*
 * Pins down how the stored option texts become values: the transparency flag needs an exact match,
 * a colour text that is no number gives the caller's fallback, and a line style that is no number
 * gives 2 while a number outside the list gives -1, meaning no selection.
 */
#include "app/option_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionTexts, TransparencyIsOnOnlyForCapitalYes)
{
    EXPECT_TRUE(transparentFromText("YES"));
    for (const char* text : {"yes", "Yes", "YES ", "", "NO", "1"})
        EXPECT_FALSE(transparentFromText(text)) << text;
    EXPECT_EQ(transparentToText(true), "YES");
    EXPECT_EQ(transparentToText(false), "NO");
}

TEST(OptionTexts, ColoursFallBackOnEmptyOrLetters)
{
    EXPECT_EQ(colourFromText("255", defaultBackground), 255);
    EXPECT_EQ(colourFromText(" -5", defaultBackground), -5);
    EXPECT_EQ(colourFromText("abc", defaultBackground), defaultBackground);
    EXPECT_EQ(colourFromText("", defaultLineColour), defaultLineColour);
}

TEST(OptionTexts, LineStylesOutsideTheListHaveNoSelection)
{
    EXPECT_EQ(lineStyleFromText("0"), 0);
    EXPECT_EQ(lineStyleFromText("4"), 4);
    EXPECT_EQ(lineStyleFromText("9"), -1);
    EXPECT_EQ(lineStyleFromText("-1"), -1);
    EXPECT_EQ(lineStyleFromText(""), 2);
    EXPECT_EQ(lineStyleFromText("Dot"), 2);
}

} // namespace
