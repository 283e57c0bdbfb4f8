#pragma once

#include <QDialog>

// The About box.
class Tfabout : public QDialog {
    Q_OBJECT
public:
    Tfabout();
};
