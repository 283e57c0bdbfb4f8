#pragma once

#include "editor/shape_pair.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QString;
class QUndoStack;

// The area map being edited: the shape list and the code lines, changed only by undoable
// commands on its history. The saved state is the history's clean state. It is the one place
// that builds a shape entry from a kind word and a name, and reads the name back.
class AreaMap {
public:
    // A shape as a command makes it: its entry is built from the kind word and the name.
    struct Shape {
        std::string kindWord;
        std::string name;
        std::string line;
    };

    AreaMap();
    ~AreaMap();
    AreaMap(const AreaMap&) = delete;
    AreaMap& operator=(const AreaMap&) = delete;

    // Told of every change of either list, undo and redo included.
    void setListener(ShapePair::Listener listener);
    const ShapePair& shapes() const { return shapes_; }
    QUndoStack& history() { return *history_; }

    // The kind word, one blank and the name.
    static std::string entryOf(std::string_view kindWord, std::string_view name);
    // Everything after the entry's first blank; all of it when it has none.
    static std::string nameOf(std::string_view entry);

    // One undoable step each.
    void add(Shape shape);
    void edit(int index, Shape shape);
    void move(int index, std::string line);
    void remove(int index);
    void clear();
    // A shape's new outline from its handles: a handle dragged, a point put in or taken out.
    void reshape(int index, std::string line);
    void addPoint(int index, std::string line);
    void removePoint(int index, std::string line);
    // The coordinates typed in for a shape.
    void setCoordinates(int index, std::string line);
    // The attributes the editor does not set itself, as the user gave them.
    void setAttributes(int index, std::string line);
    // A keyboard nudge; a run of nudges of one shape is one step.
    void nudge(int index, std::string line);
    // Copies of shapes appended after the others, each entry with " copy" after its name.
    void duplicate(std::string entry, std::string line);
    void paste(std::vector<std::string> entries, std::vector<std::string> lines);
    // Moves a shape to another place in the list, where the first shape containing a point is
    // the one a browser follows. Returns its new index; nothing happens when it is there already.
    enum class ListMove { Earlier, Later, ToFront, ToBack };
    int moveInList(int index, ListMove move);
    // The pairs of the shapes, their lines read: all of an import's work that can be done
    // before it changes anything, on any thread.
    static ShapeRows rowsOf(std::vector<Shape> shapes);
    void import(ShapeRows rows);
    // Replaces every shape with a file's records, taken as they are; the opener marks the map
    // saved once the shapes are shown.
    void open(ShapeRows rows);

    // Whether the shapes differ from what was last saved or opened.
    bool mapModified() const;
    void markSaved();

private:
    void replaceLine(int index, std::string line, const QString& text);

    ShapePair shapes_;
    // After the shapes, so that its steps, which refer to them, go first.
    std::unique_ptr<QUndoStack> history_;
};
