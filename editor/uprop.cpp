/*
 * Lays out a fixed-size dialog in code and wires its two buttons to accept and reject. The
 * constructor does all the building; the widgets have the dialog as parent, which deletes them
 * with itself.
 */
#include "editor/uprop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// With the left margin of 8 this ends at 301 of the dialog's 307 pixels.
constexpr int fieldWidth = 293;

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(8, top);
    // Sized after the bold font is set, as bold text needs more room.
    label->adjustSize();
    return label;
}

QLineEdit* field(QWidget* parent, const char* name, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(8, top, fieldWidth, 21);
    return edit;
}

} // namespace

Tfprop::Tfprop()
{
    setObjectName("fprop");
    setWindowTitle("Map Area Properties");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(307, 173);

    // Each label and field pair sits 44 pixels below the one before, the field 16 under its label:
    // 4 and 20, 48 and 64, 92 and 108.
    Label1 = boldLabel(this, "Label1", "Area Name:", 4);
    nam = field(this, "nam", 20);
    Label2 = boldLabel(this, "Label2", "Destination URL:", 48);
    URL = field(this, "URL", 64);
    Label3 = boldLabel(this, "Label3", "Destination Target:", 92);
    target = new QComboBox(this);
    target->setObjectName("target");
    target->setEditable(true);
    // A target typed by hand is taken as text without joining the list.
    target->setInsertPolicy(QComboBox::NoInsert);
    target->addItems({"_BLANK", "_PARENT", "_SELF", "_TOP"});
    // Filling an empty combo box selects its first item; undone here, so that no target is preset.
    target->setCurrentIndex(-1);
    target->setEditText({});
    target->setGeometry(8, 108, fieldWidth, 21);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(77, 140, 75, 25);
    // Return in a text field presses OK.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(161, 140, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(nam, URL);
    setTabOrder(URL, target);
    setTabOrder(target, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    nam->setFocus();
}

void Tfprop::BitBtn1Click()
{
    accept();
}
