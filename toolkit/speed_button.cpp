#include "toolkit/speed_button.h"

#include <QButtonGroup>
#include <QToolButton>

QToolButton* createSpeedButton(QWidget* parent, const SpeedButtonSpec& spec)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(spec.name);
    button->setToolTip(spec.hint);
    button->setGeometry(spec.left, spec.top, spec.width, spec.height);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!spec.icon.isNull()) {
        button->setIcon(spec.icon);
        button->setIconSize(QSize(24, 24));
    }
    if (!spec.caption.isEmpty())
        button->setText(spec.caption);
    if (spec.group) {
        button->setCheckable(true);
        spec.group->addButton(button);
    } else if (spec.toggle) {
        button->setCheckable(true);
    }
    return button;
}
