/*
 * Keeps three lists in step: entries, area lines and the cached reading of each row. A change
 * brings all three up to date before notify gives out a new revision and calls the listener, so
 * the listener sees rows that match. Whole lists move in and out through ShapeRows, which carries
 * finished readings along, so that they need not be made again.
 */
#include "editor/shape_pair.h"

#include "toolkit/text_rules.h"

#include <iterator>
#include <stdexcept>
#include <type_traits>

void ShapeRows::readAll()
{
    readings.clear();
    readings.reserve(lines.size());
    // The checked access throws when there are fewer entries than lines.
    for (std::size_t i = 0; i < lines.size(); ++i)
        readings.emplace_back(std::in_place, kindOf(entries.at(i)), lines[i]);
}

void ShapePair::setListener(Listener listener)
{
    listener_ = std::move(listener);
}

const std::string& ShapePair::entry(int index) const
{
    checkIndex(index);
    return entries_[static_cast<std::size_t>(index)];
}

const std::string& ShapePair::line(int index) const
{
    checkIndex(index);
    return lines_[static_cast<std::size_t>(index)];
}

const AreaReading& ShapePair::reading(int index) const
{
    checkIndex(index);
    std::optional<AreaReading>& reading = readings_[static_cast<std::size_t>(index)];
    // Made at the first call and kept. The reference returned leads into the list, so it must not
    // be held across a change of the rows.
    if (!reading)
        reading.emplace(kindOf(entries_[static_cast<std::size_t>(index)]), lines_[static_cast<std::size_t>(index)]);
    return *reading;
}

void ShapePair::append(std::string entry, std::string line)
{
    entries_.push_back(std::move(entry));
    lines_.push_back(std::move(line));
    readings_.emplace_back();
    notify(Change::Appended, count() - 1);
}

void ShapePair::insert(int index, std::string entry, std::string line)
{
    // An index equal to the count is allowed and puts the pair at the end.
    if (index < 0 || index > count())
        throwListIndexOutOfBounds(index);
    entries_.insert(entries_.begin() + index, std::move(entry));
    lines_.insert(lines_.begin() + index, std::move(line));
    readings_.insert(readings_.begin() + index, std::nullopt);
    notify(Change::Inserted, index);
}

void ShapePair::replace(int index, std::string entry, std::string line)
{
    checkIndex(index);
    entries_[static_cast<std::size_t>(index)] = std::move(entry);
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    // The cached reading describes the old text; the next call of reading makes a new one.
    readings_[static_cast<std::size_t>(index)].reset();
    notify(Change::Replaced, index);
}

void ShapePair::remove(int index)
{
    checkIndex(index);
    lines_.erase(lines_.begin() + index);
    entries_.erase(entries_.begin() + index);
    readings_.erase(readings_.begin() + index);
    notify(Change::Removed, index);
}

void ShapePair::clear()
{
    lines_.clear();
    entries_.clear();
    readings_.clear();
    notify(Change::Reset, -1);
}

void ShapePair::exchange(ShapeRows& rows)
{
    checkPairing(rows);
    entries_.swap(rows.entries);
    lines_.swap(rows.lines);
    readings_.swap(rows.readings);
    // Rows that came without readings leave this list empty: 3 lines then get 3 empty places, to
    // be filled on demand.
    readings_.resize(lines_.size());
    notify(Change::Reset, -1);
}

void ShapePair::appendAll(ShapeRows& rows)
{
    checkPairing(rows);
    // Missing readings become empty places first, or the joined list would be shorter than the
    // lines.
    rows.readings.resize(rows.lines.size());
    const auto moveAfter = [](auto& to, auto& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        from.clear();
    };
    moveAfter(entries_, rows.entries);
    moveAfter(lines_, rows.lines);
    moveAfter(readings_, rows.readings);
    notify(Change::Reset, -1);
}

ShapeRows ShapePair::takeLast(int taken)
{
    if (taken < 0 || taken > count())
        throwListIndexOutOfBounds(count() - taken);
    // Taking 2 of 5 keeps 3 and moves out rows 3 and 4 in their order.
    const auto kept = static_cast<std::ptrdiff_t>(count() - taken);
    const auto moveOut = [kept](auto& from) {
        std::remove_reference_t<decltype(from)> out(std::make_move_iterator(from.begin() + kept),
                                                     std::make_move_iterator(from.end()));
        from.erase(from.begin() + kept, from.end());
        return out;
    };
    ShapeRows rows{moveOut(entries_), moveOut(lines_), moveOut(readings_)};
    notify(Change::Reset, -1);
    return rows;
}

void ShapePair::notify(Change change, int index)
{
    // Shared by all ShapePair objects, so that changes in different pairs get different numbers
    // too.
    static std::uint64_t lastRevision = 0;
    revisionBefore_ = revision_;
    revision_ = ++lastRevision;
    if (listener_)
        listener_(change, index);
}

void ShapePair::checkPairing(const ShapeRows& rows)
{
    // Readings may be left out altogether, but a part of them could not be matched to lines. The
    // callers check before they move anything, so a throw leaves both sides unchanged.
    const bool read = rows.readings.empty() || rows.readings.size() == rows.lines.size();
    if (rows.entries.size() != rows.lines.size() || !read)
        throw std::logic_error("shape entries, area lines and their readings must pair up");
}

void ShapePair::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexOutOfBounds(index);
}
