#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A picture read from a file. Its size is known once it is read; its pixels are drawn on
// demand, so a reader may decode them only then.
class Picture {
public:
    virtual ~Picture() = default;
    virtual QSize size() const = 0;
    // Sets every pixel of the picture's rectangle at the top left of target, a Format_RGB32
    // image at least the picture's size: the picture at 1:1, over the background colour where it
    // lets the background through. So the target needs no fill first: a large picture is then
    // written once, straight from the decoder. Fails with the decoder's error (for JPEG:
    // "JPEG error #<number>"), leaving the rectangle all white: half a picture never shows.
    virtual void drawInto(QImage& target, QColor background) const = 0;
    // The pixels, when the picture holds them decoded as a Format_RGB32 image that drawInto
    // would only copy: they can be shared instead.
    virtual std::optional<QImage> decodedPixels() const { return std::nullopt; }
    // Whether some of its pixels let the background through, so that it looks different on
    // another background colour.
    virtual bool letsBackgroundThrough() const = 0;
};

// Reads the picture with the reader chosen by the file's extension, the text after the last
// "." of the name, in any letter case. Fails when there is no reader for the extension, the
// file cannot be opened, or the reader rejects the data.
std::unique_ptr<Picture> loadPicture(const std::string& path);

// The extensions loadPicture has a reader for, in lower case, without the dot.
std::vector<std::string> pictureExtensions();

// Whether loadPicture has a reader for the file's extension.
bool hasPictureReaderFor(const std::string& path);

// The same for a file's bytes and its extension, given without the dot, in lower case; a
// picture there is no memory for fails with std::bad_alloc.
std::unique_ptr<Picture> readPicture(std::string bytes, std::string_view extension);
