/*
 * Works on the strings alone: no file is opened or looked for. The address is cut, trimmed and
 * tested while still %-escaped, and decoded last, so escaped characters never act as separators
 * there. An empty result means no path.
 */
#include "output/page_picture.h"

#include <QByteArray>

#include <cctype>

namespace {

bool hasScheme(std::string_view address)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    // A character no scheme may hold, such as the slash in "a/b:c.png", makes the colon part of a
    // relative path.
    for (const char c : address.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

} // namespace

std::string picturePathBeside(std::string_view pagePath, std::string_view src)
{
    // Cutting before decoding keeps an escaped "?": "a%3Fb.png?v=2" gives "a?b.png".
    std::string_view address = src.substr(0, src.find_first_of("?#"));
    while (!address.empty() && address.front() == ' ')
        address.remove_prefix(1);
    while (!address.empty() && address.back() == ' ')
        address.remove_suffix(1);
    if (address.empty() || address.front() == '/' || address.front() == '\\' || hasScheme(address))
        return {};
    const QByteArray decoded =
        QByteArray::fromPercentEncoding(QByteArray(address.data(), static_cast<qsizetype>(address.size())));
    // A path cannot hold NUL: the file opened would be another than the one named.
    if (decoded.contains('\0'))
        return {};
    const std::size_t slash = pagePath.rfind('/');
    // The slash stays: "site/a.html" gives "site/", "a.html" an empty folder.
    const std::string folder(slash == std::string_view::npos ? std::string_view() : pagePath.substr(0, slash + 1));
    return folder + decoded.toStdString();
}
