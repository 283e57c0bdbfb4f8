/*
 * Shows one line of coordinate text for editing and closes as accepted only when the supplied
 * check reports no failure. Text goes in through showCoordinates and comes out through
 * typedCoordinates. The OK path reads it the same way, so the check judges the very bytes a caller
 * gets afterwards.
 */
#include "editor/coordinates_dialog.h"

#include "toolkit/display_text.h"
#include "toolkit/error_box.h"
#include "toolkit/text_field.h"
#include "toolkit/widget_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

CoordinatesDialog::CoordinatesDialog(QWidget* parent, Check check) : QDialog(parent), check_(std::move(check))
{
    makeFixedDialog(this, "fcoords", "Coordinates", {460, 105});
    QLabel* label = createBoldLabel(this, "coordsLabel", "Coordinates:", {8, 4});
    coords = new QLineEdit(this);
    coords->setObjectName("coords");
    coords->setGeometry(8, 20, 444, 21);
    makeSingleLineField(coords);
    label->setBuddy(coords);

    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(150, 72, 75, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(okButton->x() + 84, 72, 75, 25);
    // Through okClick rather than straight to accept, so Enter, which presses the default button,
    // is checked as well.
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CoordinatesDialog::showCoordinates(const std::string& bytes)
{
    showBytes(coords, bytes);
    coords->selectAll();
}

std::string CoordinatesDialog::typedCoordinates() const
{
    return bytesIn(coords);
}

void CoordinatesDialog::okClick()
{
    // The check must hold a callable: calling an empty std::function throws.
    const std::string failure = check_(typedCoordinates());
    if (!failure.empty()) {
        ErrorBox::show(displayText(failure));
        // The typed text is left as it was, ready to be corrected.
        coords->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}
