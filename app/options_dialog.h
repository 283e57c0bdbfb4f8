// Tfoptions, the Options dialog (unit Unit2).
#pragma once

#include "app/drawing_options.h"
#include "toolkit/colour_panel.h"

#include <QDialog>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QLabel;
class QPushButton;

// The Options dialog: it holds the four drawing options.
class Tfoptions : public QDialog {
    Q_OBJECT
public:
    Tfoptions();

    void bgClick();
    void lcClick();

    // The controls show the options; options() reads back what they show.
    void showOptions(const DrawingOptions& options);
    DrawingOptions options() const;

    QCheckBox* cbtrans = nullptr;
    QLabel* Label2 = nullptr;
    ColourPanel* bg = nullptr;
    QLabel* Label3 = nullptr;
    ColourPanel* lc = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ls = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QColorDialog* cod = nullptr;

private:
    void chooseColourFor(ColourPanel* panel);
    void keepPanelsClearOfTheirLabels();

    QColor lastConfirmed_ = Qt::black;
};
