#include "output/page_writing.h"

#include "toolkit/text_rules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringConverter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

std::string_view bytesAt(std::string_view page, ByteSpan span)
{
    return page.substr(span.begin, span.end - span.begin);
}

// The spaces and tabs that begin the line holding the offset.
std::string_view indentationOfLine(std::string_view page, std::size_t offset)
{
    std::size_t start = offset;
    while (start > 0 && !isLineEnd(page[start - 1]))
        --start;
    std::size_t end = start;
    while (end < page.size() && isBlank(page[end]))
        ++end;
    return page.substr(start, end - start);
}

// The spaces and tabs before the offset, when nothing else comes before it on its line.
std::optional<std::string_view> indentationBefore(std::string_view page, std::size_t offset)
{
    std::size_t start = offset;
    while (start > 0 && isBlank(page[start - 1]))
        --start;
    if (start > 0 && !isLineEnd(page[start - 1]))
        return std::nullopt;
    return page.substr(start, offset - start);
}

std::string newAreaIndentation(std::string_view page, const MapLayout& map)
{
    for (const SourceTag& area : map.areas)
        if (const std::optional<std::string_view> indentation = indentationBefore(page, area.span.begin))
            return std::string(*indentation);
    const std::string_view line = indentationOfLine(page, map.startTag.span.begin);
    return std::string(line) + (line.find('\t') != std::string_view::npos ? "\t" : "  ");
}

// Where what goes with an area when it leaves starts: the line end and indentation before it
// when it begins a line, else the blanks before it; never before floor.
std::size_t leadOf(std::string_view page, std::size_t areaBegin, std::size_t floor)
{
    std::size_t start = areaBegin;
    while (start > floor && isBlank(page[start - 1]))
        --start;
    if (start > floor && page[start - 1] == '\n')
        --start;
    if (start > floor && page[start - 1] == '\r')
        --start;
    return start;
}

// Which listed areas keep their places: the longest run of them whose areas follow one another
// in page order.
std::vector<bool> keptInPlace(const std::vector<AreaToWrite>& areas)
{
    // For each length, the listed area that ends a run of that length with the earliest area.
    std::vector<std::size_t> runEnds;
    std::vector<std::size_t> previous(areas.size(), none);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!areas[i].area)
            continue;
        const std::size_t area = *areas[i].area;
        const auto at =
            std::ranges::lower_bound(runEnds, area, {}, [&](std::size_t listed) { return *areas[listed].area; });
        // An area listed again goes on a new line; the first listing keeps the place.
        if (at != runEnds.end() && *areas[*at].area == area)
            continue;
        previous[i] = at == runEnds.begin() ? none : *(at - 1);
        if (at == runEnds.end())
            runEnds.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> inPlace(areas.size(), false);
    for (std::size_t i = runEnds.empty() ? none : runEnds.back(); i != none; i = previous[i])
        inPlace[i] = true;
    return inPlace;
}

// The text as a double-quoted attribute value.
std::string attributeText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

// After the tag's last attribute; but an "alt=" there would take what follows for its value, and
// then right after the tag's name.
std::size_t usemapPlace(std::string_view page, const SourceTag& tag)
{
    const SourceAttribute* last = nullptr;
    for (const SourceAttribute& attribute : tag.attributes)
        if (!last || attribute.span.end > last->span.end)
            last = &attribute;
    if (last && !(last->quoting == AttributeQuoting::Unquoted && last->rawValue.empty()))
        return last->span.end;
    return page.find_first_of("\t\n\f\r />", tag.span.begin + 1);
}

} // namespace

std::string writeMapAreas(std::string_view page, const PageLayout& layout, std::size_t mapIndex,
                          const std::vector<AreaToWrite>& areas)
{
    const MapLayout& map = listAt(layout.maps, mapIndex);
    for (const AreaToWrite& area : areas) {
        if (area.area)
            listAt(map.areas, *area.area);
        else if (!area.bytes)
            throw std::invalid_argument("A new area to write needs its bytes");
    }
    const std::vector<bool> inPlace = keptInPlace(areas);
    // For each of the map's areas that keeps its place, where the list has it.
    std::vector<std::size_t> listedAt(map.areas.size(), none);
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (inPlace[i])
            listedAt[*areas[i].area] = i;

    const std::string indentation = newAreaIndentation(page, map);
    auto bytesOf = [&](const AreaToWrite& area) -> std::string_view {
        return area.bytes ? std::string_view(*area.bytes) : bytesAt(page, map.areas[*area.area].span);
    };
    std::string written(page.substr(0, map.content.begin));
    // The listed areas from the first one on until one that keeps its place, each on a new line.
    auto writeNewLines = [&](std::size_t first) {
        for (std::size_t i = first; i < areas.size() && !inPlace[i]; ++i)
            written.append(layout.lineEnd).append(indentation).append(bytesOf(areas[i]));
    };
    writeNewLines(0);
    std::size_t at = map.content.begin;
    for (std::size_t k = 0; k < map.areas.size(); ++k) {
        const ByteSpan span = map.areas[k].span;
        const std::size_t lead = leadOf(page, span.begin, at);
        written.append(page.substr(at, lead - at));
        if (const std::size_t listed = listedAt[k]; listed != none) {
            written.append(page.substr(lead, span.begin - lead)).append(bytesOf(areas[listed]));
            writeNewLines(listed + 1);
        }
        at = span.end;
    }
    written.append(page.substr(at));
    return written;
}

std::string insertMapAfterImage(std::string_view page, const PageLayout& layout, std::size_t imageIndex,
                                std::string_view mapName)
{
    const ImageLayout& image = listAt(layout.images, imageIndex);
    const std::string name = encodeForCharset(attributeText(mapName), layout.charset);
    const std::string usemap = "usemap=\"#" + name + "\"";
    const ByteSpan tag = image.tag.span;
    std::string written(page.substr(0, tag.begin));
    if (const SourceAttribute* old = image.tag.attribute("usemap")) {
        written.append(bytesAt(page, {tag.begin, old->span.begin}))
            .append(usemap)
            .append(bytesAt(page, {old->span.end, tag.end}));
    } else {
        const std::size_t at = usemapPlace(page, image.tag);
        written.append(bytesAt(page, {tag.begin, at})).append(" " + usemap).append(bytesAt(page, {at, tag.end}));
    }
    written.append("<map name=\"" + name + "\">")
        .append(layout.lineEnd)
        .append(indentationOfLine(page, tag.begin))
        .append("</map>")
        .append(page.substr(tag.end));
    return written;
}

std::string encodeForCharset(std::string_view utf8Text, const std::string& charset)
{
    if (QStringConverter::encodingForName(charset.c_str()) == QStringConverter::Utf8)
        return std::string(utf8Text);
    QStringEncoder encoder(charset.c_str(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(charset.c_str(), QStringConverter::Flag::Stateless);
    // Held when its bytes, with the ASCII of markup after them, read back as they were. The
    // converters write a substitute for a character they lack, with an error flag that stays
    // set once raised; and they never shift an encoding like ISO-2022-JP back to ASCII.
    const QString markup = QStringLiteral("&");
    auto held = [&](const QString& character) {
        if (!encoder.isValid())
            return character.front().unicode() < 0x80;
        const QString back = decoder.decode(QByteArray(encoder.encode(character)) + QByteArray(encoder.encode(markup)));
        return back == character + markup;
    };
    auto encoded = [&](const QString& run) {
        return encoder.isValid() ? QByteArray(encoder.encode(run)).toStdString() : run.toStdString();
    };
    std::string written;
    QString run;
    for (const char32_t c : QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())).toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (held(character)) {
            run += character;
            continue;
        }
        written += encoded(run) + "&#" + intToStr(c) + ";";
        run.clear();
    }
    return written + encoded(run);
}
