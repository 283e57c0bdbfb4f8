#pragma once

#include "app/drawing_options.h"
#include "editor/area_map.h"
#include "editor/outline.h"
#include "editor/pictures/picture.h"
#include "editor/shape_geometry.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The drawing tool at work; the tool buttons show it, in this order.
enum class Tool { None, Polygon, Rectangle, Circle };

// The main window's editor state, kept private to the main window's own files.
struct EditorState {
    // The shapes and their history.
    AreaMap map;
    DrawingOptions options;
    Tool tool = Tool::None;

    // The polygon or rectangle under construction: its points as "x,y" texts in click order,
    // the first of them also as numbers.
    std::vector<std::string> pointList;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    // The last press on the picture, in the picture control's own pixels.
    std::int32_t downX = 0;
    std::int32_t downY = 0;
    bool mouseDown = false;
    // The circle being dragged out: its centre and the last pointer position, in picture pixels.
    bool circleDragging = false;
    std::int32_t circleX = 0;
    std::int32_t circleY = 0;
    std::int32_t dragX = 0;
    std::int32_t dragY = 0;
    // The view's redraw count when the move shown was last forgotten (move mode just started,
    // a move committed or cancelled): a release in move mode commits only a move shown since.
    std::uint64_t moveForgottenAt = 0;
    // The part of a wheel step turned so far with Ctrl held: fine wheels and touch pads send
    // steps in pieces.
    int wheelTurn = 0;

    // A handle of the selected shape dragged on the picture: the shape as the press found it,
    // and its line as the last pointer move reshaped it (nothing before the first move).
    struct HandleDrag {
        int index = -1;
        std::uint64_t revision = 0;
        Handle handle;
        ShapeGeometry start;
        std::optional<std::string> shownLine;
    };
    std::optional<HandleDrag> handleDrag;
    // Whether the last press on the picture was made in the idle state.
    bool pressedIdle = false;
    // The handles shown on the selected shape, and the last pointer position over the picture.
    std::vector<Handle> handles;
    std::optional<OutlinePoint> pointerAt;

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
