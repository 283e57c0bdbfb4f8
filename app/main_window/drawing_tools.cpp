#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/area_line.h"
#include "editor/area_properties_dialog.h"
#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "toolkit/text_field.h"
#include "toolkit/text_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

void TForm1::updateToolStates()
{
    // The drawing tools and the zoom work once a picture has been chosen; the move only while
    // no drawing tool is at work.
    const bool picture = d->imageCopy.has_value();
    for (QToolButton* tool : {btpoly, btrec, btcir, btzoom})
        tool->setEnabled(picture);
    btmove->setEnabled(picture && d->tool == Tool::None);
}

void TForm1::showTool()
{
    QToolButton* const buttons[] = {btnone, btpoly, btrec, btcir};
    buttons[static_cast<int>(d->tool)]->setChecked(true);
}

void TForm1::btpolyClick()
{
    if (d->tool != Tool::None) {
        btnoneClick();
        showTool();
        return;
    }
    chooseDrawingTool(Tool::Polygon);
}

void TForm1::btrecClick()
{
    chooseDrawingTool(Tool::Rectangle);
}

void TForm1::btcirClick()
{
    chooseDrawingTool(Tool::Circle);
}

void TForm1::chooseDrawingTool(Tool tool)
{
    d->tool = tool;
    d->pointList.clear();
    pic->setCursor(Qt::CrossCursor);
    btmove->setChecked(false);
    updateToolStates();
    showSelection();
}

// Deselect: finishes a polygon under construction, or leaves a drawing tool without a shape.
void TForm1::btnoneClick()
{
    if (d->tool == Tool::Polygon && !d->pointList.empty())
        finishPolygon();
    else
        d->pointList.clear();
    d->tool = Tool::None;
    pic->setCursor(Qt::ArrowCursor);
    updateToolStates();
    showSelection();
}

void TForm1::finishPolygon()
{
    drawPreview({pointFromText(d->pointList.back()), pointFromText(d->pointList.front())});
    if (askAreaProperties())
        addShape("POLY", "poly", joinPoints(d->pointList));
    else
        RedrawAreas(0, 0);
    d->pointList.clear();
    btmove->setChecked(false);
}

void TForm1::addPointClick(std::int32_t x, std::int32_t y)
{
    if (d->pointList.empty()) {
        d->pointList.push_back(pointText(x, y));
        d->startX = x;
        d->startY = y;
        return;
    }
    const OutlinePoint previous = pointFromText(d->pointList.back());
    d->pointList.push_back(pointText(x, y));
    if (d->tool == Tool::Polygon)
        drawPreview({previous, {x, y}});
    if (d->tool == Tool::Rectangle && d->pointList.size() == 2)
        finishRectangle(x, y);
}

void TForm1::finishRectangle(std::int32_t x, std::int32_t y)
{
    const std::int32_t startX = d->startX;
    const std::int32_t startY = d->startY;
    drawPreview({{startX, startY}, {startX, y}, {x, y}, {x, startY}, {startX, startY}});
    if (askAreaProperties())
        addShape("RECT", "rect", pointText(startX, startY) + "," + pointText(x, y));
    else
        RedrawAreas(0, 0);
    d->pointList.clear();
    btnoneClick();
    showTool();
    btmove->setChecked(false);
    pic->setCursor(Qt::ArrowCursor);
}

void TForm1::finishCircle()
{
    d->circleDragging = false;
    pic->setCursor(Qt::ArrowCursor);
    const std::int32_t r = rubberBandRadius(d->circleX, d->circleY, d->dragX, d->dragY);
    if (askAreaProperties())
        addShape("CIRC", "circ", pointText(d->circleX, d->circleY) + "," + intToStr(r));
    else
        RedrawAreas(0, 0);
    btmove->setChecked(false);
    btnoneClick();
    showTool();
}

bool TForm1::askAreaProperties()
{
    return fprop->exec() == QDialog::Accepted;
}

void TForm1::addShape(const char* kindWord, const char* shape, const std::string& coords)
{
    d->map.add({kindWord, bytesIn(fprop->nam),
                buildAreaLine(shape, coords, bytesIn(fprop->URL), bytesIn(fprop->target->lineEdit()))});
}

void TForm1::drawPreview(const std::vector<OutlinePoint>& path)
{
    pic->drawPreview(path);
}
