#pragma once

// TForm1, the main window (unit Unit1). Its member names follow the controls and handlers they
// belong to; the handlers are defined in the files of this folder, one file per concern.

#include "app/program_places.h"
#include "editor/drawn_scene.h"
#include "editor/outline.h"
#include "editor/shape_pair.h"

#include <QImage>
#include <QMainWindow>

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
class PictureControl;
class PictureLoader;
class QAction;
class QButtonGroup;
class QFileDialog;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QTimer;
class QToolButton;
class Tfabout;
class Tfhtml;
class Tfoptions;
class Tfprop;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(ProgramPlaces places);
    ~TForm1() override;

    // The dialogs exist only after the main window; the program entry hands them over.
    void attachDialogs(Tfoptions* options, Tfprop* prop, Tfhtml* html, Tfabout* about);

    // Start-up and closing (startup_and_closing.cpp)
    void FormCreate();
    void Timer1Timer();
    void Splitter1CanResize(int& newSize, bool& accept);
    void Exit1Click();
    void FormClose();
    // The desktop session is ending: unsaved shapes are offered for saving as by the close
    // box, when the session manager lets the program ask. False asks it to stay.
    bool commitSessionData(bool mayAsk);

    // Drawing options (drawing_options.cpp), the settings store and the Options dialog
    // (options_commands.cpp)
    void ApplyDrawingOptions();
    std::string ReadSetting(std::string_view name);
    void WriteSetting(std::string_view name, std::string_view text);
    void SpeedButton2Click();

    // Help and About (help_commands.cpp)
    void Contents1Click();
    void AboutArvelle1Click();

    // The area map file (map_commands.cpp) and the HTML code (html_commands.cpp)
    void Save1Click();
    void OpenMap1Click();
    void openMapFile(const std::string& path);
    void File1Click();
    void FormCloseQuery(bool& CanClose);
    void SpeedButton4Click();

    // The import of a page's image map (map_import_commands.cpp)
    void ImportHtmlMap1Click();

    // The banner (banner_rotation.cpp)
    void StartBannerFeed();
    // Stops the feed and waits a short while for its thread, so that it writes nothing more.
    void stopBannerFeed();
    void timbannerTimer();
    void banClick();
    std::string bannerRedirectAddress() const;

    // Redraw (redraw.cpp)
    void RedrawAreas(std::int32_t dx, std::int32_t dy);
    // The redraw of a pointer move while a shape is moved or a circle dragged out: the same
    // picture as RedrawAreas, rebuilt only where the moving outlines were and are now.
    void redrawMoveStep(std::int32_t dx, std::int32_t dy);

    // Image loading (image_loading.cpp)
    void btloadClick();

    // Drawing tools (drawing_tools.cpp), the mouse on the picture
    // (picture_mouse.cpp), zoom and move (zoom_and_move.cpp)
    void btpolyClick();
    void btrecClick();
    void btcirClick();
    void btnoneClick();
    void btzoomClick();
    void btmoveClick();
    void objClick();
    void picMouseDown(int X, int Y);
    void picMouseMove(int X, int Y);
    void picMouseUp(int X, int Y);
    void picDblClick();

    // Shape list commands (shape_commands.cpp)
    void bteditClick();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // Index of the selected shape entry, or -1.
    int selectedShape() const;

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
    PictureControl* pic = nullptr;
    PaneSplitter* Splitter1 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* obj = nullptr;
    QPlainTextEdit* cod = nullptr;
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
    QAction* N2 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* N3 = nullptr;
    QAction* AboutArvelle1 = nullptr;
    QFileDialog* opd = nullptr;
    QFileDialog* opm = nullptr;
    QFileDialog* oph = nullptr;
    QFileDialog* svd = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* timbanner = nullptr;

    // The shapes: shape list and code lines, shown by obj and cod.
    ShapePair shapes;

    // Editor state
    std::string toolMode;
    std::vector<std::string> pointList;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t downX = 0;
    std::int32_t downY = 0;
    bool mouseDown = false;
    bool circleDragging = false;
    std::int32_t circleX = 0;
    std::int32_t circleY = 0;
    std::int32_t dragX = 0;
    std::int32_t dragY = 0;
    std::string movedLine;
    std::optional<QImage> imageCopy;
    std::string imageFileName;
    std::string imageName;
    bool mapModified = false;
    std::string bannerFile;
    std::string bannerDest;
    std::unique_ptr<std::vector<std::string>> bannerList;
    // The feed's thread, stopped and waited for when the program ends.
    std::shared_ptr<BannerFeedRun> bannerFeed;

    const ProgramPlaces places;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A picture or an area map file dropped on the window (dropped_files.cpp)
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs the close query; false keeps the program open.
    bool closeQueryAllows();

private:
    // Layout (layout.cpp)
    void buildMenu();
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
    void chooseDrawingTool(const char* mode);
    void finishPolygon();
    void finishRectangle(std::int32_t x, std::int32_t y);
    void finishCircle();
    void addPointClick(std::int32_t x, std::int32_t y);
    bool askAreaProperties();
    void addShape(const char* kindWord, const char* shape, const std::string& coords);
    void drawPreview(const std::vector<OutlinePoint>& path);
    bool zoomed() const;
    void releaseMoveShape();

    // Redraw
    bool patchMoveStep(std::int32_t dx, std::int32_t dy);
    // The offset the selected shape is drawn with: the move, halved under zoom.
    OutlinePoint selectedOffset(std::int32_t dx, std::int32_t dy) const;
    void forEachOutline(std::int32_t ox, std::int32_t oy, const std::function<void(int, const Outline&)>& draw);
    SceneInputs sceneInputs();

    void readDrawingOptions();
    // Load Image's steps after its dialog: the picture at the byte path replaces imageCopy.
    void loadImageFile(const std::string& path);
    void offerPagePicture(const std::string& pagePath, const std::string& pictureSource);
    void writeRecordsTo(const QString& path);
    QString askMapFileToSave();

    // What the last redraw left on the display picture.
    DrawnScene drawnScene;

    Tfoptions* foptions = nullptr;
    Tfprop* fprop = nullptr;
    Tfhtml* fhtml = nullptr;
    Tfabout* fabout = nullptr;
};
