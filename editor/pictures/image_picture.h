#pragma once

#include "editor/pictures/picture.h"

#include <utility>

// A picture decoded when it was read. Its transparent pixels show white, as the kinds the
// editor has always read are drawn, or, for the kinds of today's web, the background colour.
class ImagePicture final : public Picture {
public:
    enum class Backdrop { White, Background };
    ImagePicture(QImage image, Backdrop backdrop) : image_(std::move(image)), backdrop_(backdrop) {}
    QSize size() const override { return image_.size(); }
    void drawInto(QImage& target, QColor background) const override;
    std::optional<QImage> decodedPixels() const override;
    bool letsBackgroundThrough() const override
    {
        return backdrop_ == Backdrop::Background && image_.hasAlphaChannel();
    }

private:
    QImage image_;
    Backdrop backdrop_;
};
