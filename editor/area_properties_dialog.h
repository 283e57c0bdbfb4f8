// Tfprop, the Map Area Properties dialog (unit uprop).
#pragma once

#include <QDialog>

// What OK says of a name that would split its area map record; the dialog stays open.
inline constexpr const char* nameSplitsRecordMessage =
    "An area name cannot contain \";!;\" or end with \";!\".";

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Map Area Properties dialog: the name, URL and target of one area. Its fields keep
// their texts from one showing to the next; callers fill and read them.
class Tfprop : public QDialog {
    Q_OBJECT
public:
    Tfprop();

    void BitBtn1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* nam = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* URL = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* target = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
