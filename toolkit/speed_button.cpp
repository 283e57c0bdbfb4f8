/*
 * Turns a description into a tool button that its parent owns, with the optional icon, caption and
 * checkable state set only where the description asks for them.
 */
#include "toolkit/speed_button.h"

#include <QButtonGroup>
#include <QToolButton>

QToolButton* createSpeedButton(QWidget* parent, const SpeedButtonDescription& description)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(description.name);
    button->setToolTip(description.hint);
    button->setGeometry(description.left, description.top, description.width, description.height);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for instance in a field being typed in.
    button->setFocusPolicy(Qt::NoFocus);
    if (!description.icon.isNull()) {
        button->setIcon(description.icon);
        button->setIconSize(QSize(24, 24));
    }
    // A button that shows only a picture is named by its hint for screen readers.
    if (description.caption.isEmpty())
        button->setAccessibleName(description.hint);
    if (!description.caption.isEmpty())
        button->setText(description.caption);
    // The group is looked at first: when one is given, toggle makes no difference, as the button
    // is checkable either way.
    if (description.group) {
        button->setCheckable(true);
        description.group->addButton(button);
    } else if (description.toggle) {
        button->setCheckable(true);
    }
    return button;
}
