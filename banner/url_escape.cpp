/*
 * Percent-encodes text for use in a URL through Qt's QByteArray.
 */
#include "banner/url_escape.h"

#include <QByteArray>

std::string UrlEscape(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps everything.
    const std::string_view bytes = text.substr(0, text.find('\0'));
    // Qt leaves "-._~" alone unless told otherwise.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toPercentEncoding({}, "-._~").toStdString();
}
