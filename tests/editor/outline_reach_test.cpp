/*
 * Checks by random trial that painting an outline keeps to what outlineReach and outlineBounds
 * give for it. Each round makes one outline, paints it on a blank canvas, paints it again on a
 * second canvas under a random clip, and compares the two pictures pixel by pixel. Both canvases
 * of a round must get the same pen style, or their dashes would differ for a reason that has
 * nothing to do with the clip.
 */
#include "tests/support/canvas.h"
#include "editor/outline_painter.h"
#include "editor/outline_reach.h"
#include "tests/support/qt_printers.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Opaque white: pixel() reports alpha 0xFF for a Format_RGB32 image, so an untouched pixel
// compares equal to this value.
constexpr QRgb paper = 0xFFFFFFFF;

// Mostly around the picture, now and then far outside it.
std::int32_t randomCoordinate(std::mt19937& random)
{
    // One draw in twenty takes the wide range, so a polygon can have an edge that runs in from
    // millions of pixels away.
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
        return std::uniform_int_distribution<std::int32_t>(-3'000'000, 3'000'000)(random);
    return std::uniform_int_distribution<std::int32_t>(-30, 90)(random);
}

Outline circle(std::int32_t cx, std::int32_t cy, std::int32_t r)
{
    Outline outline;
    outline.kind = ShapeKind::Circ;
    // A negative radius swaps the corners: r = -5 around 10,10 gives 15,15 as top left and 5,5 as
    // bottom right. randomOutline asks for such radii too.
    outline.ellipseTopLeft = {cx - r, cy - r};
    outline.ellipseBottomRight = {cx + r, cy + r};
    return outline;
}

Outline randomOutline(std::mt19937& random)
{
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
        return circle(randomCoordinate(random), randomCoordinate(random),
                      std::uniform_int_distribution<std::int32_t>(-5, 60)(random));
    case 1: {
        // A large circle whose ring crosses the picture.
        const double r = std::uniform_int_distribution<std::int32_t>(40, 20000)(random);
        // The centre lies r away from 35,25, the middle of the 70 by 50 picture, so the ring
        // passes close to that middle however large r is.
        const double angle = std::uniform_real_distribution<double>(0, 6.3)(random);
        return circle(std::int32_t(35 + r * std::cos(angle)), std::int32_t(25 + r * std::sin(angle)), std::int32_t(r));
    }
    default:
        break;
    }
    Outline outline;
    outline.kind = ShapeKind::Poly;
    const int points = std::uniform_int_distribution<int>(1, 6)(random);
    for (int k = 0; k < points; ++k)
        outline.path.push_back({randomCoordinate(random), randomCoordinate(random)});
    // The first point is repeated to close the path, so even a single random point gives a path of
    // two.
    outline.path.push_back(outline.path.front());
    return outline;
}

Canvas blankCanvas(Qt::PenStyle style)
{
    Canvas canvas;
    QImage paperImage(70, 50, QImage::Format_RGB32);
    paperImage.fill(paper);
    canvas.becomeCopyOf(paperImage);
    canvas.setPenColour(Qt::red);
    canvas.setPenStyle(style);
    return canvas;
}

// What the move step relies on: an outline changes no pixel outside its reach, and drawn
// whole under a clip it gives, inside the clip, exactly the pixels of the unclipped drawing,
// dashes included.
TEST(OutlineReachTest, AnOutlineDrawsOnlyWithinItsReachAndTheSameUnderAnyClip)
{
    // With a fixed seed and the same standard library the rounds repeat, so the round number in a
    // failure message leads back to the same outline.
    std::mt19937 random(20240611);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (int round = 0; round < 2000; ++round) {
        const Outline outline = randomOutline(random);
        const Qt::PenStyle style = styles[round % 5];
        Canvas whole = blankCanvas(style);
        whole.paint([&](QPainter* painter) { paintOutline(*painter, outline); });
        const QRect picture = whole.image().rect();
        const QRegion reach = outlineReach(outline, picture);
        const QRect bounds = outlineBounds(outline, picture);

        // Left is at most 60 and top at most 40, so the clip covers at least one pixel of the
        // picture, though it may hang over the right or bottom edge.
        const int left = std::uniform_int_distribution<int>(0, 60)(random);
        const int top = std::uniform_int_distribution<int>(0, 40)(random);
        const QRect clip(left, top, std::uniform_int_distribution<int>(1, 30)(random),
                         std::uniform_int_distribution<int>(1, 30)(random));
        Canvas clipped = blankCanvas(style);
        clipped.paint(QRegion(clip), [&](QPainter* painter) { paintOutline(*painter, outline); });

        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb drawn = whole.image().pixel(x, y);
                ASSERT_TRUE(drawn == paper || (reach.contains(QPoint(x, y)) && bounds.contains(x, y)))
                    << "round " << round << ": a pixel at " << x << "," << y << " outside the reach";
                // Outside the clip the second canvas must still be bare paper.
                const QRgb expected = clip.contains(x, y) ? drawn : paper;
                ASSERT_EQ(clipped.image().pixel(x, y), expected) << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
