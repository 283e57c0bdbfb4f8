/*
 * Keeps a mask of outlines with the inputs it was made for, and decides whether a later change
 * still lets it be used.
 */
#include "editor/outline_layer.h"

#include <utility>

void OutlineLayer::hold(const LayerInputs& inputs, QImage image)
{
    inputs_ = inputs;
    image_ = std::move(image);
}

void OutlineLayer::followReplace(int index, std::uint64_t before, std::uint64_t after)
{
    if (inputs_ && inputs_->left == index && inputs_->shapes == before)
        inputs_->shapes = after;
}

std::optional<int> OutlineLayer::leftOutInsteadOf(const LayerInputs& inputs) const
{
    if (!inputs_ || image_.isNull() || inputs_->left == inputs.left)
        return std::nullopt;
    // Levelling the left-out shape first makes the comparison cover every other input.
    LayerInputs same = *inputs_;
    same.left = inputs.left;
    if (same != inputs)
        return std::nullopt;
    return inputs_->left;
}

QImage OutlineLayer::release()
{
    // Without inputs, isFor no longer matches the mask given away.
    inputs_.reset();
    return std::exchange(image_, QImage());
}
