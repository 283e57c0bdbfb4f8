#pragma once

#include "editor/pictures/picture.h"

#include <QWidget>

#include <memory>

// The hidden loader image: it holds the last picture that loaded and takes its size; until
// one has loaded it holds none and keeps its first size.
class PictureLoader : public QWidget {
    Q_OBJECT
public:
    explicit PictureLoader(QWidget* parent);

    // Replaces the picture only when the new one has been read.
    void load(const std::string& path);
    bool hasPicture() const { return picture_ != nullptr; }
    void drawInto(QImage& target) const;

private:
    std::unique_ptr<Picture> picture_;
};
