/*
 * Gathers the map's area lines and entries, the picture's size and name and the saved output
 * format for the HTML code dialog, and runs the map check over whichever window asks for it.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "output/html_code_dialog.h"
#include "output/map_check.h"
#include "output/map_check_dialog.h"
#include "toolkit/text_field.h"

#include <QLineEdit>

void TForm1::SpeedButton4Click()
{
    showBytes(fhtml()->nam, d->imageName);
    fhtml()->imageSrc = d->imageFileName;
    const ShapePair& shapes = d->map.shapes();
    fhtml()->areaLines = shapes.lines();
    fhtml()->areaEntries = shapes.entries();
    fhtml()->pictureSize = pictureSize();
    // The setting reads as an empty string until a format has been chosen, so htmlFormatOfKey must
    // accept that too.
    fhtml()->setFormat(htmlFormatOfKey(readEditorSetting("HtmlFormat")));
    fhtml()->exec();
}

QSize TForm1::pictureSize() const
{
    return d->imageCopy ? d->imageCopy->size() : QSize(0, 0);
}

void TForm1::CheckMap1Click()
{
    showMapCheck(this);
}

void TForm1::showMapCheck(QWidget* over)
{
    const ShapePair& shapes = d->map.shapes();
    const QSize picture = pictureSize();
    MapCheckDialog check(over);
    check.areaChosen = [this](int area) { selectShape(area); };
    check.showProblems(checkMap(shapes.entries(), shapes.lines(), picture.width(), picture.height()), shapes.entries());
    check.exec();
}
