#pragma once

#include <QDialog>

// The HTML code dialog.
class Tfhtml : public QDialog {
    Q_OBJECT
public:
    Tfhtml();
};
