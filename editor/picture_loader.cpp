/*
 * Starts hidden at 17 by 17, then resizes to each picture.
 */
#include "editor/picture_loader.h"

PictureLoader::PictureLoader(QWidget* parent) : QWidget(parent)
{
    resize(17, 17);
    hide();
}

void PictureLoader::took(const Picture& picture)
{
    resize(picture.size());
    hasPicture_ = true;
}
