/*
 * Checks that ShapePair keeps its entries and lines in step through its changes, and that refused
 * calls leave the count as it was. A listener records the kind and index of the changes announced,
 * and revision numbers tell one state from another. Groups of pairs move in and out as ShapeRows,
 * which can carry readings along with the texts. The last test mixes changes at random and
 * compares the readings ShapePair hands out with ones made afresh from the same entry and line.
 */
#include "editor/shape_pair.h"
#include "toolkit/app_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(ShapePairTest, KeepsEntriesAndLinesInStep)
{
    ShapePair pair;
    std::vector<std::pair<ShapePair::Change, int>> seen;
    pair.setListener([&](ShapePair::Change change, int index) { seen.emplace_back(change, index); });

    pair.append("POLY a", "line a");
    pair.append("RECT b", "line b");
    pair.append("CIRC c", "line c");
    pair.replace(1, "RECT B", "line B");
    // Only the line differs here, and the change is still announced: the six notices are three
    // appends, two replacements and one removal.
    pair.replace(2, "CIRC c", "line C");
    pair.remove(0);

    EXPECT_EQ(pair.entries(), (std::vector<std::string>{"RECT B", "CIRC c"}));
    EXPECT_EQ(pair.lines(), (std::vector<std::string>{"line B", "line C"}));
    // Fatal, because seen[5] is read below. It also comes before clear, so whatever clear
    // announces is not counted.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[3], std::make_pair(ShapePair::Change::Replaced, 1));
    EXPECT_EQ(seen[5], std::make_pair(ShapePair::Change::Removed, 0));

    pair.clear();
    EXPECT_EQ(pair.count(), 0);
    EXPECT_TRUE(pair.lines().empty());
}

TEST(ShapePairTest, InsertsAppendsAndRemovesFromTheEndInStep)
{
    ShapePair pair;
    std::vector<std::pair<ShapePair::Change, int>> seen;
    pair.setListener([&](ShapePair::Change change, int index) { seen.emplace_back(change, index); });
    pair.append("b", "line b");
    pair.insert(0, "a", "line a");
    // An index equal to the count is allowed and inserts at the end; with two pairs in the list, 3
    // is the first index refused, as checked below.
    pair.insert(2, "c", "line c");
    ShapeRows appended{{"d", "e"}, {"line d", "line e"}, {}};
    pair.appendAll(appended);
    // appendAll takes the texts out of the rows it is given, so the caller's object comes back
    // empty and can be filled again.
    EXPECT_TRUE(appended.lines.empty());
    EXPECT_EQ(pair.entries(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(pair.lines(), (std::vector<std::string>{"line a", "line b", "line c", "line d", "line e"}));
    EXPECT_EQ(seen[1], std::make_pair(ShapePair::Change::Inserted, 0));
    // The pairs come out in list order, not last first, so appending them again would restore the
    // list.
    const ShapeRows taken = pair.takeLast(3);
    EXPECT_EQ(taken.entries, (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(taken.lines, (std::vector<std::string>{"line c", "line d", "line e"}));
    EXPECT_EQ(pair.entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pair.lines(), (std::vector<std::string>{"line a", "line b"}));
    EXPECT_THROW(pair.insert(3, "x", "x"), AppError);
    EXPECT_THROW(pair.takeLast(3), AppError);
    // Lists that do not match are a logic_error, while a bad index or number of pairs is an
    // AppError. The readings may be left empty, but two readings for one pair are refused as well.
    ShapeRows unpaired{{"x"}, {}, {}};
    EXPECT_THROW(pair.appendAll(unpaired), std::logic_error);
    ShapeRows unread{{"x"}, {"y"}, {}};
    unread.readings.resize(2);
    EXPECT_THROW(pair.appendAll(unread), std::logic_error);
    EXPECT_EQ(pair.count(), 2);
}

TEST(ShapePairTest, ExchangeReplacesEverythingHandsTheOldPairsBackAndRefusesUnpairedLists)
{
    ShapePair pair;
    pair.append("old", "old line");
    ShapeRows rows{{"", "POLY x"}, {"", "y"}, {}};
    // The same object carries the new pairs in and the old ones out, so a second exchange would
    // undo the first. Empty texts are accepted as long as the lists pair up.
    pair.exchange(rows);
    EXPECT_EQ(pair.entries(), (std::vector<std::string>{"", "POLY x"}));
    EXPECT_EQ(pair.lines(), (std::vector<std::string>{"", "y"}));
    EXPECT_EQ(rows.entries, std::vector<std::string>{"old"});
    EXPECT_EQ(rows.lines, std::vector<std::string>{"old line"});
    ShapeRows unpaired{{"a"}, {}, {}};
    EXPECT_THROW(pair.exchange(unpaired), std::logic_error);
    EXPECT_EQ(pair.count(), 2);
}

TEST(ShapePairTest, RefusesIndicesOutsideTheList)
{
    ShapePair pair;
    pair.append("a", "b");
    EXPECT_THROW(pair.remove(1), AppError);
    EXPECT_THROW(pair.replace(-1, "x", "x"), AppError);
    EXPECT_EQ(pair.count(), 1);
}

TEST(ShapePairTest, EveryChangeGivesARevisionNoPairHadBeforeAndKeepsTheOneBefore)
{
    ShapePair pair;
    ShapePair other;
    // Revisions of both objects are collected in one list, so the same append made to pair and to
    // other must still give two different numbers.
    std::vector<std::uint64_t> seen{pair.revision()};
    const std::vector<std::pair<ShapePair*, std::function<void(ShapePair&)>>> changes = {
        {&pair, [](ShapePair& p) { p.append("POLY a", "line a"); }},
        {&other, [](ShapePair& p) { p.append("POLY a", "line a"); }},
        {&pair, [](ShapePair& p) { p.replace(0, "RECT b", "line b"); }},
        {&pair, [](ShapePair& p) { p.replace(0, "RECT b", "line c"); }},
        {&pair, [](ShapePair& p) { p.remove(0); }},
        {&pair, [](ShapePair& p) {
             ShapeRows rows{{"x"}, {"y"}, {}};
             p.appendAll(rows);
         }},
        {&pair, [](ShapePair& p) { p.insert(0, "w", "v"); }},
        {&pair, [](ShapePair& p) { p.takeLast(1); }},
        {&pair, [](ShapePair& p) { p.clear(); }}};
    for (const auto& [changed, change] : changes) {
        // Read before the change, since revisionBefore has to give back exactly this number
        // afterwards.
        const std::uint64_t before = changed->revision();
        change(*changed);
        EXPECT_EQ(changed->revisionBefore(), before);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), changed->revision()), 0);
        seen.push_back(changed->revision());
    }
}

// What a redraw gets from a reading: the outline's points, or the failure, as text.
std::string outcomeOf(const AreaReading& reading)
{
    // Declared outside the try block, so points gathered before checkRewrite throws stay in the
    // text ahead of the failure.
    std::string outcome;
    try {
        const Outline& outline = reading.drawnOutline();
        for (const OutlinePoint& point : outline.path)
            outcome += std::to_string(point.x) + "," + std::to_string(point.y) + " ";
        outcome += "/" + std::to_string(outline.ellipseTopLeft.x) + "," + std::to_string(outline.ellipseBottomRight.y);
        reading.checkRewrite();
    } catch (const AppError& error) {
        outcome += std::string("fails: ") + error.what();
    }
    return outcome;
}

TEST(ShapePairTest, AReadingKeptBetweenChangesIsTheSameAsAFreshOne)
{
    const std::vector<std::string> entries = {"POLY a", "RECT b", "CIRC c", "OTHR d", "rect e"};
    const std::vector<std::string> lines = {
        R"(<area shape="poly" coords="1,2,30,4,5,60" href="u">)",
        R"(<area shape="rect" coords="10,20,30,40">)",
        R"(<area shape="circle" coords="50,60,7">)",
        R"(<area shape="poly" coords="1,2,x,4">)",
        R"(<area shape="rect" coords="1,2,3">)",
        R"(<area shape="poly" coords="1,2,3,4,99999999999,5">)",
        R"(<area shape="circle" coords="2147483647,0,1">)",
        R"(<area coords="">)",
    };
    // The fixed seed makes a failing step repeatable with the same build; another standard library
    // may deal the numbers out differently.
    std::mt19937 random(23);
    const auto any = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    // The count must be at least 1, or the range would end below its start. That is why replace
    // and remove are guarded, while insert passes count + 1 and so may also pick the end.
    const auto anyIndex = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const auto coin = [&] { return std::uniform_int_distribution<int>(0, 1)(random) == 0; };
    ShapePair pair;
    ShapeRows held; // pairs out of the shapes, to be put back with what was read from them
    for (int step = 0; step < 3000; ++step) {
        const int count = pair.count();
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
            pair.append(any(entries), any(lines));
            break;
        case 2:
            pair.insert(anyIndex(count + 1), any(entries), any(lines));
            break;
        case 3:
        case 4:
            if (count > 0)
                pair.replace(anyIndex(count), any(entries), any(lines));
            break;
        case 5:
            if (count > 0)
                pair.remove(anyIndex(count));
            break;
        case 6: {
            // Pairs come in new, read ahead or not, or come back with what was read from them.
            if (held.lines.empty() || coin()) {
                ShapeRows rows{{any(entries), any(entries)}, {any(lines), any(lines)}, {}};
                if (coin())
                    rows.readAll();
                pair.appendAll(rows);
            } else {
                pair.appendAll(held);
            }
            break;
        }
        case 7:
            if (count > 3)
                held = pair.takeLast(2);
            break;
        case 8:
            if (count < 10) {
                // With nothing held, a single pair is made up, as an exchange with empty rows
                // would just empty the list. Afterwards held has the former pairs, which case 6
                // may bring back.
                if (held.lines.empty())
                    held = ShapeRows{{any(entries)}, {any(lines)}, {}};
                pair.exchange(held);
            }
            break;
        default:
            if (count > 40)
                pair.clear();
        }
        for (int i = 0; i < pair.count(); ++i) {
            // About a third of the shapes are looked at in each step, so pairs are moved, replaced
            // and taken out both with and without having been read before.
            if (std::uniform_int_distribution<int>(0, 2)(random) != 0)
                continue;
            ASSERT_EQ(outcomeOf(pair.reading(i)), outcomeOf(AreaReading(kindOf(pair.entry(i)), pair.line(i))))
                << "step " << step << ", shape " << i;
        }
    }
}

} // namespace
