#pragma once

#include "editor/pictures/picture.h"

#include <utility>

// A picture decoded when it was read.
class ImagePicture final : public Picture {
public:
    explicit ImagePicture(QImage image) : image_(std::move(image)) {}
    QSize size() const override { return image_.size(); }
    // Pixels with alpha are laid over what the target holds.
    void drawInto(QImage& target) const override;

private:
    QImage image_;
};
