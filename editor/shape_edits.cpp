#include "editor/shape_edits.h"

AddShapeEdit::AddShapeEdit(ShapePair& shapes, const QString& text, std::string entry, std::string line)
    : QUndoCommand(text), shapes_(shapes), entry_(std::move(entry)), line_(std::move(line))
{
}

void AddShapeEdit::redo()
{
    shapes_.append(entry_, line_);
}

void AddShapeEdit::undo()
{
    shapes_.remove(shapes_.count() - 1);
}

ReplaceShapeEdit::ReplaceShapeEdit(ShapePair& shapes, const QString& text, int index, std::string entry,
                                   std::string line)
    : QUndoCommand(text), shapes_(shapes), index_(index), entry_(std::move(entry)), line_(std::move(line))
{
}

void ReplaceShapeEdit::redo()
{
    swap();
}

void ReplaceShapeEdit::undo()
{
    swap();
}

// The pair held here and the pair in the list change places: redo puts the new one in, undo
// the old one back.
void ReplaceShapeEdit::swap()
{
    std::string entry = shapes_.entry(index_);
    std::string line = shapes_.line(index_);
    shapes_.replace(index_, std::move(entry_), std::move(line_));
    entry_ = std::move(entry);
    line_ = std::move(line);
}

RemoveShapeEdit::RemoveShapeEdit(ShapePair& shapes, const QString& text, int index)
    : QUndoCommand(text), shapes_(shapes), index_(index), entry_(shapes.entry(index)), line_(shapes.line(index))
{
}

void RemoveShapeEdit::redo()
{
    shapes_.remove(index_);
}

void RemoveShapeEdit::undo()
{
    shapes_.insert(index_, entry_, line_);
}

ShapeListsEdit::ShapeListsEdit(ShapePair& shapes, const QString& text, std::vector<std::string> entries,
                               std::vector<std::string> lines)
    : QUndoCommand(text), shapes_(shapes), entries_(std::move(entries)), lines_(std::move(lines))
{
}

void AppendShapesEdit::redo()
{
    shapes_.appendAll(entries_, lines_);
}

void AppendShapesEdit::undo()
{
    shapes_.removeLast(static_cast<int>(entries_.size()));
}

void ReplaceAllShapesEdit::redo()
{
    shapes_.exchange(entries_, lines_);
}

void ReplaceAllShapesEdit::undo()
{
    shapes_.exchange(entries_, lines_);
}
