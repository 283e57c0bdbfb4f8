#pragma once

#include "app/drawing_options.h"
#include "app/placing_settings.h"
#include "editor/area_map.h"
#include "editor/outline.h"
#include "editor/pictures/picture.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct WindowTools;

// The drawing tool at work; the tool buttons show the first four, in this order, the View
// menu the trace.
enum class Tool { None, Polygon, Rectangle, Circle, Trace };

// The main window's editor state, kept private to the main window's own files.
struct EditorState {
    // The shapes and their history.
    AreaMap map;
    DrawingOptions options;
    PlacingSettings placing;
    Tool tool = Tool::None;

    // The selected shape, or -1; the shape list shows it.
    int selected = -1;
    // Move Shape is on: the idle state's drags move the selected shape.
    bool moveMode = false;
    // A press on the picture has not been released yet.
    bool mouseDown = false;
    // The part of a wheel step turned so far with Ctrl held: fine wheels and touch pads send
    // steps in pieces.
    int wheelTurn = 0;
    // The picture's tools, each with what it is in the middle of.
    std::unique_ptr<WindowTools> tools;

    // The map file last opened or saved, where Save writes.
    std::string mapFile;
    // Files from the command line, opened once the start-up has finished.
    std::vector<std::string> startFiles;

    std::optional<QImage> imageCopy;
    // A picture that lets the background through is kept, to lay it again on another background
    // colour; imageCopy shows it on this one.
    std::shared_ptr<const Picture> seeThroughPicture;
    QColor imageCopyBackground;
    std::string imageFileName;
    std::string imageName;

    std::string bannerFile;
    std::string bannerDest;
    std::unique_ptr<std::vector<std::string>> bannerList;
};
