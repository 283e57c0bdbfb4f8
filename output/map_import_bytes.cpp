/*
 * Turns an optional map import into one flat byte string and back. A leading 1 or 0 tells whether
 * an import follows. The bytes carry no field names, so writer and reader must go through the same
 * fields in the same order. The reader takes each field off the front of what is left and throws
 * at the first that does not fit.
 */
#include "output/map_import_bytes.h"

#include "toolkit/app_error.h"
#include "toolkit/text_rules.h"

#include <cstddef>

namespace {

// Each field is its length or value in decimal, a ':', then for a text its bytes.
class Writer {
public:
    void number(std::int64_t value) { bytes_ += intToStr(value) + ':'; }
    // "nav" is written as "3:nav". The length in front lets a text hold any byte, a ':' included.
    void text(const std::string& value)
    {
        number(static_cast<std::int64_t>(value.size()));
        bytes_ += value;
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    int number()
    {
        const std::size_t colon = rest_.find(':');
        std::int32_t value = 0;
        // Negative numbers are refused as well, so text() can turn a length into an unsigned size.
        if (colon == std::string_view::npos || !tryStrToInt(rest_.substr(0, colon), value) || value < 0)
            throw AppError("Stream read error");
        rest_.remove_prefix(colon + 1);
        return value;
    }
    std::string text()
    {
        const auto size = static_cast<std::size_t>(number());
        // Checked first, since substr would quietly return a shorter text.
        if (size > rest_.size())
            throw AppError("Stream read error");
        std::string value(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return value;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

} // namespace

std::string mapImportBytes(const std::optional<MapImport>& imported)
{
    Writer out;
    out.number(imported ? 1 : 0);
    if (!imported)
        return out.take();
    out.text(imported->mapName);
    out.number(imported->mapCount);
    out.number(imported->namedByImage ? 1 : 0);
    out.text(imported->pictureSource);
    out.number(imported->defaultAreas);
    out.number(imported->percentageAreas);
    out.number(imported->wrongCountAreas);
    out.number(imported->unreadableAreas);
    out.number(static_cast<std::int64_t>(imported->areas.size()));
    // The seven fields must stay in the same order as in mapImportFromBytes; a swap on one side
    // would mix up texts without an error.
    for (const ImportedArea& area : imported->areas)
        for (const std::string* field :
             {&area.kindWord, &area.name, &area.shape, &area.coords, &area.href, &area.target, &area.otherAttributes})
            out.text(*field);
    return out.take();
}

std::optional<MapImport> mapImportFromBytes(std::string_view bytes)
{
    Reader in(bytes);
    if (in.number() == 0)
        return std::nullopt;
    MapImport imported;
    imported.mapName = in.text();
    imported.mapCount = in.number();
    imported.namedByImage = in.number() != 0;
    imported.pictureSource = in.text();
    imported.defaultAreas = in.number();
    imported.percentageAreas = in.number();
    imported.wrongCountAreas = in.number();
    imported.unreadableAreas = in.number();
    const int count = in.number();
    for (int i = 0; i < count; ++i) {
        ImportedArea& area = imported.areas.emplace_back();
        for (std::string* field :
             {&area.kindWord, &area.name, &area.shape, &area.coords, &area.href, &area.target, &area.otherAttributes})
            *field = in.text();
    }
    // Bytes left over after the last area mean the data does not match the fields read.
    if (!in.atEnd())
        throw AppError("Stream read error");
    return imported;
}
