#pragma once

#include "app/main_window/main_window.h"

#include <QImage>

#include <optional>
#include <string>
#include <vector>

// What tests and benchmarks may read of the main window beyond its controls: the shapes byte
// for byte, the names and size of the loaded picture, the banner on show. Nothing here changes
// the window.
class MainWindowProbe {
public:
    explicit MainWindowProbe(const TForm1& form) : form_(form) {}

    const std::vector<std::string>& entries() const;
    const std::vector<std::string>& lines() const;
    int selectedShape() const { return form_.selectedShape(); }
    // Whether closing now would ask to save.
    bool unsavedChanges() const;

    // The clean picture the redraw starts from, nothing before the first load.
    const std::optional<QImage>& imageCopy() const;
    const std::string& imageFileName() const;
    const std::string& imageName() const;

    const std::string& bannerFile() const;
    const std::string& bannerDest() const;
    // The banner list file's lines as the last rotation step read them; nothing once closed.
    const std::vector<std::string>* bannerList() const;

private:
    const TForm1& form_;
};
