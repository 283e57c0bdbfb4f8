// Tfoptions, the Options dialog (unit Unit2).
#include "app/options_dialog.h"

#include "toolkit/handler.h"
#include "toolkit/widget_helpers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int labelToPanelGap = 6;
constexpr int rightMargin = 10;
}

// The labels' bold font may be wider than the places allow: the colour panels then move right,
// and the dialog grows with them, so that no label touches its panel.
void Tfoptions::keepPanelsClearOfTheirLabels()
{
    // QRect::right() is the last pixel inside, so + 1 gives the first free one. A label at x 8
    // that is 130 wide has right() 137, which puts the panels at 137 + 1 + 6 = 144. With narrower
    // labels bg->x() wins and the panels stay where they are.
    const int left = std::max(bg->x(), std::max(Label2->geometry().right(), Label3->geometry().right()) + 1 + labelToPanelGap);
    for (ColourPanel* panel : {bg, lc})
        panel->move(left, panel->y());
    // At the designed places 120 + 73 + 10 gives just the 203 the dialog was made with, so nothing
    // changes; panels moved to 144 need 144 + 73 + 10 = 227.
    setFixedWidth(std::max(width(), left + bg->width() + rightMargin));
}

Tfoptions::Tfoptions()
{
    makeFixedDialog(this, "foptions", "Options", {203, 160});

    cbtrans = new QCheckBox("Transparent Image", this);
    setBold(cbtrans);
    cbtrans->setObjectName("cbtrans");
    cbtrans->setGeometry(8, 8, 149, 17);
    Label2 = createBoldLabel(this, "Label2", "Background Color:", {8, 36});
    bg = new ColourPanel(this);
    bg->setObjectName("bg");
    bg->setGeometry(120, 32, 73, 21);
    bg->setColour(DrawingOptions{}.background);
    Label3 = createBoldLabel(this, "Label3", "Line Color:", {8, 60});
    lc = new ColourPanel(this);
    lc->setObjectName("lc");
    lc->setGeometry(120, 56, 73, 21);
    lc->setColour(DrawingOptions{}.lineColour);
    Label1 = createBoldLabel(this, "Label1", "Line Style:", {8, 92});
    ls = new QComboBox(this);
    ls->setObjectName("ls");
    ls->setGeometry(76, 88, 117, 21);
    // Items go in by the order of lineStyles, so the combo box's index is itself the line style
    // number that showOptions() takes and options() returns.
    for (const LineStyle& style : lineStyles)
        ls->addItem(style.name);
    // Adding the first item to an empty combo box selects it; -1 takes that selection back until
    // showOptions() sets one.
    ls->setCurrentIndex(-1);
    // This reads the geometry of both labels and both panels, so it has to run after they are made
    // and placed.
    keepPanelsClearOfTheirLabels();
    Label2->setBuddy(bg);
    Label3->setBuddy(lc);
    Label1->setBuddy(ls);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(24, 124, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(104, 124, 75, 25);
    // Neither button saves or restores anything. After Cancel the controls still show the edits,
    // so a caller must look at the dialog's result before taking options().
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // One colour dialog for both panels: it opens on the colour last confirmed in it.
    cod = new QColorDialog(Qt::black, this);
    cod->setObjectName("cod");
    cod->setOption(QColorDialog::DontUseNativeDialog);
    onSignal(bg, &ColourPanel::clicked, this, [this] { bgClick(); });
    onSignal(lc, &ColourPanel::clicked, this, [this] { lcClick(); });
}

void Tfoptions::bgClick()
{
    chooseColourFor(bg);
}

void Tfoptions::lcClick()
{
    chooseColourFor(lc);
}

void Tfoptions::chooseColourFor(ColourPanel* panel)
{
    // The start colour is the last one confirmed for either panel, not the colour of the panel
    // clicked: after red was confirmed for bg, a click on lc opens on red too. Cancelling leaves
    // both lastConfirmed_ and the panel as they were.
    cod->setCurrentColor(lastConfirmed_);
    if (cod->exec() != QDialog::Accepted)
        return;
    lastConfirmed_ = cod->selectedColor();
    panel->setColour(lastConfirmed_);
}

void Tfoptions::showOptions(const DrawingOptions& options)
{
    cbtrans->setChecked(options.transparent);
    bg->setColour(options.background);
    lc->setColour(options.lineColour);
    // A number penStyleAt() does not accept leaves the box without a selection, and options() then
    // returns -1 as the line style.
    ls->setCurrentIndex(penStyleAt(options.lineStyle) ? options.lineStyle : -1);
}

DrawingOptions Tfoptions::options() const
{
    return {cbtrans->isChecked(), bg->colour(), lc->colour(), ls->currentIndex()};
}
