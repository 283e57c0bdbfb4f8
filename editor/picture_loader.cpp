#include "editor/picture_loader.h"

PictureLoader::PictureLoader(QWidget* parent) : QWidget(parent)
{
    resize(17, 17);
    hide();
}

std::unique_ptr<Picture> PictureLoader::load(const std::string& path)
{
    std::unique_ptr<Picture> picture = loadPicture(path);
    resize(picture->size());
    hasPicture_ = true;
    return picture;
}
