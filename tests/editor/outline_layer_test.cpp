/*
 * Checks when a cached picture of the outlines may be used again. A layer holds its pixels with
 * the inputs they were made from: picture size, a number for the state of the shapes, pen style
 * and the index of the shape left out. The tests change one input at a time and ask whether the
 * layer still fits, or could fit by moving its gap.
 */
#include "editor/outline_layer.h"

#include <gtest/gtest.h>

// The layer is kept across a change only where it still shows every shape but the one left out.

namespace {

const LayerInputs made{QSize(4, 4), 100, Qt::DashLine, 3};

// The pixels must be a real image, since a layer holding a null one offers no gap to move.
OutlineLayer layerOf(const LayerInputs& inputs)
{
    OutlineLayer layer;
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    layer.hold(inputs, pixels);
    return layer;
}

struct FollowCase {
    const char* name;
    int replaced;
    std::uint64_t before;
    bool kept;
};

void PrintTo(const FollowCase& step, std::ostream* out)
{
    *out << step.name;
}

class OutlineLayerFollow : public testing::TestWithParam<FollowCase> {};

// With shape 3 left out at state 100, replacing shape 3 carries the layer on to 101; replacing
// shape 2, or starting from 99, leaves it at 100.
TEST_P(OutlineLayerFollow, AReplaceKeepsTheLayerOnlyForTheShapeLeftOutRightAfterIt)
{
    const FollowCase& step = GetParam();
    OutlineLayer layer = layerOf(made);
    layer.followReplace(step.replaced, step.before, 101);
    LayerInputs after = made;
    after.shapes = 101;
    EXPECT_EQ(layer.isFor(after), step.kept);
    // A layer that moved on must no longer pass for the old state.
    EXPECT_EQ(layer.isFor(made), !step.kept);
}

INSTANTIATE_TEST_SUITE_P(Replaces, OutlineLayerFollow,
                         testing::Values(FollowCase{"TheShapeLeftOut", 3, 100, true},
                                         FollowCase{"AnotherShape", 2, 100, false},
                                         FollowCase{"AfterAChangeTheLayerMissed", 3, 99, false}),
                         [](const testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

// The answer is the layer's own left-out index, here 3, whether the other inputs leave out shape 5
// or none (-1).
TEST(OutlineLayerTest, MovesItsGapOnlyWhenNothingButTheShapeLeftOutDiffers)
{
    const OutlineLayer layer = layerOf(made);
    LayerInputs other = made;
    other.left = 5;
    EXPECT_EQ(layer.leftOutInsteadOf(other), 3);
    other.left = -1;
    EXPECT_EQ(layer.leftOutInsteadOf(other), 3);
    EXPECT_EQ(layer.leftOutInsteadOf(made), std::nullopt);
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type.
    for (const auto& change : {+[](LayerInputs& inputs) { inputs.picture = QSize(4, 5); },
                               +[](LayerInputs& inputs) { inputs.shapes = 101; },
                               +[](LayerInputs& inputs) { inputs.penStyle = Qt::SolidLine; }}) {
        LayerInputs changed = made;
        // Without the further change this would answer 3, so the empty result comes from that
        // change.
        changed.left = 5;
        change(changed);
        EXPECT_EQ(layer.leftOutInsteadOf(changed), std::nullopt);
    }
    OutlineLayer empty;
    empty.hold(made, QImage());
    other.left = 5;
    EXPECT_EQ(empty.leftOutInsteadOf(other), std::nullopt);
}

} // namespace
