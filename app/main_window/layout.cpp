/*
 * Builds the main window's menus, tool bar, picture area, lower pane and banner strip, and sets up
 * its file questions and timers. Widgets and actions are kept in members of TForm1, and
 * connectHandlers wires them up later. The order matters: the shape list takes over actions that
 * buildMenu creates, and the View menu adds to PictureMenu1, which buildEditMenu makes. The editor
 * state d must exist before all of this, as its map supplies the undo history, the picture's
 * shapes and the text of both lists.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "banner/gif_animator.h"
#include "editor/picture_view.h"
#include "editor/picture_loader.h"
#include "toolkit/copy_keys.h"
#include "toolkit/display_text.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/icons.h"
#include "toolkit/page_scroller.h"
#include "toolkit/pane_splitter.h"
#include "toolkit/row_list.h"
#include "toolkit/speed_button.h"
#include "toolkit/widget_helpers.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The alpha byte is zero, but a QColor built from a QRgb ignores it and is opaque.
constexpr QRgb silver = 0xC0C0C0;
constexpr int toolBarHeight = 37;
constexpr int lowerPaneHeight = 93;
constexpr int bannerStripHeight = 72;

// A frameless, named container. With a null parent it has no owner until the caller hands it to
// another widget, as is done with panel9, Panel4 and Panel3.
QFrame* panel(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QFrame* bevelLine(QWidget* parent, const char* name, int top)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(0, top, 575, 2);
    return line;
}

} // namespace

void TForm1::buildMenu()
{
    File1 = menuBar()->addMenu("&File");
    File1->setObjectName("File1");
    Load1 = File1->addAction("&Load Image");
    N1 = File1->addSeparator();
    OpenMap1 = File1->addAction("&Open Map");
    ImportHtmlMap1 = File1->addAction("&Import HTML Map...");
    OpenRecent1 = File1->addMenu("Open &Recent");
    OpenRecent1->setObjectName("OpenRecent1");
    Save1 = File1->addAction("&Save Map");
    SaveInPlace1 = File1->addAction("Sa&ve");
    SaveInPlace1->setObjectName("SaveInPlace1");
    N2 = File1->addSeparator();
    Exit1 = File1->addAction("E&xit");
    const auto keys = [](QAction* action, const char* sequence) {
        action->setShortcut(QKeySequence::fromString(sequence));
    };
    keys(Load1, "Ctrl+I");
    keys(OpenMap1, "Ctrl+O");
    keys(Save1, "Ctrl+Shift+S");
    keys(SaveInPlace1, "Ctrl+S");
    keys(Exit1, "Ctrl+Q");
    // Built between File and Help because the menu bar shows its menus in the order they are
    // added.
    buildEditMenu();
    buildViewMenu();
    Help1 = menuBar()->addMenu("&Help");
    Help1->setObjectName("Help1");
    Contents1 = Help1->addAction("Contents");
    Contents1->setShortcut(QKeySequence::fromString("F1"));
    N3 = Help1->addSeparator();
    AboutArvelle1 = Help1->addAction("About Arvelle");
    Load1->setObjectName("Load1");
    N1->setObjectName("N1");
    OpenMap1->setObjectName("OpenMap1");
    ImportHtmlMap1->setObjectName("ImportHtmlMap1");
    Save1->setObjectName("Save1");
    N2->setObjectName("N2");
    Exit1->setObjectName("Exit1");
    Contents1->setObjectName("Contents1");
    N3->setObjectName("N3");
    AboutArvelle1->setObjectName("AboutArvelle1");
}

void TForm1::buildEditMenu()
{
    Edit1 = menuBar()->addMenu("&Edit");
    Edit1->setObjectName("Edit1");
    // The history keeps each action's text ("&Undo Delete") and enabled state; a trigger runs
    // the handler, which takes the step and shows it.
    QUndoStack& history = d->map.history();
    Undo1 = history.createUndoAction(this, "&Undo");
    Redo1 = history.createRedoAction(this, "&Redo");
    // The stack connects both actions to itself when it creates them. Left in place, those
    // connections would take one step and the handlers from connectHandlers another, so a single
    // Ctrl+Z would undo twice.
    QObject::disconnect(Undo1, &QAction::triggered, &history, &QUndoStack::undo);
    QObject::disconnect(Redo1, &QAction::triggered, &history, &QUndoStack::redo);
    Undo1->setObjectName("Undo1");
    Redo1->setObjectName("Redo1");
    Undo1->setShortcut(QKeySequence::fromString("Ctrl+Z"));
    Redo1->setShortcuts({QKeySequence::fromString("Ctrl+Shift+Z"), QKeySequence::fromString("Ctrl+Y")});
    Edit1->addAction(Undo1);
    Edit1->addAction(Redo1);

    // The action is stored in the member passed by reference, where connectHandlers and the other
    // menus find it. Empty keys leave it without a shortcut.
    const auto item = [this](QMenu* menu, QAction*& action, const char* name, const QString& text,
                             const QString& keys = {}) {
        action = menu->addAction(text);
        action->setObjectName(name);
        if (!keys.isEmpty())
            action->setShortcut(QKeySequence::fromString(keys));
    };
    N4 = Edit1->addSeparator();
    item(Edit1, CopyArea1, "CopyArea1", "&Copy Area", "Ctrl+C");
    item(Edit1, PasteArea1, "PasteArea1", "&Paste Area", "Ctrl+V");
    item(Edit1, Duplicate1, "Duplicate1", "&Duplicate Area", "Ctrl+D");
    item(Edit1, DeleteArea1, "DeleteArea1", "De&lete Area...", "Del");
    item(Edit1, Coordinates1, "Coordinates1", "Coo&rdinates...", "F2");
    // F2 is the shape list's own: in the code view it opens a line to select from.
    Coordinates1->setShortcutContext(Qt::WidgetShortcut);
    item(Edit1, AreaAttributes1, "AreaAttributes1", "Area A&ttributes...");
    N5 = Edit1->addSeparator();
    item(Edit1, MoveEarlier1, "MoveEarlier1", "Move &Earlier", "Ctrl+Up");
    item(Edit1, MoveLater1, "MoveLater1", "Move &Later", "Ctrl+Down");
    item(Edit1, BringToFront1, "BringToFront1", "Bring to &Front");
    item(Edit1, SendToBack1, "SendToBack1", "Send to &Back");
    N6 = Edit1->addSeparator();
    item(Edit1, CheckMap1, "CheckMap1", "Check &Map...");

    // A menu of its own, outside the menu bar. It shares QAction objects with the Edit menu
    // instead of making new ones, so text, enabled state and handler agree in both places. Only
    // EditArea1 and RemovePoint1 are made for it here.
    PictureMenu1 = new QMenu(this);
    PictureMenu1->setObjectName("PictureMenu1");
    item(PictureMenu1, EditArea1, "EditArea1", "&Edit...");
    PictureMenu1->addAction(Coordinates1);
    PictureMenu1->addAction(AreaAttributes1);
    PictureMenu1->addAction(DeleteArea1);
    PictureMenu1->addAction(Duplicate1);
    PictureMenu1->addSeparator();
    PictureMenu1->addAction(BringToFront1);
    PictureMenu1->addAction(SendToBack1);
    PictureMenu1->addSeparator();
    item(PictureMenu1, RemovePoint1, "RemovePoint1", "&Remove Point");
}

void TForm1::buildViewMenu()
{
    View1 = menuBar()->addMenu("&View");
    View1->setObjectName("View1");
    const auto item = [this](QAction*& action, const char* name, const QString& text, QList<QKeySequence> keys) {
        action = View1->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
    };
    // On many keyboards the plus sign needs Shift and shares its key with the equals sign, so
    // Ctrl+= lets that key work without Shift.
    item(ZoomIn1, "ZoomIn1", "Zoom &In", {QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    item(ZoomOut1, "ZoomOut1", "Zoom &Out", {QKeySequence("Ctrl+-")});
    item(FitPicture1, "FitPicture1", "&Fit Picture", {QKeySequence("Ctrl+0")});
    item(ActualSize1, "ActualSize1", "&Actual Size", {QKeySequence("Ctrl+1")});
    View1->addSeparator();
    item(ShowGrid1, "ShowGrid1", "Show &Grid", {QKeySequence("Ctrl+'")});
    item(SnapToGrid1, "SnapToGrid1", "&Snap to Grid", {QKeySequence("Ctrl+Shift+'")});
    item(SnapToAreas1, "SnapToAreas1", "Snap to Ar&eas", {});
    item(GridSettings1, "GridSettings1", "Grid Se&ttings...", {});
    // Qt flips the mark of a checkable action before it emits triggered, so a handler already
    // finds the new state in isChecked().
    for (QAction* toggle : {ShowGrid1, SnapToGrid1, SnapToAreas1})
        toggle->setCheckable(true);
    View1->addSeparator();
    item(TraceArea1, "TraceArea1", "&Trace Area", {QKeySequence("T")});
    TraceArea1->setCheckable(true);
    PictureMenu1->addSeparator();
    PictureMenu1->addAction(TraceArea1);

    // In the menu bar's corner: the tool bar keeps its own layout, and at the window's first
    // size the corner stands right above the position label.
    // A small margin keeps its frame off the window's edge.
    auto* corner = new QWidget(menuBar());
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 1, 3, 1);
    mz = new QLabel(corner);
    mz->setObjectName("mz");
    mz->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    mz->setAlignment(Qt::AlignCenter);
    // Measured in the label's own font, so the room grows with the desktop's font; the extra 12
    // pixels leave space for the frame.
    mz->setMinimumWidth(mz->fontMetrics().horizontalAdvance("12.5%") + 12);
    mz->setToolTip("Zoom");
    // Its room is kept when it is empty: the menu bar does not lay its corner out again.
    mt = new QLabel(corner);
    mt->setObjectName("mt");
    mt->setAlignment(Qt::AlignCenter);
    mt->setFixedWidth(mt->fontMetrics().horizontalAdvance("Tolerance: 255") + 12);
    mt->setToolTip("Colour tolerance of Trace Area: turn the wheel over the picture to change it");
    row->addWidget(mt);
    row->addWidget(mz);
    menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
}

// The buttons sit at fixed places on panel9, a sheet of 575 by 37 pixels that keeps its size
// whatever the window's width. PageScroller1 fills Panel1 and holds the sheet.
void TForm1::buildToolBar()
{
    Panel1 = panel(centralWidget(), "Panel1");
    Panel1->setFixedHeight(toolBarHeight);
    PageScroller1 = new PageScroller(Panel1);
    PageScroller1->setObjectName("PageScroller1");
    auto* fill = new QHBoxLayout(Panel1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PageScroller1);

    pix = new PictureLoader(Panel1);
    pix->setObjectName("pix");

    panel9 = panel(nullptr, "panel9");
    panel9->setFixedSize(575, toolBarHeight);
    // The desktop's button face, light or dark, with its button text on it.
    panel9->setBackgroundRole(QPalette::Button);
    panel9->setForegroundRole(QPalette::ButtonText);
    panel9->setAutoFillBackground(true);

    // Exclusive, so pressing one of the four tool buttons releases the one that was down.
    // Tool::Trace has no button here; TraceArea1 in the View menu stands for it.
    toolGroup = new QButtonGroup(this);
    toolGroup->setExclusive(true);
    // The three helpers give the same size and top edge and differ in how a button stays down:
    // button springs back, tool belongs to toolGroup, and toggle goes on and off independently of
    // that group.
    const auto button = [this](const char* name, const char* picture, const QString& hint, int left) {
        return createSpeedButton(panel9, {name, hint, left, 4, 35, 29, pictureIcon(picture), {}});
    };
    const auto tool = [this](const char* name, const char* picture, const QString& hint, int left) {
        return createSpeedButton(panel9, {name, hint, left, 4, 35, 29, pictureIcon(picture), {}, toolGroup});
    };
    const auto toggle = [this](const char* name, const char* picture, const QString& hint, int left) {
        return createSpeedButton(panel9, {name, hint, left, 4, 35, 29, pictureIcon(picture), {}, nullptr, true});
    };
    // The last number is the left edge. Load Image ends at 4 + 35 = 39 and Load Map starts at 40;
    // it ends at 75, and a gap of 7 sets the tools apart at 82. A wider or added button means
    // moving those to its right, with Bevel1 at 481 as the limit.
    btload = button("btload", "load-image", "Load Image", 4);
    SpeedButton1 = button("SpeedButton1", "load-map", "Load Map", 40);
    btnone = tool("btnone", "deselect", "Deslect Tool", 82);
    btpoly = tool("btpoly", "polygon", "Polygon Tool", 121);
    btrec = tool("btrec", "rectangle", "Rectangle Tool", 159);
    btcir = tool("btcir", "circle", "Circle Tool", 197);
    btzoom = toggle("btzoom", "zoom", "Zoom 2X", 235);
    btmove = toggle("btmove", "move", "Move Shape", 273);
    SpeedButton6 = button("SpeedButton6", "clear-map", "Clear Area Map", 315);
    SpeedButton2 = button("SpeedButton2", "options", "Setup Options", 353);
    SpeedButton4 = createSpeedButton(panel9, {"SpeedButton4", "Generate HTML Code", 391, 4, 35, 29, {}, "Html"});
    SpeedButton3 = button("SpeedButton3", "help", "Help", 433);

    // Both run while d->tools is still null, since the constructor makes it after the build
    // methods, so neither may rely on it.
    showTool();
    updateToolStates();

    Bevel1 = new QFrame(panel9);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(481, 4, 85, 28);
    mp = new QLabel("(0,0)", panel9);
    mp->setObjectName("mp");
    mp->setAlignment(Qt::AlignCenter);
    mp->setForegroundRole(QPalette::ButtonText);
    mp->setGeometry(483, 11, 81, 13);
    Bevel2 = bevelLine(panel9, "Bevel2", 0);
    Bevel3 = bevelLine(panel9, "Bevel3", toolBarHeight - 2);

    PageScroller1->setControl(panel9);
}

void TForm1::buildDisplayArea()
{
    Panel4 = panel(nullptr, "Panel4");
    sb = new QScrollArea(Panel4);
    sb->setObjectName("sb");
    sb->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The picture view keeps its own size and is scrolled instead of being stretched to the
    // viewport; one smaller than the area stays at the top left.
    sb->setWidgetResizable(false);
    sb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundColour(sb->viewport(), QColor(silver));
    // No parent is needed, as setWidget below makes the scroll area its owner.
    pic = new PictureView(nullptr);
    pic->setObjectName("pic");
    // The view gets the address of the map's own shapes, so this is done once. After a replacement
    // the map's listener passes it just the index and the revisions.
    pic->setShapes(&d->map.shapes());
    pic->resize(25, 25);
    sb->setWidget(pic);
    auto* border = new QVBoxLayout(Panel4);
    border->setContentsMargins(2, 2, 2, 2);
    border->addWidget(sb);
}

// Three columns side by side: the shape list and the buttons keep fixed widths of 133 and 56
// pixels, and the code view takes the rest through its stretch of 1.
void TForm1::buildLowerPane()
{
    Panel3 = panel(nullptr, "Panel3");
    // The splitter's own rule decides how small the pane may get, not its contents.
    Panel3->setMinimumHeight(1);
    Panel5 = panel(Panel3, "Panel5");
    auto* border = new QVBoxLayout(Panel3);
    border->setContentsMargins(5, 5, 5, 5);
    border->addWidget(Panel5);

    Panel8 = panel(Panel5, "Panel8");
    Panel8->setFixedWidth(133);
    Label1 = createBoldLabel(Panel8, "Label1", "Current Area Shapes:");
    // The row's text comes from the map through this function, so a row number must equal the
    // shape's index there. showShapeChange tells the list which rows have changed.
    obj = new RowList(Panel8, [this](int row) { return displayText(d->map.shapes().entry(row)); });
    obj->setObjectName("obj");
    obj->setSelectionMode(QAbstractItemView::SingleSelection);
    obj->setMinimumHeight(1);
    // The list's own menu: the area's place in the list, which decides where areas overlap, and
    // its coordinates, which F2 opens there.
    obj->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With ActionsContextMenu Qt builds the context menu from these actions, which buildMenu must
    // have created by now. Coordinates1 has the widget shortcut context, so adding it here is also
    // what lets F2 work while the list has the focus.
    obj->addActions({MoveEarlier1, MoveLater1, BringToFront1, SendToBack1, Coordinates1});
    auto* shapesColumn = new QVBoxLayout(Panel8);
    shapesColumn->setContentsMargins(0, 0, 0, 0);
    shapesColumn->setSpacing(1);
    Label1->setBuddy(obj);
    shapesColumn->addWidget(Label1);
    shapesColumn->addWidget(obj);

    Panel6 = panel(Panel5, "Panel6");
    Panel6->setFixedWidth(56);
    btedit = createSpeedButton(Panel6, {"btedit", "Edit Shape", 7, 15, 43, 29, {}, "Edit"});
    SpeedButton5 = createSpeedButton(Panel6, {"SpeedButton5", "Delete Shape", 7, 47, 43, 29, {}, "Delete"});

    Panel7 = panel(Panel5, "Panel7");
    Label2 = createBoldLabel(Panel7, "Label2", "Temporary HTML Code View:");
    cod = new RowList(Panel7, [this](int row) { return displayText(d->map.shapes().line(row)); });
    cod->setObjectName("cod");
    cod->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cod->letRowTextBeSelected();
    keepCopyKeys(cod);
    // Long lines are cut at the edge, not shortened with an ellipsis: the code as it is.
    cod->setTextElideMode(Qt::ElideNone);
    cod->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cod->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cod->setMinimumHeight(1);
    auto* codeColumn = new QVBoxLayout(Panel7);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->setSpacing(1);
    Label2->setBuddy(cod);
    codeColumn->addWidget(Label2);
    codeColumn->addWidget(cod);

    auto* row = new QHBoxLayout(Panel5);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel8);
    row->addWidget(Panel6);
    row->addWidget(Panel7, 1);

    Splitter1 = new PaneSplitter(centralWidget());
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(Panel3);
    Splitter1->setLowerPaneHeight(lowerPaneHeight);
    // Both arguments are references, through which Splitter1CanResize can correct the new size or
    // refuse it.
    Splitter1->setCanResize([this](int& newSize, bool& accept) { Splitter1CanResize(newSize, accept); });
}

void TForm1::buildBannerStrip()
{
    Panel2 = new QFrame(centralWidget());
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);
    Panel2->setFixedHeight(bannerStripHeight);
    ban = new GifAnimator(Panel2);
    ban->setObjectName("ban");
    ban->setCursor(Qt::PointingHandCursor);
    auto* fill = new QVBoxLayout(Panel2);
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(ban);
    // A path starting with :/ names a resource built into the program, so this banner needs
    // neither a file on disk nor a network.
    QFile builtInBanner(":/banner/zvban2.gif");
    builtInBanner.open(QIODevice::ReadOnly);
    ban->loadFromBytes(builtInBanner.readAll().toStdString());
    ban->setAnimate(true);
}

// The file dialogs are only described here; askFile opens them when a command asks. The first
// field is a name that askFile puts into the settings key for the last folder, such as
// LastFolder/Form1.opd, so renaming one loses its remembered folder.
void TForm1::buildDialogsAndTimers()
{
    // Every picture the editor reads first, so that no kind hides behind another's filter.
    QStringList everyPicture;
    for (const std::string& extension : pictureExtensions())
        everyPicture << "*." + QString::fromStdString(extension);
    // Qt separates filters with two semicolons and the patterns within one filter with spaces: the
    // extensions gif and png would give (*.gif *.png).
    opd = {"opd",
           "All Pictures (" + everyPicture.join(' ')
               + ");;Gif (*.gif);;Jpeg (*.jpg);;PNG (*.png);;WebP (*.webp);;TIFF (*.tif *.tiff);;"
                 "SVG (*.svg *.svgz);;AVIF (*.avif)",
           {}, QFileDialog::AcceptOpen, QFileDialog::AnyFile};
    opm = {"opm", mapFilter, "map", QFileDialog::AcceptOpen, QFileDialog::ExistingFile};
    // Like opd, it takes any name: Qt cannot tell that a name which is no UTF-8 exists.
    oph = {"oph", "HTML Page (*.htm *.html)", {}, QFileDialog::AcceptOpen, QFileDialog::AnyFile};
    svd = {"svd", mapFilter, "map", QFileDialog::AcceptSave, QFileDialog::AnyFile};

    // Both intervals are in milliseconds, so timbanner fires every ten seconds once it runs.
    // Neither timer is started here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);
    timbanner = new QTimer(this);
    timbanner->setObjectName("timbanner");
    timbanner->setInterval(10000);
}
