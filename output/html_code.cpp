/*
 * Builds the markup as separate lines without line ends, so the caller decides how to join them.
 */
#include "output/html_code.h"

std::vector<std::string> buildHtmlLines(const std::string& imageSrc, const std::string& mapName,
                                        const std::vector<std::string>& areaLines)
{
    std::vector<std::string> html;
    // Five lines are fixed, two of them empty, so 3 areas make 8 lines.
    html.reserve(areaLines.size() + 5);
    html.push_back("<img src=\"" + imageSrc + "\" usemap=\"#" + mapName + "\" border=\"0\">");
    html.emplace_back();
    html.push_back("<map name=\"" + mapName + "\">");
    html.insert(html.end(), areaLines.begin(), areaLines.end());
    html.emplace_back();
    html.emplace_back("</map>");
    return html;
}
