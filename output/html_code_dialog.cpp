// Tfhtml, the HTML code dialog (unit uhtml).
#include "output/html_code_dialog.h"

#include "toolkit/byte_path.h"
#include "toolkit/display_text.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/file_io.h"
#include "toolkit/handler.h"
#include "toolkit/text_box_text.h"
#include "toolkit/text_field.h"
#include "toolkit/text_lines.h"
#include "toolkit/widget_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The buttons share one row and size, so only the left edge differs. The parent owns the button
// and deletes it.
QPushButton* button(QWidget* parent, const char* name, const QIcon& icon, const QString& caption, int left)
{
    auto* result = new QPushButton(icon, caption, parent);
    result->setObjectName(name);
    result->setGeometry(left, 332, 75, 33);
    return result;
}

} // namespace

// askFile starts out filled because BitBtn1Click calls it without a check; a replacement must be
// callable too.
Tfhtml::Tfhtml()
    : askFile([](QWidget* parent, const FileQuestion& question) { return askForFile(parent, question, {}); })
{
    makeFixedDialog(this, "fhtml", "Zelvorn Arvelle", {333, 373});

    Label2 = createBoldLabel(this, "Label2", "Image Map Name:", {8, 4});
    nam = new QLineEdit(this);
    nam->setObjectName("nam");
    nam->setGeometry(8, 20, 317, 21);
    makeSingleLineField(nam);
    Label1 = createBoldLabel(this, "Label1", "Area Map HTML Code:", {8, 48});
    cod = new QPlainTextEdit(this);
    cod->setObjectName("cod");
    cod->setGeometry(8, 64, 317, 257);
    cod->setLineWrapMode(QPlainTextEdit::NoWrap);
    cod->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cod->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BitBtn1 = button(this, "BitBtn1", style()->standardIcon(QStyle::SP_DialogSaveButton), "Save", 8);
    BitBtn3 = button(this, "BitBtn3", style()->standardIcon(QStyle::SP_FileDialogDetailedView), "Copy", 88);
    BitBtn2 = button(this, "BitBtn2", style()->standardIcon(QStyle::SP_DialogOkButton), "OK", 252);
    // Enter presses OK. The other buttons give up auto-default, or the one with the focus would
    // take Enter over.
    BitBtn2->setDefault(true);
    BitBtn1->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    // The format of the code, on the code box's label line; the check between Copy and OK.
    fmt = new QComboBox(this);
    fmt->setObjectName("fmt");
    // Each row carries its enum value as item data, so format() and setFormat() don't depend on
    // the order of the rows.
    for (const HtmlFormat format : allHtmlFormats)
        fmt->addItem(htmlFormatCaption(format), int(format));
    fmt->setGeometry(209, 42, 116, 21);
    Label3 = createBoldLabel(this, "Label3", "Format:", {0, 46});
    // The label's width is known only once it exists, so it is created at 0 and then moved to end
    // 4 pixels before the box: a label 45 wide starts at 209 - 4 - 45 = 160.
    Label3->move(fmt->x() - 4 - Label3->width(), 46);
    Label3->setBuddy(fmt);
    BitBtn4 = button(this, "BitBtn4", style()->standardIcon(QStyle::SP_DialogApplyButton), "Check", 168);
    BitBtn4->setAutoDefault(false);

    Label2->setBuddy(nam);
    Label1->setBuddy(cod);
    // Each call puts its second widget right after its first, so the calls must follow the chain:
    // code, Save, OK, Copy, map name, format, Check.
    setTabOrder(cod, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, nam);
    setTabOrder(nam, fmt);
    setTabOrder(fmt, BitBtn4);

    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    onSignal(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    onSignal(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // textChanged also fires when code sets the text, so filling in the name before a showing
    // already builds once.
    onSignal(nam, &QLineEdit::textChanged, this, [this] { namChange(); });
    // activated fires only for a choice by the user, so setFormat() doesn't run formatChosen.
    onSignal(fmt, &QComboBox::activated, this, [this] { fmtChange(); });
    onSignal(BitBtn4, &QPushButton::clicked, this, [this] {
        if (checkMap)
            checkMap();
    });
}

void Tfhtml::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Position and focus are set on the first showing only; later ones leave the dialog where the
    // user moved it.
    if (!shownBefore_) {
        shownBefore_ = true;
        move(269, 107);
        cod->setFocus();
    }
    runHandler([this] { FormShow(); });
}

void Tfhtml::FormShow()
{
    BuildHtml();
}

void Tfhtml::namChange()
{
    BuildHtml();
}

void Tfhtml::fmtChange()
{
    BuildHtml();
    if (formatChosen)
        formatChosen(format());
}

HtmlFormat Tfhtml::format() const
{
    return static_cast<HtmlFormat>(fmt->currentData().toInt());
}

// Selects the row but leaves the code box as it is until the next BuildHtml().
void Tfhtml::setFormat(HtmlFormat format)
{
    fmt->setCurrentIndex(fmt->findData(int(format)));
}

void Tfhtml::BuildHtml()
{
    QStringList lines;
    // The map describes only the lines of the latest build, so it is emptied together with them.
    builtLines_.clear();
    const MapMarkupSource source{imageSrc, bytesIn(nam), pictureSize.width(), pictureSize.height(), areaEntries, areaLines};
    for (std::string& line : buildMarkup(format(), source)) {
        lines.append(displayText(line));
        // The shown text is the key and the built bytes the value. The line is moved last, after
        // displayText has read it.
        builtLines_.emplace(lines.back(), std::move(line));
    }
    // Replaces the whole box, so edits typed since the last build are lost.
    cod->setPlainText(lines.join('\n'));
}

void Tfhtml::BitBtn1Click()
{
    // An empty path means that no file was chosen, and nothing is written.
    const QString path = askFile(this, svd);
    if (!path.isEmpty())
        replaceFile(bytePathOf(path), writeLinesCrLf(readLines(shownCodeBytes())));
}

std::string Tfhtml::shownCodeBytes() const
{
    // A line still shown as it was built gives back its own bytes, also where they are no UTF-8.
    std::string bytes;
    const QStringList shown = textOfBox(*cod).split('\n');
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0)
            bytes += '\n';
        const auto built = builtLines_.find(shown[i]);
        // Lines are looked up whole: changing one letter makes the lookup miss, and that line is
        // then written as UTF-8 from the box.
        bytes += built != builtLines_.end() ? built->second : utf8BytesOf(shown[i]);
    }
    return bytes;
}

void Tfhtml::BitBtn3Click()
{
    QTextCursor cursor = cod->textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    QString text = textOfBox(*cod);
    text.replace('\n', "\r\n");
    QApplication::clipboard()->setText(text);
    cursor.setPosition(anchor);
    // Setting the anchor first and then moving with KeepAnchor restores the selection in its own
    // direction: anchor 12 and position 5 leave the caret at 5.
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cod->setTextCursor(cursor);
    QApplication::beep();
}
