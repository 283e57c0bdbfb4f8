#include "editor/pictures/svg_document.h"

#include "toolkit/app_error.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace {

// More than the markup of any drawing a map is made on (a detailed world map is a few
// megabytes), and little enough to inflate well within the time limit.
constexpr std::size_t largestSvgDocument = std::size_t(32) << 20;

bool isGzip(const std::string& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f
        && static_cast<unsigned char>(bytes[1]) == 0x8b;
}

QByteArray inflated(const std::string& bytes)
{
    z_stream stream{};
    // 16 + the largest window: a gzip header and trailer around the deflated data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw AppError("Unreadable SVG file");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray document;
    char chunk[1 << 16];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        document.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (std::size_t(document.size()) > largestSvgDocument) {
            inflateEnd(&stream);
            throw AppError("The picture is too large");
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw AppError("Unreadable SVG file");
    return document;
}

// A picture held in the file as Qt SVG reads it: "data" first, the bytes in base64 after the
// last "base64,". Only a PNG, JPEG or GIF is kept; an SVG held there would be read by a renderer
// of its own, with none of this document's references taken out.
bool isHeldPicture(QStringView value)
{
    if (!value.startsWith(u"data:"))
        return false;
    const qsizetype start = value.lastIndexOf(u"base64,");
    if (start < 0)
        return false;
    const QByteArray bytes = QByteArray::fromBase64(value.mid(start + 7).toLatin1());
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xff\xd8\xff") || bytes.startsWith("GIF8");
}

} // namespace

QByteArray svgDocumentOf(const std::string& bytes)
{
    if (bytes.size() > largestSvgDocument)
        throw AppError("The picture is too large");
    return isGzip(bytes) ? inflated(bytes) : QByteArray::fromStdString(bytes);
}

QByteArray withoutOutsideReferences(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        // A style sheet named by a processing instruction is read from the disk; a document
        // type could name outside entities. What the reader expanded stays in the text.
        if (reader.isProcessingInstruction() || reader.isDTD())
            continue;
        if (!reader.isStartElement() || reader.name() != u"image") {
            writer.writeCurrentToken(reader);
            continue;
        }
        writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (attribute.name() != u"href" || isHeldPicture(attribute.value()))
                writer.writeAttribute(attribute);
        }
    }
    // What the reader could not read is left out; Qt SVG judges what is left.
    return result;
}
