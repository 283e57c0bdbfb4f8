#include "editor/picture_loader.h"

PictureLoader::PictureLoader(QWidget* parent) : QWidget(parent)
{
    resize(17, 17);
    hide();
}

void PictureLoader::load(const std::string& path)
{
    std::unique_ptr<Picture> picture = loadPicture(path);
    resize(picture->size());
    picture_ = std::move(picture);
}

void PictureLoader::drawInto(QImage& target) const
{
    if (picture_)
        picture_->drawInto(target);
}
