// Tfprop, the Map Area Properties dialog (unit uprop).
#include "editor/area_properties_dialog.h"

#include "editor/record_separator.h"
#include "toolkit/error_box.h"
#include "toolkit/text_field.h"
#include "toolkit/widget_helpers.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int fieldWidth = 293;

QLineEdit* field(QWidget* parent, const char* name, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(8, top, fieldWidth, 21);
    makeSingleLineField(edit);
    return edit;
}

} // namespace

Tfprop::Tfprop()
{
    makeFixedDialog(this, "fprop", "Map Area Properties", {307, 173});

    Label1 = createBoldLabel(this, "Label1", "Area Name:", {8, 4});
    nam = field(this, "nam", 20);
    Label2 = createBoldLabel(this, "Label2", "Destination URL:", {8, 48});
    URL = field(this, "URL", 64);
    Label3 = createBoldLabel(this, "Label3", "Destination Target:", {8, 92});
    target = new QComboBox(this);
    target->setObjectName("target");
    target->setEditable(true);
    target->setInsertPolicy(QComboBox::NoInsert);
    target->addItems({"_BLANK", "_PARENT", "_SELF", "_TOP"});
    target->setCurrentIndex(-1);
    target->setEditText({});
    makeSingleLineField(target->lineEdit());
    // What is typed is kept as typed: a case-blind completion would turn "_self" into "_SELF".
    target->completer()->setCaseSensitivity(Qt::CaseSensitive);
    target->setGeometry(8, 108, fieldWidth, 21);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(77, 140, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(161, 140, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Label1->setBuddy(nam);
    Label2->setBuddy(URL);
    Label3->setBuddy(target);
    setTabOrder(nam, URL);
    setTabOrder(URL, target);
    setTabOrder(target, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void Tfprop::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing starts in the name, ready to be typed over: the OK button left focused by
    // the last showing would take Enter or Space as a confirmation of the old values.
    nam->setFocus(Qt::OtherFocusReason);
    nam->selectAll();
}

void Tfprop::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A dialog that was never moved is centred again at every showing; this one reopens
    // wherever the user left it.
    move(pos());
}

void Tfprop::BitBtn1Click()
{
    // The name is saved before the separator of its area map record: it must not split it.
    if (nameSplitsRecord(bytesIn(nam))) {
        ErrorBox::show(nameSplitsRecordMessage);
        nam->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}
