/*
 * Each command refers to a ShapePair that must outlive it, and changes it only in redo and undo.
 * Indices are kept as plain numbers, so they fit only while the undo stack runs the steps in
 * strict order and each undo finds the list as its own redo left it. Pushing a command on a
 * QUndoStack runs its redo, so the constructors leave the list alone.
 */
#include "editor/shape_edits.h"

AddShapeEdit::AddShapeEdit(ShapePair& shapes, const QString& text, std::string entry, std::string line)
    : QUndoCommand(text), shapes_(shapes), entry_(std::move(entry)), line_(std::move(line))
{
}

void AddShapeEdit::redo()
{
    // Copies go in, since a redo after an undo needs the texts again.
    shapes_.append(entry_, line_);
}

void AddShapeEdit::undo()
{
    // The added pair is the last one here, because later steps have been undone first.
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
    // Copies are taken first, since replace overwrites the strings in the list.
    std::string entry = shapes_.entry(index_);
    std::string line = shapes_.line(index_);
    shapes_.replace(index_, std::move(entry_), std::move(line_));
    entry_ = std::move(entry);
    line_ = std::move(line);
}

NudgeShapeEdit::NudgeShapeEdit(ShapePair& shapes, int index, std::string line)
    : ReplaceShapeEdit(shapes, "Nudge", index, shapes.entry(index), std::move(line))
{
}

int NudgeShapeEdit::id() const
{
    // QUndoStack tries mergeWith only between commands whose ids are equal and not -1.
    constexpr int nudgeSteps = 1;
    return nudgeSteps;
}

// After its own redo this step holds the pair from before the run, and the list already shows
// the other's result: taking the other in needs nothing more.
bool NudgeShapeEdit::mergeWith(const QUndoCommand* other)
{
    const auto* nudge = dynamic_cast<const NudgeShapeEdit*>(other);
    return nudge && nudge->index() == index();
}

MoveInListEdit::MoveInListEdit(ShapePair& shapes, const QString& text, int from, int to)
    : QUndoCommand(text), shapes_(shapes), from_(from), to_(to)
{
}

void MoveInListEdit::redo()
{
    carry(shapes_, from_, to_);
}

void MoveInListEdit::undo()
{
    carry(shapes_, to_, from_);
}

// The target index counts after the removal. Carrying 1 to 3 in A B C D leaves A C D, then A C D
// B; carrying 3 to 1 restores it.
void MoveInListEdit::carry(ShapePair& shapes, int from, int to)
{
    std::string entry = shapes.entry(from);
    std::string line = shapes.line(from);
    shapes.remove(from);
    shapes.insert(to, std::move(entry), std::move(line));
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

ShapeListsEdit::ShapeListsEdit(ShapePair& shapes, const QString& text, ShapeRows rows)
    : QUndoCommand(text), shapes_(shapes), rows_(std::move(rows))
{
}

// The count is taken now because appendAll empties rows_, and undo must know how many pairs to
// take back.
AppendShapesEdit::AppendShapesEdit(ShapePair& shapes, const QString& text, ShapeRows rows)
    : ShapeListsEdit(shapes, text, std::move(rows)), count_(static_cast<int>(rows_.lines.size()))
{
}

void AppendShapesEdit::redo()
{
    shapes_.appendAll(rows_);
}

void AppendShapesEdit::undo()
{
    rows_ = shapes_.takeLast(count_);
}

void ReplaceAllShapesEdit::redo()
{
    // An exchange is its own inverse, so undo makes the same call.
    shapes_.exchange(rows_);
}

void ReplaceAllShapesEdit::undo()
{
    shapes_.exchange(rows_);
}
