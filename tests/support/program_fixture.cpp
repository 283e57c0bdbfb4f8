/*
 * Drives the program's windows in a test much as a user would, with mouse events, file dialogs and
 * files in the test's folder. SetUp builds a new set of windows for each test, and TearDown checks
 * that no answer is left waiting before it destroys them. Helpers whose click opens a modal window
 * set up the answer first, because the click may not return until that window closes. The picture
 * helpers send mouse events to the picture widget or read the pixels it composes.
 */
#include "tests/support/program_fixture.h"

#include "tests/support/modal.h"

#include "app/options_dialog.h"
#include "editor/area_properties_dialog.h"
#include "editor/picture_view.h"
#include "toolkit/colour_ref.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

void ProgramTest::SetUp()
{
    // The list is shared by all tests, so messages of an earlier one are dropped here.
    ErrorRecorder::messages().clear();
    ASSERT_TRUE(folder.isValid());
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.path() + "/", folder.filePath("zvmap.htm"), "http://home.test", "http://127.0.0.1:9",
                                                             folder.filePath("config"), linkOpenerDouble()});
    // Only borrowed: it is valid until TearDown resets the windows.
    form = windows->Form1.get();
}

// Writes the script on the first call and returns the same path on later ones. Each run of it
// appends one line to open-link.log with every argument in brackets, so the arguments a and b give
// [a][b].
QString ProgramTest::linkOpenerDouble()
{
    const QString path = folder.filePath("open-link");
    QFile script(path);
    if (!script.exists() && script.open(QIODevice::WriteOnly)) {
        // One write per call, so that calls running at the same time do not mix their lines.
        script.write("#!/bin/sh\nline=\nfor a in \"$@\"; do line=\"$line[$a]\"; done\nprintf '%s\\n' \"$line\" >> \"$0.log\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}

// The opener may still be running when the click returns, so the log is read again until it has
// enough lines or five seconds pass. A log that does not exist yet counts as no calls. All lines
// are returned, which can be more than the number asked for.
QStringList ProgramTest::openedLinks(int calls)
{
    QStringList lines;
    const bool recorded = QTest::qWaitFor(
        [&] {
            QFile log(linkOpenerDouble() + ".log");
            lines = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                                                  : QStringList();
            return lines.size() >= calls;
        },
        5000);
    EXPECT_TRUE(recorded) << "the link opener was not called " << calls << " times";
    return lines;
}

QString ProgramTest::codeViewText() const
{
    QStringList rows;
    for (int row = 0; row < form->cod->count(); ++row)
        rows << form->cod->rowText(row);
    return rows.join('\n');
}

void ProgramTest::TearDown()
{
    // Must come before the reset: waiting answers can hold pointers to the dialogs it destroys.
    EXPECT_EQ(forgetWaitingAnswers(), 0) << "answers set up for windows that never opened";
    windows.reset();
}

void ProgramTest::start()
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The window counts as started only when Timer1 has stopped, for which it gets two seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Timer1->isActive(); }, 2000));
}

QString ProgramTest::loadWhitePicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = writePicture("plain.bmp", picture, "BMP");
    loadImage(path);
    return path;
}

// Builds a map file with one line per record and opens it through the file dialog. The pair a and
// b becomes a;!;b, ended by a carriage return and a line feed.
void ProgramTest::openShapes(const std::vector<std::pair<std::string, std::string>>& records)
{
    QByteArray file;
    for (const auto& [entry, line] : records)
        file += QByteArray::fromStdString(entry + ";!;" + line + "\r\n");
    // Kept in a folder of its own, apart from the files a test saves.
    QDir(folder.path()).mkpath("opened");
    openMap(writeBytes("opened/shapes.map", file));
}

void ProgramTest::loadImage(const QString& path)
{
    answerNextFileDialog([path](QFileDialog* dialog) {
        // An empty path stands for a user who cancels the dialog.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        chooseFile(dialog, path);
    });
    clickButton(form->btload);
}

// The format argument, not the ending of the name, decides how the picture is encoded.
QString ProgramTest::writePicture(const char* name, const QImage& image, const char* format)
{
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QString ProgramTest::writeBytes(const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The QFile closes as it goes out of scope, so the bytes are written out before the caller
    // uses the path.
    return path;
}

// The marker text tells a file that cannot be opened from an empty one.
QByteArray ProgramTest::fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void ProgramTest::saveMap(const QString& path)
{
    answerNextFileDialog([path](QFileDialog* dialog) { chooseFile(dialog, path); });
    form->Save1->trigger();
}

void ProgramTest::openMap(const QString& path)
{
    answerNextFileDialog([path](QFileDialog* dialog) { chooseFile(dialog, path); });
    clickButton(form->SpeedButton1);
}

// Only sets up the answer; the caller then does what opens the dialog. The values to be read back
// are taken before the typed ones replace them, and the shown pointer must stay valid until then.
void ProgramTest::answerProperties(const Properties& typed, bool ok, Properties* shown)
{
    Tfprop* dialog = windows->fprop.get();
    answerNextModal([dialog, typed, ok, shown](QWidget*) {
        Tfprop& prop = *dialog;
        if (shown)
            *shown = {prop.nam->text(), prop.URL->text(), prop.target->currentText()};
        prop.nam->setText(typed.name);
        prop.URL->setText(typed.url);
        // findText gives -1 for a target that is not in the list, which is then typed into the
        // box's edit field.
        const int listed = prop.target->findText(typed.target);
        if (listed >= 0)
            prop.target->setCurrentIndex(listed);
        else
            prop.target->setEditText(typed.target);
        QTest::mouseClick(ok ? prop.BitBtn1 : prop.BitBtn2, Qt::LeftButton);
    }, [dialog](QWidget* modal) { return modal == dialog; });
}

// Presses and releases at one point; a drag is built from pressPicture, movePicture and
// releasePicture. All four pass the coordinates to the widget unchanged, while displayPixel
// converts its own with shownAt first.
void ProgramTest::clickPicture(int x, int y, Qt::MouseButton button)
{
    QTest::mousePress(form->pic, button, {}, QPoint(x, y));
    QTest::mouseRelease(form->pic, button, {}, QPoint(x, y));
}

void ProgramTest::pressPicture(int x, int y)
{
    QTest::mousePress(form->pic, Qt::LeftButton, {}, QPoint(x, y));
}

void ProgramTest::movePicture(int x, int y)
{
    QTest::mouseMove(form->pic, QPoint(x, y));
}

void ProgramTest::releasePicture(int x, int y)
{
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(x, y));
}

void ProgramTest::clickButton(QAbstractButton* button)
{
    // A disabled button would ignore the click silently, so the test fails with its name instead.
    // The assertion leaves only this function, and the caller goes on.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QRgb ProgramTest::displayPixel(int x, int y) const
{
    const QImage shown = form->pic->shownPixels(QRect(form->pic->shownAt(QPoint(x, y)), QSize(1, 1)));
    // 0 means that nothing is shown there. It differs from opaque black, which is 0xff000000.
    return shown.isNull() ? 0 : shown.pixel(0, 0);
}

// Looks at the 3 x 3 points around the position for exactly this colour, which allows a line to
// lie one pixel off. Points where nothing is shown are skipped.
bool ProgramTest::displayHasNear(int x, int y, QRgb colour) const
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QImage shown = form->pic->shownPixels(QRect(form->pic->shownAt(QPoint(x + dx, y + dy)), QSize(1, 1)));
            if (!shown.isNull() && shown.pixel(0, 0) == colour)
                return true;
        }
    return false;
}

QImage ProgramTest::shownPicture() const
{
    return form->pic->shownPixels(QRect(QPoint(0, 0), form->pic->shownSize()));
}

// Without shapes, this presses SpeedButton6 and answers yes to its question. Otherwise it opens
// the first shape's properties, presses BitBtn1 with the fields as they are, and clears the list's
// selection.
void ProgramTest::touchShapes()
{
    if (shapeCount() == 0) {
        answerConfirm("yes");
        clickButton(form->SpeedButton6);
        return;
    }
    form->obj->setCurrentRow(0);
    Tfprop* dialog = windows->fprop.get();
    answerNextModal([dialog](QWidget*) { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); },
                    [dialog](QWidget* modal) { return modal == dialog; });
    clickButton(form->btedit);
    form->obj->clearSelection();
}

void ProgramTest::chooseOptions(const DrawingOptions& options)
{
    Tfoptions* dialog = windows->foptions.get();
    answerNextModal([dialog, options](QWidget*) {
        dialog->showOptions(options);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    }, [dialog](QWidget* modal) { return modal == dialog; });
    clickButton(form->SpeedButton2);
}

DrawingOptions ProgramTest::shownOptions()
{
    Tfoptions* dialog = windows->foptions.get();
    DrawingOptions shown;
    // The answer writes to a local variable by reference, so it must have run before this function
    // returns.
    answerNextModal([dialog, &shown](QWidget*) {
        shown = dialog->options();
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    }, [dialog](QWidget* modal) { return modal == dialog; });
    clickButton(form->SpeedButton2);
    return shown;
}

// Starts from the options the dialog shows now, so that only the line style and colour change.
void ProgramTest::drawWithSolidRedLines()
{
    DrawingOptions options = shownOptions();
    options.lineStyle = 0;
    options.lineColour = colourFromRef(255);
    chooseOptions(options);
}
