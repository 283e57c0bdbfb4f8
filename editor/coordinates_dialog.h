#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

// Coordinates: one area's coordinate text, as its line holds it, to be typed over. OK asks the
// check about the text typed; a failure is shown and the dialog stays open.
class CoordinatesDialog : public QDialog {
    Q_OBJECT
public:
    // The failure the text would meet, or nothing when it reads well.
    using Check = std::function<std::string(const std::string& typed)>;

    CoordinatesDialog(QWidget* parent, Check check);

    void showCoordinates(const std::string& bytes);
    std::string typedCoordinates() const;

    QLineEdit* coords = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();

    Check check_;
};
