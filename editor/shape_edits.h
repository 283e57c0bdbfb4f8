#pragma once

#include "editor/shape_pair.h"

#include <QUndoCommand>

#include <string>
#include <vector>

// The undoable changes of the shape pair. Each keeps only what it changes, so that a step
// over a large map costs what the step touched.

class AddShapeEdit : public QUndoCommand {
public:
    AddShapeEdit(ShapePair& shapes, const QString& text, std::string entry, std::string line);
    void redo() override;
    void undo() override;

private:
    ShapePair& shapes_;
    std::string entry_;
    std::string line_;
};

class ReplaceShapeEdit : public QUndoCommand {
public:
    // A replaced entry and line; a move keeps the entry as it is.
    ReplaceShapeEdit(ShapePair& shapes, const QString& text, int index, std::string entry, std::string line);
    void redo() override;
    void undo() override;

protected:
    int index() const { return index_; }

private:
    void swap();

    ShapePair& shapes_;
    int index_;
    std::string entry_;
    std::string line_;
};

// A nudge of a shape by the keyboard: a run of them on one shape is one step.
class NudgeShapeEdit : public ReplaceShapeEdit {
public:
    NudgeShapeEdit(ShapePair& shapes, int index, std::string line);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
};

// A pair taken out of its place in the lists and put in at another.
class MoveInListEdit : public QUndoCommand {
public:
    MoveInListEdit(ShapePair& shapes, const QString& text, int from, int to);
    void redo() override;
    void undo() override;

private:
    static void carry(ShapePair& shapes, int from, int to);

    ShapePair& shapes_;
    int from_;
    int to_;
};

class RemoveShapeEdit : public QUndoCommand {
public:
    RemoveShapeEdit(ShapePair& shapes, const QString& text, int index);
    void redo() override;
    void undo() override;

private:
    ShapePair& shapes_;
    int index_;
    std::string entry_;
    std::string line_;
};

// A step that holds whole lists of pairs: those it puts in, or those it took out.
class ShapeListsEdit : public QUndoCommand {
public:
    ShapeListsEdit(ShapePair& shapes, const QString& text, ShapeRows rows);

protected:
    ShapePair& shapes_;
    ShapeRows rows_;
};

// Holds its pairs while they are out of the shapes: undone, or not yet done.
class AppendShapesEdit : public ShapeListsEdit {
public:
    AppendShapesEdit(ShapePair& shapes, const QString& text, ShapeRows rows);
    void redo() override;
    void undo() override;

private:
    int count_;
};

// All pairs change places with those held: redo puts the new ones in, undo the old ones back.
class ReplaceAllShapesEdit : public ShapeListsEdit {
public:
    using ShapeListsEdit::ShapeListsEdit;
    void redo() override;
    void undo() override;
};
