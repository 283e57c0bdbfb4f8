/*
 * Turns each change of the area map into a command object pushed on the undo stack; the push runs
 * the command at once, and the command then acts on shapes_. Callers pass a finished area line,
 * and the methods here add the entry, the index and the text that names the step. The stack's
 * clean mark doubles as the saved state, so undoing back to the saved step makes the map
 * unmodified again.
 */
#include "editor/area_map.h"

#include "editor/shape_edits.h"
#include "editor/shape_kinds.h"
#include "toolkit/text_rules.h"

#include <QUndoStack>

namespace {

// Appended to the name of a copied shape, which is the end of its entry.
constexpr std::string_view copySuffix = " copy";

// Names the undo step after the kind of shape drawn, with a general text for a kind word that is
// not listed.
QString addText(std::string_view kindWord)
{
    const ShapeKindNames* names = kindOfWord(kindWord);
    return names ? QString::fromUtf8(names->drawText.data(), static_cast<qsizetype>(names->drawText.size()))
                 : QString("Draw Shape");
}

} // namespace

AreaMap::AreaMap() : history_(std::make_unique<QUndoStack>())
{
}

// Defined here because the header only declares QUndoStack, and unique_ptr needs the full type to
// delete it.
AreaMap::~AreaMap() = default;

void AreaMap::setListener(ShapePair::Listener listener)
{
    shapes_.setListener(std::move(listener));
}

std::string AreaMap::entryOf(std::string_view kindWord, std::string_view name)
{
    std::string entry;
    entry.reserve(kindWord.size() + 1 + name.size());
    return entry.append(kindWord).append(" ").append(name);
}

std::string AreaMap::nameOf(std::string_view entry)
{
    // Only the first blank divides, so "Poly Old Mill" gives "Old Mill". Without a blank, pos
    // returns 0 and the copy starts at character 1, the whole entry.
    const std::size_t blank = pos(" ", entry);
    return std::string(copyFrom(entry, blank + 1));
}

void AreaMap::add(Shape shape)
{
    // Only the line is moved from, so the kind word and name stay readable whatever order the
    // arguments are evaluated in.
    history_->push(new AddShapeEdit(shapes_, addText(shape.kindWord), entryOf(shape.kindWord, shape.name),
                                    std::move(shape.line)));
}

void AreaMap::edit(int index, Shape shape)
{
    history_->push(
        new ReplaceShapeEdit(shapes_, "Edit", index, entryOf(shape.kindWord, shape.name), std::move(shape.line)));
}

void AreaMap::move(int index, std::string line)
{
    replaceLine(index, std::move(line), "Move Shape");
}

void AreaMap::remove(int index)
{
    history_->push(new RemoveShapeEdit(shapes_, "Delete", index));
}

void AreaMap::reshape(int index, std::string line)
{
    replaceLine(index, std::move(line), "Reshape");
}

void AreaMap::addPoint(int index, std::string line)
{
    replaceLine(index, std::move(line), "Add Point");
}

void AreaMap::removePoint(int index, std::string line)
{
    replaceLine(index, std::move(line), "Remove Point");
}

void AreaMap::replaceLine(int index, std::string line, const QString& text)
{
    // The entry is passed back as it stands, so the step changes the line alone. The index must be
    // that of a shape in the list, as nothing here checks it.
    history_->push(new ReplaceShapeEdit(shapes_, text, index, shapes_.entry(index), std::move(line)));
}

void AreaMap::setCoordinates(int index, std::string line)
{
    replaceLine(index, std::move(line), "Coordinates");
}

void AreaMap::setAttributes(int index, std::string line)
{
    replaceLine(index, std::move(line), "Attributes");
}

void AreaMap::nudge(int index, std::string line)
{
    history_->push(new NudgeShapeEdit(shapes_, index, std::move(line)));
}

void AreaMap::duplicate(std::string entry, std::string line)
{
    history_->push(new AddShapeEdit(shapes_, "Duplicate", std::move(entry.append(copySuffix)), std::move(line)));
}

void AreaMap::paste(std::vector<std::string> entries, std::vector<std::string> lines)
{
    for (std::string& entry : entries)
        entry.append(copySuffix);
    // Entries and lines are parallel lists, one of each per shape, and go in as a single step.
    history_->push(new AppendShapesEdit(shapes_, "Paste", {std::move(entries), std::move(lines), {}}));
}

int AreaMap::moveInList(int index, ListMove move)
{
    const int last = shapes_.count() - 1;
    int to = index;
    QString text;
    switch (move) {
    case ListMove::Earlier:
        to = index - 1;
        text = "Move Earlier";
        break;
    case ListMove::Later:
        to = index + 1;
        text = "Move Later";
        break;
    case ListMove::ToFront:
        to = 0;
        text = "Bring to Front";
        break;
    case ListMove::ToBack:
        to = last;
        text = "Send to Back";
        break;
    }
    // Leaving before the push matters: an empty step would mark the map modified and drop the
    // steps waiting for redo. With four shapes, Later on index 3 asks for 4, past the last, and
    // returns 3; an empty list has last at -1, so index 0 is turned away too.
    if (index < 0 || index > last || to < 0 || to > last || to == index)
        return index;
    history_->push(new MoveInListEdit(shapes_, text, index, to));
    return to;
}

void AreaMap::clear()
{
    // Replacing everything with empty rows lets one undo bring all the shapes back.
    history_->push(new ReplaceAllShapesEdit(shapes_, "Clear Area Map", {}));
}

ShapeRows AreaMap::rowsOf(std::vector<Shape> shapes)
{
    ShapeRows rows;
    rows.entries.reserve(shapes.size());
    rows.lines.reserve(shapes.size());
    for (Shape& shape : shapes) {
        rows.entries.push_back(entryOf(shape.kindWord, shape.name));
        rows.lines.push_back(std::move(shape.line));
    }
    // Works on the new rows alone and not on shapes_, which is what lets it run before the import
    // and off the main thread.
    rows.readAll();
    return rows;
}

void AreaMap::import(ShapeRows rows)
{
    history_->push(new AppendShapesEdit(shapes_, "Import HTML Map", std::move(rows)));
}

void AreaMap::open(ShapeRows rows)
{
    // The push itself leaves the map modified until markSaved is called.
    history_->push(new ReplaceAllShapesEdit(shapes_, "Open Map", std::move(rows)));
}

bool AreaMap::mapModified() const
{
    return !history_->isClean();
}

void AreaMap::markSaved()
{
    history_->setClean();
}
