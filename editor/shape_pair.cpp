#include "editor/shape_pair.h"

#include "toolkit/text_rules.h"

#include <stdexcept>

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

void ShapePair::exchange(std::vector<std::string>& entries, std::vector<std::string>& lines)
{
    if (entries.size() != lines.size())
        throw std::logic_error("shape entries and area lines must pair up");
    entries_.swap(entries);
    lines_.swap(lines);
    readings_.assign(lines_.size(), std::nullopt);
    notify(Change::Reset, -1);
}

void ShapePair::appendAll(const std::vector<std::string>& entries, const std::vector<std::string>& lines)
{
    if (entries.size() != lines.size())
        throw std::logic_error("shape entries and area lines must pair up");
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    readings_.resize(lines_.size());
    notify(Change::Reset, -1);
}

void ShapePair::removeLast(int removed)
{
    if (removed < 0 || removed > count())
        throwListIndexOutOfBounds(count() - removed);
    lines_.resize(lines_.size() - static_cast<std::size_t>(removed));
    entries_.resize(entries_.size() - static_cast<std::size_t>(removed));
    readings_.resize(lines_.size());
    notify(Change::Reset, -1);
}

void ShapePair::notify(Change change, int index)
{
    static std::uint64_t lastRevision = 0;
    revision_ = ++lastRevision;
    if (listener_)
        listener_(change, index);
}

void ShapePair::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexOutOfBounds(index);
}
