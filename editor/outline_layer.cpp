#include "editor/outline_layer.h"

#include <utility>

void OutlineLayer::hold(const LayerInputs& inputs, QImage image)
{
    inputs_ = inputs;
    image_ = std::move(image);
}

QImage OutlineLayer::release()
{
    inputs_.reset();
    return std::exchange(image_, QImage());
}
