#pragma once

#include "editor/pictures/picture.h"

#include <utility>

// A picture decoded when it was read.
class ImagePicture final : public Picture {
public:
    explicit ImagePicture(QImage image) : image_(std::move(image)) {}
    QSize size() const override { return image_.size(); }
    void drawInto(QImage& target, QColor background) const override;
    std::optional<QImage> decodedPixels() const override;
    bool letsBackgroundThrough() const override { return image_.hasAlphaChannel(); }

private:
    QImage image_;
};
