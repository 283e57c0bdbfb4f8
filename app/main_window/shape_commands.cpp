#include "app/main_window/main_window.h"

#include "editor/area_line.h"
#include "editor/area_properties_dialog.h"
#include "editor/area_values.h"
#include "toolkit/confirm_box.h"
#include "toolkit/display_text.h"
#include "toolkit/text_rules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

void TForm1::bteditClick()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const AreaLineValues values = scanAreaLine(shapes.line(selected));
    fprop->nam->setText(displayText(areaNameOf(shapes.entry(selected))));
    fprop->URL->setText(displayText(values.url));
    fprop->target->setEditText(displayText(values.target));
    if (!askAreaProperties())
        return;
    const std::string name = utf8BytesOf(fprop->nam->text());
    shapes.replace(selected, upperCaseAscii(values.shape) + " " + name,
                   buildAreaLine(values.shape, values.coords, utf8BytesOf(fprop->URL->text()),
                                 utf8BytesOf(fprop->target->currentText())));
    RedrawAreas(0, 0);
    mapModified = true;
}

void TForm1::SpeedButton5Click()
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    if (ConfirmBox::ask(this, "Do you wish to delete the selected Area Map shape?") != ConfirmBox::Yes)
        return;
    releaseMoveShape();
    shapes.remove(selected);
    obj->clearSelection();
    RedrawAreas(0, 0);
    mapModified = true;
}

void TForm1::SpeedButton6Click()
{
    if (ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") != ConfirmBox::Yes)
        return;
    shapes.clear();
    RedrawAreas(0, 0);
    mapModified = true;
}
