#pragma once

#include "editor/pictures/picture.h"

#include <QWidget>

#include <memory>

// The hidden loader image: it takes the size of the last picture that loaded and keeps its
// first size until one has. It keeps no picture, so that a decoded picture's pixels are held
// once, by the bitmap that shares or is drawn from them
// (the main window keeps a picture that lets the background through beside it, to draw it
// again on another background colour).
class PictureLoader : public QWidget {
    Q_OBJECT
public:
    explicit PictureLoader(QWidget* parent);

    // Takes the size of a picture that has been read.
    void took(const Picture& picture);
    // Whether a picture has loaded since the program started.
    bool hasPicture() const { return hasPicture_; }

private:
    bool hasPicture_ = false;
};
