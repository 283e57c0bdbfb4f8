#pragma once

#include <QString>

#include <string>
#include <string_view>

// Texts are held as bytes and shown as UTF-8; a NUL is shown as the replacement character.
inline QString displayText(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QChar(0), QChar(0xFFFD));
    return text;
}

// What the user typed, as the UTF-8 bytes the program holds.
inline std::string utf8BytesOf(const QString& text)
{
    return text.toStdString();
}
