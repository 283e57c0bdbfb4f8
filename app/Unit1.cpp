/*
 * Builds the main window as one column of bands and mirrors the shape data into two widgets: the
 * list obj shows an entry per shape and the text cod a line per shape, under the same index. The
 * listener set in the constructor passes changes of shapes to showShapeChange, which patches a
 * single line where it can and otherwise rewrites the whole text. Construction ends by starting
 * Timer1, whose tick sets up the banner state and draws the areas.
 */
#include "app/Unit1.h"

#include "app/display_text.h"
#include "app/pane_splitter.h"
#include "editor/picture_control.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int smallestLowerPane = 60;
}

TForm1::TForm1(ProgramPlaces programPlaces) : places(std::move(programPlaces))
{
    setObjectName("Form1");
    setWindowTitle("Zelvorn Arvelle 1.0");
    resize(575, 373);
    setCentralWidget(new QWidget(this));

    buildMenu();
    buildToolBar();
    buildDisplayArea();
    buildLowerPane();
    buildBannerStrip();
    buildDialogsAndTimers();

    // Comes after the build calls, as it takes the bands they make. Only Splitter1 has a stretch
    // factor, so it gets the spare height.
    auto* bands = new QVBoxLayout(centralWidget());
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(Panel1);
    bands->addWidget(Splitter1, 1);
    bands->addWidget(Panel2);

    shapes.setListener([this](ShapePair::Change change, int index) { showShapeChange(change, index); });
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::attachDialogs(Tfoptions* options, Tfprop* prop, Tfhtml* html, Tfabout* about)
{
    foptions = options;
    fprop = prop;
    fhtml = html;
    fabout = about;
}

void TForm1::FormCreate()
{
    Timer1->start();
}

void TForm1::Timer1Timer()
{
    // Stopped first, so that one start gives one run of this setup.
    Timer1->stop();
    bannerDest = places.homePageUrl;
    bannerFile = "zvban2.gif";
    bannerList = std::make_unique<std::vector<std::string>>();
    pic->resize(1, 1);
    RedrawAreas(0, 0);
}

void TForm1::Splitter1CanResize(int& newSize, bool& accept)
{
    // The size is corrected in place instead of refused: a drag to 20 gives a pane of 60.
    if (newSize < smallestLowerPane)
        newSize = smallestLowerPane;
    accept = true;
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    bannerList.reset();
}

int TForm1::selectedShape() const
{
    const QList<QListWidgetItem*> selected = obj->selectedItems();
    return selected.isEmpty() ? -1 : obj->row(selected.front());
}

void TForm1::showShapeChange(ShapePair::Change change, int index)
{
    // Holds back the list's own signals until return, so that handlers of a selection change do
    // not run in the middle of an update.
    const QSignalBlocker quiet(obj);
    switch (change) {
    case ShapePair::Change::Appended:
        obj->addItem(displayText(shapes.entry(index)));
        // An empty document already has one block. Adding another for the first shape would leave
        // a blank line above it, so a count of 1 goes to the full rewrite below.
        if (shapes.count() > 1) {
            QTextCursor end(cod->document());
            end.movePosition(QTextCursor::End);
            end.insertBlock();
            end.insertText(displayText(shapes.line(index)));
            return;
        }
        break;
    case ShapePair::Change::Replaced: {
        obj->item(index)->setText(displayText(shapes.entry(index)));
        // Block number and shape index agree. The selection stops before the block's end mark, so
        // the insertion replaces this line's text and leaves its neighbours alone.
        QTextCursor line(cod->document()->findBlockByNumber(index));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        line.insertText(displayText(shapes.line(index)));
        return;
    }
    case ShapePair::Change::Removed:
        // takeItem gives up ownership of the item, so it has to be deleted here.
        delete obj->takeItem(index);
        break;
    case ShapePair::Change::Reset:
        obj->clear();
        for (const std::string& entry : shapes.entries())
            obj->addItem(displayText(entry));
        break;
    }
    // One memo line per area line, empty ones too.
    QStringList code;
    for (const std::string& line : shapes.lines())
        code.append(displayText(line));
    cod->setPlainText(code.join('\n'));
}
