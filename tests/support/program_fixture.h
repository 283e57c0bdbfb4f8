#pragma once

#include "app/drawing_options.h"
#include "app/main_window/main_window_probe.h"
#include "app/program_windows.h"
#include "tests/support/qt_printers.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The three texts of the Map Area Properties dialog.
struct AreaProperties {
    QString name;
    QString url;
    QString target;
};

// The five windows of the program, created as the program entry creates them, with the
// program's folder in a fresh temporary folder. start() runs the deferred initialisation.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the main window and waits for its one-shot start-up timer.
    void start();
    // What the main window holds beyond its controls.
    MainWindowProbe probe() const { return MainWindowProbe(*form); }
    int shapeCount() const { return static_cast<int>(probe().entries().size()); }
    // The code view's rows, a line each, as Select All and Copy would take them.
    QString codeViewText() const;

    // Chooses the options in the Options dialog and presses OK.
    void chooseOptions(const DrawingOptions& options);
    // The options the Options dialog shows when it opens; it is then cancelled.
    DrawingOptions shownOptions();
    // Chooses solid red outlines, which tests look for pixel by pixel.
    void drawWithSolidRedLines();
    // Loads a white picture of the size from the BMP file "plain.bmp", whose path it gives.
    QString loadWhitePicture(QSize size = {200, 150});
    // Opens an area map file of these records (entry, area line).
    void openShapes(const std::vector<std::pair<std::string, std::string>>& records);
    // A change that leaves the shapes as they are, so that they count as unsaved: Edit of the
    // first shape confirmed as it opened (Clear Area Map when there is none). Afterwards no
    // shape is selected.
    void touchShapes();

    // Load Image with the file dialog answered with the path (or cancelled when empty).
    void loadImage(const QString& path);
    // Writes a picture file into the program's temporary folder and returns its path.
    QString writePicture(const char* name, const QImage& image, const char* format);
    QString writeBytes(const char* name, const QByteArray& bytes);
    // The file's bytes, or "<missing>".
    static QByteArray fileBytes(const QString& path);

    // Save Map and Open Map with the file dialog answered with the path.
    void saveMap(const QString& path);
    void openMap(const QString& path);

    // Answers the next Map Area Properties dialog: fills the three fields and presses OK,
    // or presses Cancel when ok is false. What the fields held when it opened is recorded.
    using Properties = AreaProperties;
    void answerProperties(const Properties& typed, bool ok = true, Properties* shown = nullptr);

    void clickPicture(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void pressPicture(int x, int y);
    void movePicture(int x, int y);
    void releasePicture(int x, int y);
    void clickButton(QAbstractButton* button);
    // What the picture view shows over a picture pixel, and over the whole picture.
    QRgb displayPixel(int x, int y) const;
    QImage shownPicture() const;
    // Whether the colour is within one pixel of the place: an ellipse's exact pixels are Qt's.
    bool displayHasNear(int x, int y, QRgb colour) const;

    // The program that stands in for the desktop's link opener: it records each call's
    // arguments. openedLinks() waits until that many calls were recorded.
    QString linkOpenerDouble();
    QStringList openedLinks(int calls);

    QTemporaryDir folder;
    std::unique_ptr<ProgramWindows> windows;
    TForm1* form = nullptr;
};
