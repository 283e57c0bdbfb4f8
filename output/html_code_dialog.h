// Tfhtml, the HTML code dialog (unit uhtml).
#pragma once

#include "output/html_format.h"
#include "toolkit/file_dialogs.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The HTML code dialog: the picture and its map as HTML, rebuilt on every showing and every
// change of the map name, ready to save or copy.
class Tfhtml : public QDialog {
    Q_OBJECT
public:
    Tfhtml();

    void FormShow();
    void namChange();
    void BuildHtml();
    void BitBtn1Click();
    void BitBtn3Click();
    void fmtChange();

    // The format the code is built in, as the Format choice shows it.
    HtmlFormat format() const;
    void setFormat(HtmlFormat format);

    // What the code is built from: set by the caller before each showing.
    std::string imageSrc;
    std::vector<std::string> areaLines;
    // The shape list's entries beside the lines, and the picture's own size: the HTML5 and
    // SVG formats name each area and size the picture.
    std::vector<std::string> areaEntries;
    QSize pictureSize;
    // Runs the save dialog; the file chosen, or nothing. The caller may start it in a folder
    // of its choice.
    std::function<QString(QWidget* parent, const FileQuestion& question)> askFile;
    // Run when the user chooses another format, and by the Check button.
    std::function<void(HtmlFormat)> formatChosen;
    std::function<void()> checkMap;

    QLabel* Label2 = nullptr;
    QLineEdit* nam = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* cod = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* fmt = nullptr;
    QPushButton* BitBtn4 = nullptr;
    const FileQuestion svd{"svd", "Text  (*.txt)", "txt", QFileDialog::AcceptSave, QFileDialog::AnyFile};

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string shownCodeBytes() const;

    std::unordered_map<QString, std::string> builtLines_;
    bool shownBefore_ = false;
};
