#pragma once

#include <QDialog>

class QPushButton;

// The question box: "Confirm", a question mark, Yes (the default) and No.
// Esc answers No; the box's own close button answers Cancel.
class ConfirmBox : public QDialog {
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    static Answer ask(QWidget* parent, const QString& question);
    // The same with a Cancel button beside Yes and No, for a question whose Cancel differs
    // from No: many window managers draw no close button on such a box.
    static Answer askWithCancel(QWidget* parent, const QString& question);

    ConfirmBox(QWidget* parent, const QString& question, bool withCancel = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
