#pragma once

#include <QIcon>
#include <QString>

class QButtonGroup;
class QToolButton;
class QWidget;

// A flat tool button at a fixed place. With a group it is one of a set of radio buttons;
// toggle makes it a button of its own that may be up or down. Handlers connect to clicked(),
// which comes after the down state changed; setChecked() from code runs no handler.
struct SpeedButtonDescription {
    const char* name;
    QString hint;
    int left;
    int top;
    int width;
    int height;
    QIcon icon;
    QString caption;
    QButtonGroup* group = nullptr;
    bool toggle = false;
};

QToolButton* createSpeedButton(QWidget* parent, const SpeedButtonDescription& description);
