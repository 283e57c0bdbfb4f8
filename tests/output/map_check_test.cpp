/*
 * Checks the problems checkMap reports for a list of areas on a picture of a given size. Most
 * single-area and overlap cases go through check(), which turns short Area rows into the two
 * parallel lists checkMap takes and its results into comparable Found rows. The later tests call
 * checkMap directly, because they need many areas, a work limit or a line that buildAreaLine would
 * not write. Results are compared in order: they follow the area list, and a note about the whole
 * map comes last with -1 as its area.
 */
#include "editor/area_line.h"
#include "output/map_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

namespace {

struct Area {
    const char* kind; // the shape list's kind word
    const char* name;
    const char* coords;
    // An empty string stands for an area without a link.
    const char* url;
};

// Holds the two fields of a MapProblem that the tests compare, with the equality and printing that
// EXPECT_EQ uses on a vector of them.
struct Found {
    // Counts from 0, whereas the message texts count from 1: the repeated link at index 2 is said
    // to match "area 1", which is index 0.
    int area;
    std::string text;
    bool operator==(const Found&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Found& f) { return out << f.area << ": " << f.text; }
};

std::vector<Found> check(const std::vector<Area>& areas, int width = 100, int height = 100)
{
    std::vector<std::string> entries;
    std::vector<std::string> lines;
    for (const Area& a : areas) {
        entries.push_back(std::string(a.kind) + " " + a.name);
        const std::string kind(a.kind);
        // Any kind word other than POLY and RECT becomes a circle here, so a row with another kind
        // would not test an unknown kind.
        const char* shape = kind == "POLY" ? "poly" : kind == "RECT" ? "rect" : "circ";
        lines.push_back(buildAreaLine(shape, a.coords, a.url, ""));
    }
    std::vector<Found> found;
    for (const MapProblem& problem : checkMap(entries, lines, width, height))
        found.push_back({problem.area, problem.text});
    return found;
}

const char* const noUrl = "has no URL, so it links nowhere";
const char* const covered = "is covered by the areas before it, so no click reaches it";

// The coordinate 100 is accepted on a picture 100 wide, though its last pixel is 99. Two areas may
// also share a URL as long as their names differ, as "left" and "dot" do.
TEST(MapCheck, AFinishedMapHasNoProblems)
{
    // Touching the picture's far edges and each other is fine.
    EXPECT_EQ(check({{"RECT", "left", "0,0,40,100", "left.html"},
                     {"RECT", "right", "100,100,60,0", "right.html"},
                     {"POLY", "hat", "50,0,60,10,40,10", "hat.html"},
                     {"CIRC", "dot", "50,50,5", "left.html"}}),
              std::vector<Found>{});
}

TEST(MapCheck, FindsWhatABrowserOrAReaderWouldTripOver)
{
    // Rectangles hold their edge pixels: one ending at x 50 and one starting at 51 leave no gap,
    // but ending at 49 leaves column 50 free and the area beneath reachable. The corner circle's
    // box reaches 2,2, yet its centre is about 14.1 from the pixel 0,0 and its radius is 12. The
    // flat rectangle leaves row 2 open between its ends, so the big one after it can still be
    // clicked. One area can have several problems, and their order counts.
    const struct {
        const char* what;
        std::vector<Area> areas;
        std::vector<Found> found;
    } cases[] = {
        {"a link without a name", {{"RECT", "", "1,1,9,9", "a.html"}}, {{0, "has a URL but no name, so its link has no alt text"}}},
        {"no URL", {{"RECT", "spare", "1,1,9,9", ""}}, {{0, noUrl}}},
        {"a flat rectangle", {{"RECT", "r", "5,1,5,9", "a.html"}}, {{0, "has no width or no height"}}},
        {"a circle of no radius", {{"CIRC", "c", "5,5,0", "a.html"}}, {{0, "has no radius"}}},
        {"a polygon of two points", {{"POLY", "p", "1,1,9,9", "a.html"}}, {{0, "has fewer than three points"}}},
        {"wholly outside", {{"RECT", "far", "200,200,300,300", "a.html"}}, {{0, "lies outside the picture"}}},
        {"just beyond the last pixel", {{"RECT", "edge", "100,0,120,10", "a.html"}}, {{0, "lies outside the picture"}}},
        {"partly outside", {{"CIRC", "c", "95,50,10", "a.html"}}, {{0, "lies partly outside the picture"}}},
        {"inside a bigger area before it",
         {{"RECT", "big", "0,0,60,60", "big.html"}, {"CIRC", "small", "30,30,10", "small.html"}},
         {{1, covered}}},
        {"under two areas that together cover it",
         {{"RECT", "a", "0,0,50,100", "a.html"}, {"RECT", "b", "51,0,100,100", "b.html"},
          {"POLY", "c", "40,40,60,40,50,60", "c.html"}},
         {{2, covered}}},
        {"under a bigger area after it, reached first",
         {{"CIRC", "small", "30,30,10", "small.html"}, {"RECT", "big", "0,0,60,60", "big.html"}},
         {}},
        {"reachable through a gap of one pixel between two areas",
         {{"RECT", "a", "0,0,49,100", "a.html"}, {"RECT", "b", "51,0,100,100", "b.html"},
          {"RECT", "c", "40,40,60,60", "c.html"}},
         {}},
        {"in the hole of a self-crossing star",
         {{"POLY", "star", "50,10,74,84,11,38,89,38,26,84", "star.html"}, {"CIRC", "hole", "50,50,3", "hole.html"}},
         {}},
        {"covered where it is in the picture",
         {{"RECT", "all", "0,0,100,100", "all.html"}, {"RECT", "over", "90,90,120,120", "over.html"}},
         {{1, "lies partly outside the picture"}, {1, covered}}},
        {"over a rectangle of no height, which holds only its two ends",
         {{"RECT", "flat", "0,2,100,2", "a.html"}, {"RECT", "top", "0,0,100,1", "b.html"},
          {"RECT", "bottom", "0,3,100,10", "c.html"}, {"RECT", "big", "0,0,100,10", "d.html"}},
         {{0, "has no width or no height"}}},
        {"a circle whose box meets the picture but none of its points",
         {{"CIRC", "corner", "-10,-10,12", "a.html"}}, {{0, "lies outside the picture"}}},
        {"the same link twice",
         {{"RECT", "a", "0,0,10,10", "a.html"}, {"RECT", "b", "20,0,30,10", "a.html"}, {"RECT", "a", "40,0,50,10", "a.html"}},
         {{2, "has the same URL and name as area 1"}}},
        {"a line the redraw cannot read", {{"POLY", "bad", "1,2,x,4,5,6", "a.html"}}, {{0, "'x' is not a valid integer value"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.areas), c.found) << c.what;
}

TEST(MapCheck, AreasLyingOnOneAnotherAreFoundCoveredWithoutTryingEveryPixelOfThem)
{
    // Every pixel one by one would take minutes: the runs of rectangles and circles are skipped.
    std::vector<std::string> entries;
    std::vector<std::string> lines;
    // Even indexes are circles and odd ones rectangles. The first circle is reached first and the
    // first rectangle still shows around it, so neither is reported. The other 198 areas each lie
    // under an identical earlier one.
    for (int i = 0; i < 200; ++i) {
        entries.push_back(i % 2 ? "RECT wall" : "CIRC sun");
        lines.push_back(i % 2 ? buildAreaLine("rect", "0,0,4000,3000", "a.html", "")
                              : buildAreaLine("circ", "2000,1500,1500", "b.html", ""));
    }
    const std::vector<MapProblem> problems = checkMap(entries, lines, 4000, 3000);
    ASSERT_EQ(problems.size(), 198u + 198u) << "each area after the first two covered and repeated";
    // Problems come in pairs for each area, covered first and repeated second. So k = 0 belongs to
    // area 2 and k = 394 to area 199.
    for (std::size_t k = 0; k < problems.size(); k += 2) {
        const int area = 2 + int(k / 2);
        EXPECT_EQ(problems[k].area, area);
        EXPECT_EQ(problems[k].text, covered);
        EXPECT_EQ(problems[k + 1].area, area);
    }
}

TEST(MapCheck, WhenFindingCoveredAreasTakesTooLongANoteSaysSo)
{
    std::vector<std::string> entries(3, "POLY field");
    std::vector<std::string> lines(3, buildAreaLine("poly", "0,0,100,0,100,100,0,100", "a.html", ""));
    // The last argument limits the work spent on finding covered areas, and 5000 is too little for
    // squares about 100 pixels on a side.
    const std::vector<MapProblem> problems = checkMap(entries, lines, 200, 200, 5000);
    // Other problems, such as the repeated links, may come before the note, so only the last entry
    // is looked at.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().area, -1);
    EXPECT_EQ(problems.back().text, "Some areas were too large to check whether the areas before them cover them.");
    const std::vector<MapProblem> withTime = checkMap(entries, lines, 200, 200);
    // The second and third squares are each covered and repeated, which makes four problems and
    // leaves no place for the note. The covered ones are therefore at 0 and 2.
    ASSERT_EQ(withTime.size(), 4u);
    EXPECT_EQ(withTime[0].text, covered);
    EXPECT_EQ(withTime[2].text, covered);
}

TEST(MapCheck, LargePolygonsOnOneAnotherAreCheckedWithinTheWorkAllowed)
{
    // Each point of them costs every edge: without a bound on edges this took half a minute.
    std::string ring;
    // Builds a circle of 2000 points around 1000,1000, starting at 2000,1000. Coordinates stay
    // within 0 to 2000, so a picture of 2001 by 2001 holds the whole shape and none of it is cut
    // away. The comma goes before every point but the first, since an empty number would make the
    // line unreadable.
    for (int k = 0; k < 2000; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 2000;
        ring += (k ? "," : "") + std::to_string(1000 + int(1000 * std::cos(angle))) + ","
            + std::to_string(1000 + int(1000 * std::sin(angle)));
    }
    const std::vector<std::string> entries = {"POLY a", "POLY b"};
    const std::vector<std::string> lines(2, buildAreaLine("poly", ring, "a.html", ""));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<MapProblem> problems = checkMap(entries, lines, 2001, 2001);
    // A steady clock is not moved by changes to the system time. The limit is generous for slow
    // machines, yet still below the time an unbounded check took.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_FALSE(problems.empty());
    // The default work limit must be what stopped the check, so the note has to be there.
    EXPECT_EQ(problems.back().text, "Some areas were too large to check whether the areas before them cover them.");
}

TEST(MapCheck, WithoutAPictureOnlyTheAreasThemselvesAreChecked)
{
    std::vector<std::string> entries = {"RECT far", "RECT flat"};
    std::vector<std::string> lines = {buildAreaLine("rect", "500,500,600,600", "a.html", ""),
                                      buildAreaLine("rect", "1,1,1,5", "b.html", "")};
    // A size of 0 by 0 means no picture. The area at 500,500 is then not called outside, while the
    // flat one is still reported because its own corners show it.
    const std::vector<MapProblem> problems = checkMap(entries, lines, 0, 0);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].area, 1);
    EXPECT_EQ(problems[0].text, "has no width or no height");
    EXPECT_EQ(problems[1].area, -1);
    EXPECT_EQ(problems[1].text, "No picture is loaded, so where the areas lie was not checked.");
}

TEST(MapCheck, AKindThatIsNotDrawnIsCheckedOnlyForItsLink)
{
    std::vector<std::string> entries = {"LINE one"};
    // Written by hand, since the line has a shape that is not drawn and no coordinates at all.
    // Neither may be reported; the empty URL is the one problem left.
    std::vector<std::string> lines = {"<area shape=\"default\" href=\"\">"};
    const std::vector<MapProblem> problems = checkMap(entries, lines, 10, 10);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text, noUrl);
}

} // namespace
