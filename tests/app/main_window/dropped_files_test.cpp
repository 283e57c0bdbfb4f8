/*
 * Drops files on the main window as a desktop would and checks which are taken, what they load and
 * what is reported on failure. dropOnPicture() sends the enter, move and drop events in that order
 * and stops when the enter is refused, so a refusal is seen as a false result. The tests then
 * compare the outcome with that of Load Image and Open Map: same names, same questions, same
 * messages. Files are written into the test's own folder before they are dropped.
 */
#include "app/main_window/main_window.h"
#include "editor/picture_view.h"
#include "tests/editor/pictures/sample_images.h"
#include "tests/support/gif_writer.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <cstdio>

namespace {

// Each record is a list entry, the separator ";!;" and the area line, ended by a carriage return
// and a line feed.
const QByteArray twoShapes = "POLY p;!;<area shape=\"poly\" coords=\"1,1,8,1,4,5\" href=\"p\" target=\"\">\r\n"
                             "RECT r;!;<area shape=\"rect\" coords=\"1,1,5,5\" href=\"r\" target=\"\">\r\n";

class DroppedFilesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // The drop helper needs the native window and a finished layout to find the middle of the
        // picture area.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Drags the addresses over the middle of the picture and drops them there, through the
    // window as the platform delivers a drag; true when the window took the drop.
    bool dropOnPicture(const QList<QUrl>& urls)
    {
        // The events keep a pointer to this object and do not copy it, so it has to outlive all
        // three.
        QMimeData data;
        data.setUrls(urls);
        // The events go to the native window instead of a widget, so Qt itself has to find the
        // widget under the pointer, as in a real drag.
        QWindow* window = form->windowHandle();
        // Drag positions count from the window's corner, so the centre of the scroll area is
        // translated into the form's coordinates.
        const QPoint at = form->sb->mapTo(form, form->sb->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        // Runs what the drop left in the event queue, so that callers can check the result right
        // away.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    QUrl fileUrl(const QString& path) { return QUrl::fromLocalFile(path); }

    void writeRedBitmap(const char* name)
    {
        QImage picture(9, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        writePicture(name, picture, "BMP");
    }

    void writeRedGif(const char* name)
    {
        // One frame of 9 x 6 whose pixels use entry 0 of the colour table, the red one.
        writeBytes(name, QByteArray::fromStdString(makeGif({9, 6, {{255, 0, 0}}, {plainFrame(9, 6, 0)}})));
    }
};

TEST_F(DroppedFilesTest, APictureOrAMapIsTakenAndAnythingElseRefused)
{
    writeRedBitmap("red.bmp");
    writeRedGif("RED.GIF");
    writeBytes("areas.MAP", twoShapes);
    writeBytes("notes.txt", "text");
    // The cases cover the extension in either letter case, a name that is "map" without being an
    // extension, two files that would each be taken alone, and an address that ends in .gif but is
    // no local file.
    const struct {
        const char* what;
        QList<QUrl> urls;
        bool taken;
    } drops[] = {
        {"a bitmap", {fileUrl(folder.filePath("red.bmp"))}, true},
        {"a GIF in capitals", {fileUrl(folder.filePath("RED.GIF"))}, true},
        {"an area map in capitals", {fileUrl(folder.filePath("areas.MAP"))}, true},
        {"a text file", {fileUrl(folder.filePath("notes.txt"))}, false},
        {"a file without an extension", {fileUrl(folder.filePath("map"))}, false},
        {"two pictures", {fileUrl(folder.filePath("red.bmp")), fileUrl(folder.filePath("RED.GIF"))}, false},
        {"a web address", {QUrl("http://example.test/red.gif")}, false},
    };
    // The order matters. The map comes after both pictures, because a picture taken while shapes
    // exist would open the question about clearing them, and no answer is prepared here.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.what);
        EXPECT_EQ(dropOnPicture(drop.urls), drop.taken);
    }
}

TEST_F(DroppedFilesTest, ADroppedPictureLoadsAsLoadImageDoes)
{
    writeRedGif("red.gif");
    // Zoom is switched on first, so the check below shows that the load switches it off.
    form->btzoom->setChecked(true);
    ASSERT_TRUE(dropOnPicture({fileUrl(folder.filePath("red.gif"))}));

    ASSERT_TRUE(probe().imageCopy());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(9, 6));
    EXPECT_EQ(probe().imageFileName(), "red.gif");
    EXPECT_EQ(probe().imageName(), "red");
    EXPECT_FALSE(form->btzoom->isChecked());
    EXPECT_TRUE(form->btnone->isChecked());
    EXPECT_TRUE(form->btpoly->isEnabled());
    EXPECT_EQ(displayPixel(4, 3), qRgb(255, 0, 0));

    // With shapes, the same question as Load Image's.
    openShapes({{"RECT a", "<area shape=\"rect\" coords=\"1,1,5,5\" href=\"\" target=\"\">"}});
    QString question;
    answerConfirm("yes", &question);
    ASSERT_TRUE(dropOnPicture({fileUrl(folder.filePath("red.gif"))}));
    // The question and the clearing may come after the drop has returned, so this waits up to five
    // seconds for the shapes to go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shapeCount() == 0; }, 5000));
    EXPECT_EQ(question, "Do you wish to clear the Area Map Shapes?");
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_TRUE(probe().unsavedChanges());
}

TEST_F(DroppedFilesTest, EveryNewKindOfPictureLoadsByLoadImageAndByADrop)
{
    QImage red(9, 6, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="6"><rect width="9" height="6" fill="red"/></svg>)";
    // The last name shows that the final extension decides: "red.map.AVIF" is a picture, not a
    // map, and its image name keeps "red.map". WebP is encoded at 100 because the pixel is
    // compared exactly.
    const struct {
        const char* name;
        std::string bytes;
        const char* imageName;
    } files[] = {
        {"red.png", encoded(red, "png"), "red"},  {"red.webp", encoded(red, "webp", 100), "red"},
        {"Red.TIF", encoded(red, "tiff"), "Red"}, {"red.svg", svg, "red"},
        {"red.svgz", gzipped(svg), "red"},        {"red.map.AVIF", avifOf({red}), "red.map"},
    };
    for (const auto& [name, bytes, imageName] : files) {
        const QString path = writeBytes(name, QByteArray::fromStdString(bytes));
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dropped ? " dropped" : " by Load Image"));
            // Puts a white picture in between, so a red pixel or a size of 9 x 6 cannot be left
            // over from the pass before.
            loadWhitePicture();
            if (dropped)
                ASSERT_TRUE(dropOnPicture({fileUrl(path)}));
            else
                loadImage(path);
            ASSERT_TRUE(probe().imageCopy());
            EXPECT_EQ(probe().imageCopy()->size(), QSize(9, 6));
            EXPECT_EQ(displayPixel(4, 3), qRgb(255, 0, 0));
            EXPECT_EQ(probe().imageFileName(), name);
            EXPECT_EQ(probe().imageName(), imageName);
        }
    }
}

TEST_F(DroppedFilesTest, ADroppedMapOpensAsOpenMapDoesAndAFailureSaysTheSame)
{
    const QString map = writeBytes("areas.map", twoShapes);
    // Marks the shapes as changed, so that the cleared mark after the drop is the work of opening
    // the map.
    touchShapes();
    ASSERT_TRUE(probe().unsavedChanges());
    ASSERT_TRUE(dropOnPicture({fileUrl(map)}));
    EXPECT_EQ(probe().entries(), (std::vector<std::string>{"POLY p", "RECT r"}));
    EXPECT_EQ(form->obj->count(), 2);
    EXPECT_FALSE(probe().unsavedChanges());
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());

    // The file does not exist, yet the drop is taken, as its name is enough for that. The failure
    // shows up on opening, and the two shapes from the first map stay.
    ASSERT_TRUE(dropOnPicture({fileUrl(folder.filePath("gone.map"))}));
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Cannot open file " + folder.filePath("gone.map")}));
    EXPECT_EQ(shapeCount(), 2);
}

// A file manager sends a name that is no UTF-8 percent-encoded, byte for byte.
TEST_F(DroppedFilesTest, ANameThatIsNoUtf8IsOpenedByItsBytes)
{
    const std::string folderBytes = QFile::encodeName(folder.path()).toStdString();
    const std::string name = "caf\xE9.map";
    writeBytes("areas.map", twoShapes);
    // The map is written under a plain name and then renamed with byte strings, since the byte E9
    // on its own is not valid UTF-8 and would not survive in a QString.
    ASSERT_EQ(std::rename((folderBytes + "/areas.map").c_str(), (folderBytes + "/" + name).c_str()), 0);
    // The address is built from encoded bytes, so %E9 stands for that single byte.
    // QUrl::fromLocalFile() would start from a QString and could not carry it.
    const QUrl url = QUrl::fromEncoded(QByteArray("file://") + QFile::encodeName(folder.path()) + "/caf%E9.map");
    ASSERT_TRUE(dropOnPicture({url}));
    EXPECT_EQ(probe().entries(), (std::vector<std::string>{"POLY p", "RECT r"}));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
    ::unlink((folderBytes + "/" + name).c_str());
}

} // namespace
