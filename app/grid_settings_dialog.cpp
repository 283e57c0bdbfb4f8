/*
 * Lets the user edit a GridSettings value in a dialog. The caller fills the widgets with showGrid,
 * runs the dialog and reads the result with grid; the dialog keeps no other copy, so grid also
 * returns edits that were cancelled, and the caller must look at the dialog's result first.
 */
#include "app/grid_settings_dialog.h"

#include "app/placing_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

QSpinBox* numberBox(QWidget* parent, const char* name, int lowest, int highest)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The box clamps to this range: a spacing of 0 passed to showGrid comes back from grid as 1.
    box->setRange(lowest, highest);
    return box;
}

} // namespace

GridSettingsDialog::GridSettingsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("fgrid");
    setWindowTitle("Grid Settings");
    // An origin may be negative or large; a spin box left at its default range would cut it to 0
    // to 99.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    spacing = numberBox(this, "spacing", 1, largestGridSpacing);
    spacing->setSuffix(" px");
    originX = numberBox(this, "originX", lowest, highest);
    originY = numberBox(this, "originY", lowest, highest);
    style = new QComboBox(this);
    style->setObjectName("style");
    // The order is fixed by showGrid and grid, which take index 1 as dots.
    style->addItems({"Lines", "Dots"});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setObjectName("okButton");
    cancelButton = buttons->button(QDialogButtonBox::Cancel);
    cancelButton->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow("&Spacing:", spacing);
    form->addRow("Origin &x:", originX);
    form->addRow("Origin &y:", originY);
    form->addRow("S&how as:", style);
    form->addRow(buttons);
    // Keeps the dialog at the form's preferred size, so the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

void GridSettingsDialog::showGrid(const GridSettings& grid)
{
    spacing->setValue(grid.spacing);
    originX->setValue(grid.origin.x);
    originY->setValue(grid.origin.y);
    style->setCurrentIndex(grid.dots ? 1 : 0);
}

GridSettings GridSettingsDialog::grid() const
{
    return {spacing->value(), {originX->value(), originY->value()}, style->currentIndex() == 1};
}
