#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/record_separator.h"
#include "output/map_file.h"
#include "toolkit/display_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The record as an area map file holds it, so that a paste gets every byte back.
const QString areaRecordType = "application/x-arvelle-area-record";

// A copy lands this far right of and below what it copies, where it can be seen and picked.
constexpr std::int32_t copyOffset = 10;

// The records on the clipboard: this program's own, or the lines of a text that are area map
// records (an entry, ";!;" and an area line).
MapRecords clipboardRecords()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(areaRecordType))
        return decodeMapFile(data->data(areaRecordType).toStdString());
    if (!data->hasText())
        return {};
    const std::string text = data->text().toStdString();
    std::string records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        const std::size_t separator = line.find(recordSeparator);
        if (separator != std::string_view::npos && separator > 0 && kindOf(line.substr(0, separator)) != ShapeKind::Other)
            records.append(line).append("\n");
        start = end + 1;
    }
    return decodeMapFile(records);
}

} // namespace

void TForm1::CopyArea1Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const ShapePair& shapes = d->map.shapes();
    auto* data = new QMimeData;
    const std::string record = encodeMapFile({shapes.entry(selected)}, {shapes.line(selected)});
    data->setData(areaRecordType, QByteArray::fromStdString(record));
    data->setText(displayText(shapes.line(selected)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::PasteArea1Click()
{
    MapRecords records = clipboardRecords();
    if (records.entries.empty() || d->mouseDown)
        return;
    moveCopies(records.entries, records.lines);
    d->map.paste(std::move(records.entries), std::move(records.lines));
    showNewCopy();
}

void TForm1::Duplicate1Click()
{
    const int selected = selectedShape();
    if (selected < 0 || d->mouseDown)
        return;
    const ShapePair& shapes = d->map.shapes();
    std::vector<std::string> entries = {shapes.entry(selected)};
    std::vector<std::string> lines = {shapes.line(selected)};
    moveCopies(entries, lines);
    d->map.duplicate(std::move(entries.front()), std::move(lines.front()));
    showNewCopy();
}

// Each copy is moved the way a move rewrites a line; a line that cannot be moved stops the
// command before anything changes.
void TForm1::moveCopies(const std::vector<std::string>& entries, std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k] = rewriteLine(kindOf(entries[k]), readCoordinates(lines[k]), -copyOffset, -copyOffset);
}

void TForm1::showNewCopy()
{
    selectShape(d->map.shapes().count() - 1);
    RedrawAreas(0, 0);
}
