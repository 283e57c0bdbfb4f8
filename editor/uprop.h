#pragma once

#include <QDialog>

// The Map Area Properties dialog: the name, URL and target of one area.
class Tfprop : public QDialog {
    Q_OBJECT
public:
    Tfprop();
};
