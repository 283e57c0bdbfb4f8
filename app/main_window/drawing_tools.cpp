#include "app/main_window/main_window.h"

#include "editor/area_line.h"
#include "editor/area_properties_dialog.h"
#include "editor/outline_painter.h"
#include "editor/picture_control.h"
#include "editor/point_text.h"
#include "toolkit/text_field.h"
#include "toolkit/text_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

void TForm1::updateToolStates()
{
    // The drawing tools and the zoom work once a picture has been chosen; the move only while
    // no drawing tool is at work.
    const bool picture = imageCopy.has_value();
    for (QToolButton* tool : {btpoly, btrec, btcir, btzoom})
        tool->setEnabled(picture);
    btmove->setEnabled(picture && toolMode == "NONE");
}

void TForm1::btpolyClick()
{
    if (toolMode != "NONE") {
        btnoneClick();
        btnone->setChecked(true);
        return;
    }
    chooseDrawingTool("POLY");
}

void TForm1::btrecClick()
{
    chooseDrawingTool("REC");
}

void TForm1::btcirClick()
{
    chooseDrawingTool("CIRC");
}

void TForm1::chooseDrawingTool(const char* mode)
{
    toolMode = mode;
    pointList.clear();
    pic->setCursor(Qt::CrossCursor);
    btmove->setChecked(false);
    updateToolStates();
}

// Deselect: finishes a polygon under construction, or leaves a drawing tool without a shape.
void TForm1::btnoneClick()
{
    if (toolMode == "POLY" && !pointList.empty()) {
        finishPolygon();
    } else if (toolMode == "POLY" || toolMode == "REC" || toolMode == "CIRC") {
        pointList.clear();
    }
    toolMode = "NONE";
    pic->setCursor(Qt::ArrowCursor);
    updateToolStates();
}

void TForm1::finishPolygon()
{
    drawPreview({pointFromText(pointList.back()), pointFromText(pointList.front())});
    if (askAreaProperties())
        addShape("POLY ", "poly", joinPoints(pointList));
    else
        RedrawAreas(0, 0);
    pointList.clear();
    btmove->setChecked(false);
}

void TForm1::addPointClick(std::int32_t x, std::int32_t y)
{
    if (pointList.empty()) {
        pointList.push_back(pointText(x, y));
        startX = x;
        startY = y;
        return;
    }
    const OutlinePoint previous = pointFromText(pointList.back());
    pointList.push_back(pointText(x, y));
    if (btpoly->isChecked())
        drawPreview({previous, {x, y}});
    if (toolMode == "REC" && pointList.size() == 2)
        finishRectangle(x, y);
}

void TForm1::finishRectangle(std::int32_t x, std::int32_t y)
{
    drawPreview({{startX, startY}, {startX, y}, {x, y}, {x, startY}, {startX, startY}});
    if (askAreaProperties())
        addShape("RECT ", "rect", pointText(startX, startY) + "," + pointText(x, y));
    else
        RedrawAreas(0, 0);
    pointList.clear();
    btnoneClick();
    btnone->setChecked(true);
    btmove->setChecked(false);
    pic->setCursor(Qt::ArrowCursor);
}

void TForm1::finishCircle()
{
    circleDragging = false;
    pic->setCursor(Qt::ArrowCursor);
    const std::int32_t r = rubberBandRadius(circleX, circleY, dragX, dragY);
    if (askAreaProperties())
        addShape("CIRC ", "circ", pointText(circleX, circleY) + "," + intToStr(r));
    else
        RedrawAreas(0, 0);
    btmove->setChecked(false);
    btnoneClick();
    btnone->setChecked(true);
}

bool TForm1::askAreaProperties()
{
    return fprop->exec() == QDialog::Accepted;
}

void TForm1::addShape(const char* kindWord, const char* shape, const std::string& coords)
{
    shapes.append(kindWord + bytesIn(fprop->nam),
                  buildAreaLine(shape, coords, bytesIn(fprop->URL), bytesIn(fprop->target->lineEdit())));
    mapModified = true;
}

void TForm1::drawPreview(const std::vector<OutlinePoint>& path)
{
    Outline preview;
    preview.path = path;
    pic->bitmap().paint([&](QPainter* painter) {
        if (painter)
            paintOutline(*painter, preview);
    });
    pic->pictureChanged();
}
