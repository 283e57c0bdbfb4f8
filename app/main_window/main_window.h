#pragma once

// TForm1, the main window (unit Unit1). Its member names follow the controls and handlers they
// belong to; the handlers are defined in the files of this folder, one file per concern.

#include "app/program_places.h"
#include "editor/area_map.h"
#include "editor/outline.h"
#include "editor/shape_geometry.h"
#include "editor/shape_pair.h"
#include "editor/zoom.h"
#include "toolkit/file_dialogs.h"

#include <QMainWindow>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BannerFeedRun;
class ColourPanel;
class GifAnimator;
class PageScroller;
class PaneSplitter;
class PictureTool;
class PictureView;
class PictureLoader;
class QAction;
class QButtonGroup;
class QFrame;
class QImage;
class QLabel;
class QMenu;
class RowList;
class QScrollArea;
class QTimer;
class QToolButton;
class Tfabout;
class Tfhtml;
class Tfoptions;
class Tfprop;

struct EditorState;
struct PlacingSettings;
struct ToolPointer;
enum class Tool;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(ProgramPlaces places);
    ~TForm1() override;

    // The dialogs are made after the main window, each when first wanted; the program entry
    // hands over how to get them, and has the HTML dialog connected when it is made.
    void attachDialogs(std::function<Tfoptions*()> options, std::function<Tfprop*()> prop,
                       std::function<Tfhtml*()> html, std::function<Tfabout*()> about);
    void connectHtmlDialog(Tfhtml& html);

    // Start-up and closing (startup_and_closing.cpp)
    void FormCreate();
    void Timer1Timer();
    void Splitter1CanResize(int& newSize, bool& accept);
    void Exit1Click();
    void FormClose();
    // The window's place and the lower pane's height from one run to the next (window_place.cpp).
    void restoreWindowPlace();
    void rememberWindowPlace();
    // The desktop session is ending: unsaved shapes are offered for saving as by the close
    // box, when the session manager lets the program ask. False asks it to stay.
    bool commitSessionData(bool mayAsk);

    // Drawing options (drawing_options.cpp), the settings store and the Options dialog
    // (options_commands.cpp)
    void ApplyDrawingOptions();
    void SpeedButton2Click();

    // Help and About (help_commands.cpp)
    void Contents1Click();
    void AboutArvelle1Click();

    // The area map file (map_commands.cpp) and the HTML code (html_commands.cpp)
    void Save1Click();
    // Save: to the map file last opened or saved, or asked for like Save Map.
    void SaveInPlace1Click();
    void OpenMap1Click();
    void openMapFile(const std::string& path);
    void File1Click();
    void FormCloseQuery(bool& CanClose);
    void SpeedButton4Click();
    // The check of the map for what a browser or a reader would trip over, from the Edit menu
    // or the HTML dialog; a row of it selects its area.
    void CheckMap1Click();
    void showMapCheck(QWidget* over);
    // The picture's own size, unzoomed; none before a picture is shown.
    QSize pictureSize() const;

    // The import of a page's image map (map_import_commands.cpp)
    void ImportHtmlMap1Click();

    // Files handed over from outside (opened_files.cpp): the steps after the dialog of Load
    // Image, Open Map or Import HTML Map, by the kind of file; openAtStart keeps them for the
    // end of the deferred start-up.
    void openFile(const std::string& path);
    void openAtStart(std::vector<std::string> paths);

    // Undo and Redo (edit_commands.cpp)
    void Undo1Click();
    void Redo1Click();

    // The banner (banner_rotation.cpp)
    void StartBannerFeed();
    // Stops the feed and waits a short while for its thread, so that it writes nothing more.
    void stopBannerFeed();
    void timbannerTimer();
    void banClick();
    std::string bannerRedirectAddress() const;

    // Redraw (redraw.cpp): the move offset in the view's pixels, as the pointer travelled.
    void RedrawAreas(std::int32_t dx, std::int32_t dy);

    // The View menu's zoom (view_commands.cpp): steps of Zoom In and Zoom Out, the picture
    // fitted to the view or at its own size; Ctrl with the wheel zooms about the pointer.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void FitPicture1Click();
    void ActualSize1Click();

    // Image loading (image_loading.cpp)
    void btloadClick();

    // Drawing tools (drawing_tools.cpp), the mouse on the picture
    // (picture_mouse.cpp), zoom and move (zoom_and_move.cpp)
    void btpolyClick();
    void btrecClick();
    void btcirClick();
    void btnoneClick();
    // Trace Area, on or off; the wheel sets its colour tolerance while it is at work, shown
    // beside the zoom.
    void TraceArea1Click();
    void showTraceTolerance();
    // The grid and snapping (placing_commands.cpp), kept in the settings store.
    void ShowGrid1Click();
    void SnapToGrid1Click();
    void SnapToAreas1Click();
    void GridSettings1Click();
    void btzoomClick();
    void btmoveClick();
    void objClick();
    // Each pointer event goes to the tool at work, once.
    void picMouseDown(int X, int Y, Qt::MouseButton button = Qt::LeftButton);
    void picMouseMove(int X, int Y);
    void picMouseUp(int X, int Y, Qt::MouseButton button = Qt::LeftButton);
    void picDblClick();

    // Shape list commands (shape_commands.cpp)
    void bteditClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    // The selected area's coordinates as text, typed over.
    void Coordinates1Click();
    // The selected area's attributes that the editor does not set itself.
    void AreaAttributes1Click();

    // Copy, paste and duplicate an area (area_clipboard.cpp); its place in the list
    // (list_order.cpp); reshaping on the picture (reshape.cpp)
    void CopyArea1Click();
    void PasteArea1Click();
    void Duplicate1Click();
    void MoveEarlier1Click();
    void MoveLater1Click();
    void BringToFront1Click();
    void SendToBack1Click();
    void RemovePoint1Click();

    // Controls
    QFrame* Panel1 = nullptr;
    PageScroller* PageScroller1 = nullptr;
    QFrame* panel9 = nullptr;
    PictureLoader* pix = nullptr;
    QToolButton* btload = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* btnone = nullptr;
    QToolButton* btpoly = nullptr;
    QToolButton* btrec = nullptr;
    QToolButton* btcir = nullptr;
    QToolButton* btzoom = nullptr;
    QToolButton* btmove = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QButtonGroup* toolGroup = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QLabel* mp = nullptr;
    QFrame* Panel4 = nullptr;
    QScrollArea* sb = nullptr;
    PictureView* pic = nullptr;
    PaneSplitter* Splitter1 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    RowList* obj = nullptr;
    RowList* cod = nullptr;
    QToolButton* btedit = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QFrame* Panel2 = nullptr;
    GifAnimator* ban = nullptr;
    QMenu* File1 = nullptr;
    QAction* Load1 = nullptr;
    QAction* N1 = nullptr;
    QAction* OpenMap1 = nullptr;
    QAction* ImportHtmlMap1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveInPlace1 = nullptr;
    QMenu* OpenRecent1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* N4 = nullptr;
    QAction* CopyArea1 = nullptr;
    QAction* PasteArea1 = nullptr;
    QAction* Duplicate1 = nullptr;
    QAction* N5 = nullptr;
    QAction* MoveEarlier1 = nullptr;
    QAction* MoveLater1 = nullptr;
    QAction* BringToFront1 = nullptr;
    QAction* SendToBack1 = nullptr;
    QAction* N6 = nullptr;
    QAction* CheckMap1 = nullptr;
    QAction* Coordinates1 = nullptr;
    QAction* AreaAttributes1 = nullptr;
    // The menu of an area on the picture
    QMenu* PictureMenu1 = nullptr;
    QAction* EditArea1 = nullptr;
    QAction* DeleteArea1 = nullptr;
    QAction* RemovePoint1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* FitPicture1 = nullptr;
    QAction* ActualSize1 = nullptr;
    QAction* TraceArea1 = nullptr;
    QAction* ShowGrid1 = nullptr;
    QAction* SnapToGrid1 = nullptr;
    QAction* SnapToAreas1 = nullptr;
    QAction* GridSettings1 = nullptr;
    // The zoom, beside the position label.
    QLabel* mz = nullptr;
    // The trace's colour tolerance, beside the zoom while Trace Area is at work.
    QLabel* mt = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* N3 = nullptr;
    QAction* AboutArvelle1 = nullptr;
    FileQuestion opd;
    FileQuestion opm;
    FileQuestion oph;
    FileQuestion svd;
    QTimer* Timer1 = nullptr;
    QTimer* timbanner = nullptr;

    const ProgramPlaces places;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Ctrl with the wheel over the picture area zooms.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A picture or an area map file dropped on the window (dropped_files.cpp)
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs the close query; false keeps the program open.
    bool closeQueryAllows();

private:
    friend class MainWindowProbe;
    friend class WindowToolContext;

    // Index of the selected shape entry, or -1.
    int selectedShape() const;

    // Layout (layout.cpp)
    void buildMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildToolBar();
    void buildDisplayArea();
    void buildLowerPane();
    void buildBannerStrip();
    void buildDialogsAndTimers();
    void showShapeChange(ShapePair::Change change, int index);
    void connectHandlers();

    // Drawing tools
    // Enables each tool button as the editor's state allows; called after every change of it.
    void updateToolStates();
    // Puts the current tool's button down.
    void showTool();
    void chooseDrawingTool(Tool tool);
    bool zoomed() const;
    // Shows the zoom: Zoom 2X down at twice the size, the zoom beside the position label, the
    // View menu's items as they apply.
    void showZoom();
    // Zooms keeping the picture's point under the point of the picture area's viewport where it is.
    void zoomAbout(ZoomFactor zoom, QPoint inViewport);
    void zoomAboutMiddle(ZoomFactor zoom);

    // The tool at work, which takes the picture's pointer events and keys (picture_mouse.cpp).
    PictureTool& currentTool();
    ToolPointer pointerAt(int X, int Y, Qt::MouseButton button) const;
    bool pictureKey(int key, Qt::KeyboardModifiers modifiers, bool act);
    void showCursor();
    // Move Shape on or off; its button shows it.
    void setMoveMode(bool on);

    // Redraw, the selected shape moved by the offset in picture pixels, or as the tool moves it.
    void redrawScene(std::optional<OutlinePoint> offset);

    // Undo and Redo: the picture shows the step taken.
    void showHistoryStep();

    // The selection (selection.cpp): editor state that the shape list shows. Shows the Edit
    // menu's actions as they apply and the selected shape's handles while it can be reshaped.
    void showSelection();
    void selectShape(int index);
    void listSelectionChanged();
    void showSelectionInList();
    void followSelection(ShapePair::Change change, int index);
    void moveSelectedInList(AreaMap::ListMove move);
    void moveCopies(const std::vector<std::string>& entries, std::vector<std::string>& lines);
    void showNewCopy();

    // The settings store and the drawing options read from it at start-up
    std::string ReadSetting(std::string_view name);
    void WriteSetting(std::string_view name, std::string_view text);
    void readDrawingOptions();
    // The grid and snapping as stored, shown by the view and the menu and used by the tools.
    void readPlacingSettings();
    void applyPlacing(const PlacingSettings& settings);
    void changePlacing(const PlacingSettings& settings);
    // Load Image's steps after its dialog: the picture at the byte path replaces imageCopy.
    void loadImageFile(const std::string& path);
    // Lays a picture that lets the background through on the background colour, when it changed.
    void layPictureOnBackground();
    void offerPagePicture(const std::string& pagePath, const std::string& pictureSource);
    void importHtmlMapFile(const std::string& path);
    void openStartFiles();

    // Where files were last opened from (file_places.cpp): each file dialog starts in the
    // folder last used with it; Open Recent lists the files last opened.
    std::string readEditorSetting(std::string_view name);
    void writeEditorSetting(std::string_view name, std::string_view text);
    // Runs the dialog from its last folder; true when a file was chosen.
    QString askFile(QWidget* parent, const FileQuestion& question);
    std::vector<std::string> recentFiles();
    void rememberOpened(const std::string& path);
    void OpenRecent1Show();
    // Save Map and Save are offered while there are shapes to save.
    void updateFileActions();
    void writeRecordsTo(const QString& path);
    QString askMapFileToSave();

    // The editor's state, known only to the files of this folder (editor_state.h).
    std::unique_ptr<EditorState> d;
    // The feed's thread, stopped and waited for when the program ends.
    std::shared_ptr<BannerFeedRun> bannerFeed;

    std::function<Tfoptions*()> foptions;
    std::function<Tfprop*()> fprop;
    std::function<Tfhtml*()> fhtml;
    std::function<Tfabout*()> fabout;
};
