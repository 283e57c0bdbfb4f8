#pragma once

#include "editor/area_reading.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Pairs that go into the shapes or come out of them as a whole, each with what the redraw
// reads from its line where that is known already: a whole map's lines can be read aside,
// before they are put in on the window's thread.
struct ShapeRows {
    std::vector<std::string> entries;
    std::vector<std::string> lines;
    // Empty (each line is read on first use) or one per line.
    std::vector<std::optional<AreaReading>> readings;

    // Reads every line now.
    void readAll();
};

// The shapes of the map: the shape list (one entry per shape) and the code lines (one area
// line per shape) side by side. Every operation keeps entry i and line i together.
class ShapePair {
public:
    enum class Change { Reset, Appended, Inserted, Replaced, Removed };
    using Listener = std::function<void(Change change, int index)>;

    void setListener(Listener listener);

    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& entry(int index) const;
    const std::string& line(int index) const;
    const std::vector<std::string>& entries() const { return entries_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // What the redraw reads from the pair, read on first use after the pair last changed.
    const AreaReading& reading(int index) const;
    // Changes with every change of either list, and no two pairs ever share one, so that a
    // drawing of the shapes can tell whether it still shows them.
    std::uint64_t revision() const { return revision_; }
    // The revision before the last change: told of a change, a drawing of the pairs as they
    // were can tell whether that change is the only one it has missed.
    std::uint64_t revisionBefore() const { return revisionBefore_; }

    void append(std::string entry, std::string line);
    // Puts the pair in at the index; the pairs from there on move down by one.
    void insert(int index, std::string entry, std::string line);
    void replace(int index, std::string entry, std::string line);
    void remove(int index);
    void clear();
    // Puts the given pairs in place of all the pairs, and those into the argument.
    void exchange(ShapeRows& rows);
    // Moves the given pairs in after the others, in order, leaving the argument empty; and
    // moves that many out from the end again, so that a large step holds its pairs only once.
    void appendAll(ShapeRows& rows);
    ShapeRows takeLast(int count);

private:
    void notify(Change change, int index);
    void checkIndex(int index) const;
    static void checkPairing(const ShapeRows& rows);

    std::vector<std::string> entries_;
    std::vector<std::string> lines_;
    mutable std::vector<std::optional<AreaReading>> readings_;
    Listener listener_;
    std::uint64_t revision_ = 0;
    std::uint64_t revisionBefore_ = 0;
};
