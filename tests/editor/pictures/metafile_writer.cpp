#include "tests/editor/pictures/metafile_writer.h"

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Little-endian words, as both metafile formats store them.
class Bytes {
public:
    Bytes& u16(std::uint32_t value)
    {
        for (int shift : {0, 8})
            text_.push_back(static_cast<char>(value >> shift));
        return *this;
    }
    Bytes& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    Bytes& text(const std::string& characters)
    {
        text_ += characters;
        return *this;
    }
    Bytes& append(const Bytes& other) { return text(other.text_); }
    const std::string& str() const { return text_; }
    std::size_t size() const { return text_.size(); }

private:
    std::string text_;
};

constexpr std::uint32_t red = 0x000000FF; // a COLORREF: 0x00BBGGRR

// A WMF record: its size in 16-bit words, its function, its parameters.
Bytes wmfRecord(std::uint16_t function, std::initializer_list<std::uint16_t> parameters, const std::string& tail = "")
{
    Bytes record;
    record.u32(static_cast<std::uint32_t>(3 + parameters.size() + tail.size() / 2)).u16(function);
    for (std::uint16_t parameter : parameters)
        record.u16(parameter);
    return record.text(tail);
}


std::string wmfOf(bool withText, std::uint16_t unitsPerInch, int fullPageRectangles)
{
    // Logical units: 1440 to the inch, the picture is 1440 x 720. libwmf fits what is drawn to
    // the picture, so a white rectangle covers all of it.
    std::vector<Bytes> records {
        wmfRecord(0x020B, {0, 0}),                        // SETWINDOWORG y, x
        wmfRecord(0x020C, {720, 1440}),                   // SETWINDOWEXT y, x
        wmfRecord(0x02FA, {5, 0, 0, 0, 0}),               // CREATEPENINDIRECT 0: null pen
        wmfRecord(0x012D, {0}),                           // SELECTOBJECT 0
        wmfRecord(0x02FC, {0, 0xFFFF, 0x00FF, 0}),        // CREATEBRUSHINDIRECT 1: solid white
        wmfRecord(0x012D, {1}),                           // SELECTOBJECT 1
        wmfRecord(0x041B, {720, 1440, 0, 0}),             // RECTANGLE bottom, right, top, left
        wmfRecord(0x02FC, {0, red & 0xFFFF, red >> 16, 0}), // CREATEBRUSHINDIRECT 2: solid red
        wmfRecord(0x012D, {2}),                           // SELECTOBJECT 2
        wmfRecord(0x041B, {720, 720, 0, 0}),              // RECTANGLE
    };
    if (withText) {
        // CREATEFONTINDIRECT 3: height, width, escapement, orientation, weight, eight flag bytes
        // and the face name.
        std::string face = "Helvetica";
        face.resize(32, '\0');
        records.push_back(wmfRecord(0x02FB, {static_cast<std::uint16_t>(-500), 0, 0, 0, 700, 0, 0, 0, 0}, face));
        records.push_back(wmfRecord(0x012D, {3}));         // SELECTOBJECT 3
        records.push_back(wmfRecord(0x0102, {1}));         // SETBKMODE transparent
        // TEXTOUT: length, the text padded to whole words, y, x
        records.push_back(wmfRecord(0x0521, {1}, Bytes().text(std::string("W\0", 2)).u16(100).u16(800).str()));
    }
    for (int k = 0; k < fullPageRectangles; ++k)
        records.push_back(wmfRecord(0x041B, {720, 1440, 0, 0}));
    records.push_back(wmfRecord(0x0000, {})); // EOF

    Bytes body;
    std::size_t largest = 0;
    for (const Bytes& record : records) {
        body.append(record);
        largest = std::max(largest, record.size() / 2);
    }
    Bytes placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(1440).u16(720).u16(unitsPerInch).u32(0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < placeable.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(placeable.str()[i])
                                               | static_cast<unsigned char>(placeable.str()[i + 1]) << 8);
    placeable.u16(checksum);
    Bytes header;
    header.u16(1).u16(9).u16(0x0300).u32(static_cast<std::uint32_t>(9 + body.size() / 2))
        .u16(withText ? 4 : 3).u32(static_cast<std::uint32_t>(largest)).u16(0);
    return placeable.str() + header.str() + body.str();
}

std::string emfOf(std::uint32_t scale, int fullPageRectangles)
{
    Bytes records;
    records.u32(39).u32(24).u32(1).u32(0).u32(red).u32(0)  // CREATEBRUSHINDIRECT 1: solid red
        .u32(37).u32(12).u32(1)                           // SELECTOBJECT 1
        .u32(37).u32(12).u32(0x80000008)                  // SELECTOBJECT the stock null pen
        .u32(43).u32(24).u32(0).u32(0).u32(48 * scale).u32(48 * scale); // RECTANGLE left, top, right, bottom
    for (int k = 0; k < fullPageRectangles; ++k)
        records.u32(43).u32(24).u32(0).u32(0).u32(96 * scale).u32(48 * scale);
    records.u32(14).u32(20).u32(0).u32(16).u32(20);       // EOF
    const std::uint32_t total = static_cast<std::uint32_t>(88 + records.size());
    Bytes header;
    header.u32(1).u32(88)
        .u32(0).u32(0).u32(96 * scale - 1).u32(48 * scale - 1) // bounds in pixels, inclusive
        .u32(0).u32(0).u32(2540 * scale).u32(1270 * scale)     // frame in hundredths of a millimetre
        .u32(0x464D4520).u32(0x00010000).u32(total).u32(6)
        .u16(2).u16(0).u32(0).u32(0).u32(0)
        .u32(1920).u32(1080).u32(508).u32(286); // a 96 dpi device: pixels, then millimetres
    return header.str() + records.str();
}

} // namespace

std::string makeWmf(bool withText)
{
    return wmfOf(withText, 1440, 0);
}

std::string makeEmf()
{
    return emfOf(1, 0);
}

std::string makeSlowWmf(int fullPageRectangles)
{
    return wmfOf(false, 48, fullPageRectangles);
}

std::string makeSlowEmf(int fullPageRectangles)
{
    return emfOf(30, fullPageRectangles);
}
