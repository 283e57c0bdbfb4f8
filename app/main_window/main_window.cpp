// TForm1, the main window (unit Unit1): construction, handler wiring and the shape list display.
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "banner/gif_animator.h"
#include "editor/picture_view.h"
#include "output/html_code_dialog.h"
#include "toolkit/display_text.h"
#include "toolkit/handler.h"
#include "toolkit/pane_splitter.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QGuiApplication>
#include <QSessionManager>
#include <QToolButton>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

// d is made in the initialiser list because the build methods already use it. Then come the
// widgets, the tools, the map's listener and the handlers, each relying on what was made before.
TForm1::TForm1(ProgramPlaces programPlaces) : places(std::move(programPlaces)), d(std::make_unique<EditorState>())
{
    // Part of the settings keys under which askFile remembers folders, as in LastFolder/Form1.svd;
    // another name would lose them.
    setObjectName("Form1");
    setWindowTitle("Zelvorn Arvelle 1.0");
    setAcceptDrops(true);
    resize(575, 373);
    setCentralWidget(new QWidget(this));

    buildMenu();
    buildToolBar();
    buildDisplayArea();
    buildLowerPane();
    buildBannerStrip();
    buildDialogsAndTimers();

    auto* bands = new QVBoxLayout(centralWidget());
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(Panel1);
    bands->addWidget(Splitter1, 1);
    bands->addWidget(Panel2);

    // Made after the widgets, as it is handed the window, and before connectHandlers, whose
    // handlers use d->tools.
    d->tools = std::make_unique<WindowTools>(*this);
    // The lists and the picture follow the map from here, whichever command changed it. The
    // selection is adjusted first: when shape 1 is removed, the shape that was 3 becomes 2, and
    // what is shown afterwards must use the index that fits the changed map.
    d->map.setListener([this](ShapePair::Change change, int index) {
        if (change == ShapePair::Change::Replaced)
            pic->shapeReplaced(index, d->map.shapes().revisionBefore(), d->map.shapes().revision());
        followSelection(change, index);
        showShapeChange(change, index);
        showSelectionInList();
        showSelection();
        updateFileActions();
    });
    connectHandlers();
    showZoom();
    showTraceTolerance();
    restoreWindowPlace();
    // Comes at the end of the desktop session. allowsInteraction tells commitSessionData whether
    // it may ask the user, and a false answer cancels the logout. release gives the permission to
    // interact back and runs in either case.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!commitSessionData(manager.allowsInteraction()))
            manager.cancel();
        manager.release();
    });
    FormCreate();
}

TForm1::~TForm1()
{
    // Stopped while the window's members and child widgets still exist; they are destroyed only
    // after this body.
    stopBannerFeed();
}

// Stores functions rather than dialogs, so a dialog is fetched at the moment a command needs it.
// This has to run before such a command: SpeedButton4Click calls fhtml(), and calling an empty
// std::function throws.
void TForm1::attachDialogs(std::function<Tfoptions*()> options, std::function<Tfprop*()> prop,
                           std::function<Tfhtml*()> html, std::function<Tfabout*()> about)
{
    foptions = std::move(options);
    fprop = std::move(prop);
    fhtml = std::move(html);
    fabout = std::move(about);
}

void TForm1::connectHtmlDialog(Tfhtml& html)
{
    html.askFile = [this](QWidget* parent, const FileQuestion& question) { return askFile(parent, question); };
    // SpeedButton4Click reads this setting back the next time it opens the dialog, so both must
    // use the same name.
    html.formatChosen = [this](HtmlFormat format) { writeEditorSetting("HtmlFormat", htmlFormatKey(format)); };
    html.checkMap = [this, dialog = &html] { showMapCheck(dialog); };
}

void TForm1::connectHandlers()
{
    // Drops the signal's checked argument and calls the handler as a plain member, so a button and
    // a menu item can share one, as btload and Load1 do.
    const auto click = [this](QToolButton* button, void (TForm1::*handler)()) {
        onSignal(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(btload, &TForm1::btloadClick);
    click(btnone, &TForm1::btnoneClick);
    click(btpoly, &TForm1::btpolyClick);
    click(btrec, &TForm1::btrecClick);
    click(btcir, &TForm1::btcirClick);
    click(btzoom, &TForm1::btzoomClick);
    click(btmove, &TForm1::btmoveClick);
    click(SpeedButton6, &TForm1::SpeedButton6Click);
    click(btedit, &TForm1::bteditClick);
    click(SpeedButton5, &TForm1::SpeedButton5Click);
    click(SpeedButton1, &TForm1::OpenMap1Click);
    click(SpeedButton2, &TForm1::SpeedButton2Click);
    click(SpeedButton3, &TForm1::Contents1Click);
    click(SpeedButton4, &TForm1::SpeedButton4Click);
    const auto menu = [this](QAction* item, void (TForm1::*handler)()) {
        onSignal(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    menu(Load1, &TForm1::btloadClick);
    menu(OpenMap1, &TForm1::OpenMap1Click);
    menu(ImportHtmlMap1, &TForm1::ImportHtmlMap1Click);
    menu(Save1, &TForm1::Save1Click);
    menu(SaveInPlace1, &TForm1::SaveInPlace1Click);
    onSignal(OpenRecent1, &QMenu::aboutToShow, this, [this] { OpenRecent1Show(); });
    menu(Undo1, &TForm1::Undo1Click);
    menu(Redo1, &TForm1::Redo1Click);
    menu(Contents1, &TForm1::Contents1Click);
    menu(AboutArvelle1, &TForm1::AboutArvelle1Click);
    onSignal(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
    onSignal(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    onSignal(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    onSignal(timbanner, &QTimer::timeout, this, [this] { timbannerTimer(); });
    onSignal(ban, &GifAnimator::clicked, this, [this] { banClick(); });

    onSignal(pic, &PictureView::mousePressed, this,
             [this](Qt::MouseButton button, int x, int y) { picMouseDown(x, y, button); });
    onSignal(pic, &PictureView::mouseMoved, this, [this](int x, int y) { picMouseMove(x, y); });
    onSignal(pic, &PictureView::mouseReleased, this,
             [this](Qt::MouseButton button, int x, int y) { picMouseUp(x, y, button); });
    // A function and not a signal, because the view needs an answer: whether the key was taken. It
    // starts as false for the case that pictureKey ends without giving one.
    pic->setKeyHandler([this](int key, Qt::KeyboardModifiers modifiers, bool act) {
        bool taken = false;
        runHandler([&] { taken = pictureKey(key, modifiers, act); });
        return taken;
    });
    onSignal(pic, &PictureView::pointerLeft, this, [this] {
        d->tools->pick.pointerLeft();
        pic->setPlaceMark(std::nullopt);
    });
    onSignal(pic, &PictureView::doubleClicked, this, [this] { picDblClick(); });
    // A click in the list, or a change of its selection from the keyboard.
    onSignal(obj, &RowList::clicked, this, [this] { objClick(); });
    onSignal(obj, &RowList::rowSelectionChanged, this, [this] { listSelectionChanged(); });
    menu(CopyArea1, &TForm1::CopyArea1Click);
    menu(PasteArea1, &TForm1::PasteArea1Click);
    menu(Duplicate1, &TForm1::Duplicate1Click);
    menu(MoveEarlier1, &TForm1::MoveEarlier1Click);
    menu(MoveLater1, &TForm1::MoveLater1Click);
    menu(BringToFront1, &TForm1::BringToFront1Click);
    menu(SendToBack1, &TForm1::SendToBack1Click);
    menu(CheckMap1, &TForm1::CheckMap1Click);
    menu(Coordinates1, &TForm1::Coordinates1Click);
    menu(AreaAttributes1, &TForm1::AreaAttributes1Click);
    menu(EditArea1, &TForm1::bteditClick);
    menu(DeleteArea1, &TForm1::SpeedButton5Click);
    menu(RemovePoint1, &TForm1::RemovePoint1Click);
    menu(ZoomIn1, &TForm1::ZoomIn1Click);
    menu(ZoomOut1, &TForm1::ZoomOut1Click);
    menu(FitPicture1, &TForm1::FitPicture1Click);
    menu(ActualSize1, &TForm1::ActualSize1Click);
    menu(TraceArea1, &TForm1::TraceArea1Click);
    menu(ShowGrid1, &TForm1::ShowGrid1Click);
    menu(SnapToGrid1, &TForm1::SnapToGrid1Click);
    menu(SnapToAreas1, &TForm1::SnapToAreas1Click);
    menu(GridSettings1, &TForm1::GridSettings1Click);
    // Mouse and wheel events over a scroll area arrive at its viewport, so a filter on sb itself
    // would miss them.
    sb->viewport()->installEventFilter(this);
}

void TForm1::showShapeChange(ShapePair::Change change, int index)
{
    // Changing rows can disturb the list's own selection. With obj's signals blocked,
    // listSelectionChanged does not run for that, and the map's listener shows the selection
    // afterwards. The code view has no handler connected here, so it needs no blocking.
    const QSignalBlocker quiet(obj);
    // The entry and its area line, a row each in the list and the code view.
    for (RowList* rows : {obj, cod}) {
        // An index names the same row in both lists. Reset concerns no single row, so it takes the
        // new number of shapes instead.
        switch (change) {
        case ShapePair::Change::Inserted:
        case ShapePair::Change::Appended: rows->rowInserted(index); break;
        case ShapePair::Change::Replaced: rows->rowChanged(index); break;
        case ShapePair::Change::Removed: rows->rowRemoved(index); break;
        case ShapePair::Change::Reset: rows->resetRows(d->map.shapes().count()); break;
        }
    }
}
