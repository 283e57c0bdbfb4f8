/*
 * Gives each format its caption, its key and its markup. The switches handle Classic after their
 * end, so a value outside the enum is treated as Classic too. A key is read back by trying
 * htmlFormatKey on each entry of allHtmlFormats, so a format absent from that list can't be found.
 */
#include "output/html_format.h"

#include "output/html_code.h"
#include "output/markup_writers.h"

const char* htmlFormatCaption(HtmlFormat format)
{
    switch (format) {
    case HtmlFormat::Html5:
        return "HTML5";
    case HtmlFormat::ResponsiveSvg:
        return "Responsive SVG";
    case HtmlFormat::Classic:
        break;
    }
    return "Classic";
}

const char* htmlFormatKey(HtmlFormat format)
{
    switch (format) {
    case HtmlFormat::Html5:
        return "html5";
    case HtmlFormat::ResponsiveSvg:
        return "svg";
    case HtmlFormat::Classic:
        break;
    }
    return "classic";
}

HtmlFormat htmlFormatOfKey(std::string_view key)
{
    for (const HtmlFormat format : allHtmlFormats) {
        // Letter case counts: "svg" finds ResponsiveSvg, while "SVG" ends as Classic.
        if (key == htmlFormatKey(format))
            return format;
    }
    return HtmlFormat::Classic;
}

std::vector<std::string> buildMarkup(HtmlFormat format, const MapMarkupSource& source)
{
    switch (format) {
    case HtmlFormat::Html5:
        return buildHtml5Lines(source);
    case HtmlFormat::ResponsiveSvg:
        return buildSvgLines(source);
    case HtmlFormat::Classic:
        break;
    }
    return buildHtmlLines(source.imageSrc, source.mapName, source.lines);
}
