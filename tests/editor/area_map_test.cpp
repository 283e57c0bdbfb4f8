/*
 * Checks how a shape's list entry is joined from kind and name and split again, then drives one
 * map through its undo history. The second test records the lists expected after opening and after
 * each later change, walks back through them with undo, and redoes the whole run. Order matters
 * there: the saved mark is set right after opening, so the modified flag clears again at that
 * state.
 */
#include "editor/area_map.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(AreaMapTest, TheEntryIsTheKindWordABlankAndTheName)
{
    EXPECT_EQ(AreaMap::entryOf("POLY", "front door"), "POLY front door");
    EXPECT_EQ(AreaMap::entryOf("RECT", ""), "RECT ");
    // The name is what follows the first blank, so "POLY front door" keeps its second blank; an
    // entry without a blank is a name as a whole.
    const std::pair<const char*, const char*> names[] = {
        {"POLY front door", "front door"}, {"RECT ", ""}, {"CIRCsun", "CIRCsun"}, {"", ""}, {" lead", "lead"}};
    for (const auto& [entry, name] : names)
        EXPECT_EQ(AreaMap::nameOf(entry), name) << entry;
}

// Every change is one step that undo takes back and redo puts in again, the views told of
// each; the map is saved exactly at the step last marked so.
TEST(AreaMapTest, EachChangeIsOneStepBackAndForward)
{
    AreaMap map;
    int told = 0;
    map.setListener([&](ShapePair::Change, int) { ++told; });
    EXPECT_FALSE(map.mapModified());

    map.open({{"POLY a", "odd"}, {"line a", "line odd"}, {}});
    map.markSaved();
    EXPECT_FALSE(map.mapModified());
    map.add({"RECT", "b", "line b"});
    map.edit(0, {"POLY", "A", "line A"});
    map.move(1, "line odd moved");
    map.remove(1);
    map.import(AreaMap::rowsOf({{"CIRC", "c", "line c"}, {"RECT", "d", "line d"}}));
    map.clear();
    // Entry k is the state after k changes since opening; importing two rows is one change.
    const std::vector<std::pair<Texts, Texts>> steps = {
        {{"POLY a", "odd"}, {"line a", "line odd"}},
        {{"POLY a", "odd", "RECT b"}, {"line a", "line odd", "line b"}},
        {{"POLY A", "odd", "RECT b"}, {"line A", "line odd", "line b"}},
        {{"POLY A", "odd", "RECT b"}, {"line A", "line odd moved", "line b"}},
        {{"POLY A", "RECT b"}, {"line A", "line b"}},
        {{"POLY A", "RECT b", "CIRC c", "RECT d"}, {"line A", "line b", "line c", "line d"}},
        {{}, {}},
    };
    EXPECT_TRUE(map.mapModified());
    EXPECT_EQ(map.history().undoText(), "Clear Area Map");
    for (std::size_t k = steps.size() - 1; k > 0; --k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(map.shapes().entries(), steps[k].first);
        EXPECT_EQ(map.shapes().lines(), steps[k].second);
        map.history().undo();
    }
    EXPECT_EQ(map.shapes().entries(), steps[0].first);
    EXPECT_EQ(map.shapes().lines(), steps[0].second);
    EXPECT_FALSE(map.mapModified());
    // Opening is a step as well, so one more undo empties the map and leaves the saved state.
    map.history().undo();
    EXPECT_TRUE(map.shapes().entries().empty());
    EXPECT_TRUE(map.mapModified());

    told = 0;
    while (map.history().canRedo())
        map.history().redo();
    // Seven redos, the opening and six changes, each tell the listener once.
    EXPECT_EQ(told, static_cast<int>(steps.size()));
    EXPECT_TRUE(map.shapes().entries().empty());
    map.markSaved();
    EXPECT_FALSE(map.mapModified());
}

} // namespace
