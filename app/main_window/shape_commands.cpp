#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/area_line.h"
#include "editor/area_properties_dialog.h"
#include "editor/area_values.h"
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
    d->map.edit(selected, {upperCaseAscii(values.shape), bytesIn(fprop()->nam),
                           buildAreaLine(values.shape, values.coords, bytesIn(fprop()->URL),
                                         bytesIn(fprop()->target->lineEdit()))});
    RedrawAreas(0, 0);
}

void TForm1::SpeedButton5Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    if (ConfirmBox::ask(this, "Do you wish to delete the selected Area Map shape?") != ConfirmBox::Yes)
        return;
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
