/*
 * Runs the commands that edit, delete or clear shapes after asking in a dialog. The commands for
 * one shape return at once when none is selected, and a cancelled dialog leaves the map as it was.
 * An accepted one ends in a single change to the map, followed by RedrawAreas to bring the picture
 * up to date.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/area_line.h"
#include "editor/area_attributes_dialog.h"
#include "editor/area_properties_dialog.h"
#include "editor/area_reading.h"
#include "editor/area_values.h"
#include "editor/coordinates_dialog.h"
#include "toolkit/confirm_box.h"
#include "toolkit/row_list.h"
#include "toolkit/text_field.h"
#include "toolkit/text_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

void TForm1::bteditClick()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const ShapePair& shapes = d->map.shapes();
    const AreaLineValues values = scanAreaLine(shapes.line(selected));
    showBytes(fprop()->nam, AreaMap::nameOf(shapes.entry(selected)));
    showBytes(fprop()->URL, values.url);
    showBytes(fprop()->target->lineEdit(), values.target);
    if (fprop()->exec() != QDialog::Accepted)
        return;
    // The attributes after the target stay with the area; a line cut short ends as a new one.
    const std::string_view kept = afterTargetOf(shapes.line(selected));
    // Text without the closing bracket at its end is dropped whole, and a bare bracket takes its
    // place. kept is a view into the map's own line, so it may be used only until the edit below
    // replaces that line.
    const std::string_view afterTarget = kept.ends_with('>') ? kept : std::string_view(">");
    // The entry's kind is taken from the shape word in the line, upper-cased, and not from the old
    // entry. The new line is complete before edit is entered, as it is one of its arguments.
    d->map.edit(selected, {upperCaseAscii(values.shape), bytesIn(fprop()->nam),
                           buildAreaLine(values.shape, values.coords, bytesIn(fprop()->URL),
                                         bytesIn(fprop()->target->lineEdit()), afterTarget)});
    RedrawAreas(0, 0);
}

void TForm1::SpeedButton5Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    if (ConfirmBox::ask(this, "Do you wish to delete the selected Area Map shape?") != ConfirmBox::Yes)
        return;
    // Move mode ends while the shape is still in the map, so that the move tool is not left
    // holding a removed one.
    setMoveMode(false);
    d->map.remove(selected);
    selectShape(-1);
    RedrawAreas(0, 0);
}

void TForm1::SpeedButton6Click()
{
    if (ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") != ConfirmBox::Yes)
        return;
    d->map.clear();
    RedrawAreas(0, 0);
}

void TForm1::Coordinates1Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const ShapePair& shapes = d->map.shapes();
    // A copy, so that the cutting, the dialog's check and the final comparison all work on the
    // same text.
    const std::string line = shapes.line(selected);
    const ShapeKind kind = kindOf(shapes.entry(selected));
    const CoordinateReading reading = readCoordinates(line);
    const std::string before(reading.prefix);
    const std::string after(reading.rest);
    const auto withCoordinates = [&](const std::string& coords) { return before + coords + after; };
    // The redraw's own reading, so that OK takes no text the drawing would stop at.
    CoordinatesDialog dialog(this, [&](const std::string& typed) {
        // The typed text is checked between its fixed ends, as the complete line that OK would
        // store.
        return AreaReading(kind, withCoordinates(typed)).failure();
    });
    // The coordinates are what lies between the prefix at the line's start and the rest at its
    // end: with 40 characters, a prefix of 20 and a rest of 8, this takes 12 characters from
    // position 20.
    dialog.showCoordinates(line.substr(before.size(), line.size() - before.size() - after.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string changed = withCoordinates(dialog.typedCoordinates());
    if (changed == line)
        return;
    d->map.setCoordinates(selected, changed);
    RedrawAreas(0, 0);
}

void TForm1::AreaAttributes1Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const std::string line = d->map.shapes().line(selected);
    AreaAttributesDialog dialog(this);
    dialog.showAttributes(keptAttributesOf(line));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::vector<KeptAttribute> given = dialog.attributes();
    // The attribute lists are compared rather than a rebuilt line, so OK without a change keeps
    // the line's text exactly as it was.
    if (given == keptAttributesOf(line))
        return;
    d->map.setAttributes(selected, lineWithKeptAttributes(line, given));
    RedrawAreas(0, 0);
}
