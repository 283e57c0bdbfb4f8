/*
 * Converts the drawing options to and from their stored texts, answering unusable text with a
 * substitute value instead of an error.
 */
#include "app/option_texts.h"

#include "toolkit/text_rules.h"

bool transparentFromText(std::string_view text)
{
    return text == "YES";
}

std::string transparentToText(bool checked)
{
    return checked ? "YES" : "NO";
}

std::int32_t colourFromText(std::string_view text, std::int32_t fallback)
{
    std::int32_t value = 0;
    return tryStrToInt(text, value) ? value : fallback;
}

int lineStyleFromText(std::string_view text)
{
    std::int32_t value = 0;
    if (!tryStrToInt(text, value))
        return 2;
    // "4" gives 4, while "7" is a number outside the list and gives -1, not the 2 used for
    // unreadable text.
    return value >= 0 && value <= 4 ? value : -1;
}
