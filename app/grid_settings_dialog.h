#pragma once

#include "editor/grid.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

// Grid Settings: the grid's spacing and origin in picture pixels, and whether it shows as lines
// or as dots where lines cross.
class GridSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridSettingsDialog(QWidget* parent);

    void showGrid(const GridSettings& grid);
    GridSettings grid() const;

    QSpinBox* spacing = nullptr;
    QSpinBox* originX = nullptr;
    QSpinBox* originY = nullptr;
    QComboBox* style = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
