// Tfabout, the About box (unit uabout).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box. Esc closes it when the key is released; Enter presses OK.
class Tfabout : public QDialog {
    Q_OBJECT
public:
    Tfabout(QString homePageUrl, QString linkOpener);

    void Label3Click();
    void FormKeyUp(int key);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showLinkColour();

    const QString homePageUrl_;
    const QString linkOpener_;
};
