#include "editor/picture_view.h"
#include "tests/editor/pictures/metafile_writer.h"
#include "tests/support/gif_writer.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/isolated_child.h"
#include "toolkit/row_list.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <chrono>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A GIF of two frames: the first 3 x 2 and red, the second 5 x 4 and blue.
QByteArray twoFrameGif()
{
    return QByteArray::fromStdString(
        makeGif({5, 4, {{255, 0, 0}, {0, 0, 255}}, {plainFrame(3, 2, 0), plainFrame(5, 4, 1)}}));
}

QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A JPEG whose quantisation tables are taken out: its header reads, its data cannot be decoded.
QByteArray jpegWithoutQuantTables(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    QByteArray stripped = bytes.left(2);
    int at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const uchar marker = uchar(bytes[at + 1]);
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        if (marker == 0xDA)
            break;
        if (marker != 0xDB)
            stripped += bytes.mid(at, 2 + length);
        at += 2 + length;
    }
    return stripped + bytes.mid(at);
}

class ImageLoadingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }
};

TEST_F(ImageLoadingTest, ABitmapTypedIntoTheDialogLoadsAndEnablesTheTools)
{
    loadImage(writePicture("photo.small.bmp", filled(30, 20, qRgb(0, 0, 255)), "BMP"));
    ASSERT_TRUE(probe().imageCopy().has_value());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(30, 20));
    EXPECT_EQ(probe().imageCopy()->pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(form->pic->size(), QSize(30, 20));
    EXPECT_EQ(displayPixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(probe().imageFileName(), "photo.small.bmp");
    EXPECT_EQ(probe().imageName(), "photo.small");
    EXPECT_TRUE(form->btnone->isChecked());
    for (QToolButton* tool : {form->btnone, form->btpoly, form->btrec, form->btcir, form->btzoom, form->btmove})
        EXPECT_TRUE(tool->isEnabled()) << tool->objectName().toStdString();
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(ImageLoadingTest, JpegExtensionsLoadInAnyLetterCase)
{
    for (const char* name : {"a.JPG", "b.Jpg", "c.JPEG", "d.jpeg"}) {
        loadImage(writePicture(name, filled(16, 8, qRgb(0, 128, 0)), "JPG"));
        ASSERT_TRUE(probe().imageCopy().has_value());
        EXPECT_EQ(probe().imageCopy()->size(), QSize(16, 8)) << name;
        EXPECT_EQ(probe().imageName(), std::string(name).substr(0, 1));
    }
}

TEST_F(ImageLoadingTest, AnAnimatedGifGivesItsFirstFrameAtItsOwnSize)
{
    loadImage(writeBytes("anim.gif", twoFrameGif()));
    ASSERT_TRUE(probe().imageCopy().has_value());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(3, 2));
    EXPECT_EQ(probe().imageCopy()->pixel(0, 0), qRgb(255, 0, 0));
}

// A picture that takes long to read shows a box after half a second, and the window goes on
// painting; its Cancel leaves everything as it was before the load.
TEST_F(ImageLoadingTest, CancelWhileASlowPictureIsReadChangesNothing)
{
    loadImage(writePicture("first.bmp", filled(12, 10, qRgb(9, 9, 9)), "BMP"));
    clickButton(form->btzoom);
    const QString slow = writeBytes("slow.wmf", QByteArray::fromStdString(makeSlowWmf(64000)));
    QString told;
    cancelProgress(&told);
    const auto start = std::chrono::steady_clock::now();
    loadImage(slow);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500) * sanitizerSlowdown);
    EXPECT_EQ(told, "Loading the picture...");
    EXPECT_EQ(probe().imageName(), "first");
    EXPECT_TRUE(form->btzoom->isChecked());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(12, 10));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

// A pipe named like a picture has no writer: opening it to read would wait forever.
TEST_F(ImageLoadingTest, APipeNamedLikeAPictureIsNoPictureAndHoldsNothingUp)
{
    const QString pipe = folder.filePath("x.gif");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    loadImage(pipe);
    EXPECT_EQ(probe().imageName(), "x");
    ASSERT_TRUE(probe().imageCopy().has_value());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(17, 17));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(ImageLoadingTest, AFailedFirstLoadGivesAWhiteBitmapOfSeventeenPixels)
{
    loadImage(writeBytes("notes.gif", "these are notes, not a picture"));
    ASSERT_TRUE(probe().imageCopy().has_value());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(17, 17));
    EXPECT_EQ(probe().imageCopy()->pixel(8, 8), qRgb(255, 255, 255));
    EXPECT_TRUE(form->btpoly->isEnabled());
    EXPECT_EQ(probe().imageName(), "notes");
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(ImageLoadingTest, AFileThatIsNoPictureKeepsThePreviousPictureUnderTheNewName)
{
    loadImage(writePicture("first.bmp", filled(12, 10, qRgb(9, 9, 9)), "BMP"));
    loadImage(writeBytes("README", "no extension"));
    EXPECT_EQ(probe().imageName(), "README");
    EXPECT_EQ(probe().imageCopy()->size(), QSize(12, 10));
    EXPECT_EQ(probe().imageCopy()->pixel(1, 1), qRgb(9, 9, 9));
    loadImage(writeBytes("text.gif", "GIF? no."));
    EXPECT_EQ(probe().imageFileName(), "text.gif");
    EXPECT_EQ(probe().imageCopy()->pixel(1, 1), qRgb(9, 9, 9));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(ImageLoadingTest, ANameThatIsOnlyAnExtensionGivesAnEmptyName)
{
    loadImage(writeBytes(".gif", twoFrameGif()));
    EXPECT_EQ(probe().imageFileName(), ".gif");
    EXPECT_EQ(probe().imageName(), "");
    EXPECT_EQ(probe().imageCopy()->size(), QSize(3, 2));
    loadImage(writeBytes("dotted.", "x"));
    EXPECT_EQ(probe().imageName(), "dotted");
}

TEST_F(ImageLoadingTest, ACorruptJpegWithAGoodHeaderFailsWhenDrawnAndLeavesAWhiteBitmap)
{
    loadImage(writePicture("good.bmp", filled(8, 8, qRgb(1, 2, 3)), "BMP"));
    loadImage(writeBytes("broken.jpg", jpegWithoutQuantTables(filled(40, 24, qRgb(200, 0, 0)))));
    ASSERT_EQ(ErrorRecorder::messages().size(), 1);
    EXPECT_EQ(ErrorRecorder::messages().front(), "JPEG error #52");
    EXPECT_EQ(probe().imageCopy()->size(), QSize(40, 24));
    EXPECT_EQ(probe().imageCopy()->pixel(20, 12), qRgb(255, 255, 255));
    // The display still shows the picture from before, until the next redraw.
    EXPECT_EQ(form->pic->picture()->size(), QSize(8, 8));
}

TEST_F(ImageLoadingTest, CancellingTheDialogOnlyRedraws)
{
    loadImage(writePicture("keep.bmp", filled(10, 10, qRgb(0, 0, 0)), "BMP"));
    openShapes({{"RECT a", "<area shape=\"rect\" coords=\"1,1,5,5\" href=\"\" target=\"\">"}});
    clickButton(form->btzoom);
    loadImage({});
    EXPECT_EQ(probe().imageName(), "keep");
    EXPECT_TRUE(form->btzoom->isChecked());
    EXPECT_EQ(shapeCount(), 1);
}

TEST_F(ImageLoadingTest, LoadingPutsTheViewAndToolsBackToTheirPlainState)
{
    loadImage(writePicture("one.bmp", filled(40, 30, qRgb(0, 0, 0)), "BMP"));
    clickButton(form->btzoom);
    clickButton(form->btpoly);
    clickPicture(4, 4);
    clickPicture(10, 4);
    loadImage(writePicture("two.bmp", filled(20, 10, qRgb(0, 0, 0)), "BMP"));
    EXPECT_FALSE(form->btzoom->isChecked());
    EXPECT_EQ(form->pic->size(), QSize(20, 10));
    EXPECT_TRUE(form->btnone->isChecked());
    // The unfinished polygon is not finished by the load.
    EXPECT_EQ(shapeCount(), 0);
}

TEST_F(ImageLoadingTest, WithShapesTheQuestionDecidesWhetherTheyStay)
{
    const QString picture = writePicture("p.bmp", filled(10, 10, qRgb(0, 0, 0)), "BMP");
    loadImage(picture);
    openShapes({{"RECT a", "<area shape=\"rect\" coords=\"1,1,5,5\" href=\"\" target=\"\">"}});
    QString question;
    answerConfirm("no", &question);
    loadImage(picture);
    EXPECT_EQ(question, "Do you wish to clear the Area Map Shapes?");
    EXPECT_EQ(shapeCount(), 1);
    EXPECT_FALSE(probe().unsavedChanges());

    answerConfirm("yes");
    loadImage(picture);
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_TRUE(codeViewText().isEmpty());
    EXPECT_TRUE(probe().unsavedChanges());
}

// A small JPEG whose frame header claims 16000 x 16000 pixels: the header alone is read at
// load, so the first large allocation is the bitmap it is drawn into.
[[maybe_unused]] QByteArray hugeJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(8, 8, qRgb(255, 0, 0)).save(&buffer, "JPG");
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    for (const qsizetype at : {frame + 5, frame + 7}) {
        bytes[at] = char(0x3E);
        bytes[at + 1] = char(0x80);
    }
    // Comments make the file as long as the reader wants for a picture of that size.
    const QByteArray comment = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFF - 2, ' ');
    bytes.insert(2, comment.repeated(3));
    return bytes;
}

// A GIF whose one frame claims 16000 x 16000 pixels: its reader allocates the frame before
// it reads a line of it.
[[maybe_unused]] QByteArray hugeGif()
{
    const char screen[] = "GIF89a\x80\x3E\x80\x3E\x80\x00\x00"
                          "\x00\x00\x00\xFF\xFF\xFF"
                          ",\x00\x00\x00\x00\x80\x3E\x80\x3E\x00"
                          "\x02\x02\x44\x01\x00;";
    return QByteArray(screen, sizeof screen - 1);
}

// Runs the load with the address space capped at what is used now plus 512 MB.
template <typename Load>
void withLittleMemoryLeft(Load load)
{
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    QFile status("/proc/self/status");
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray text = status.readAll();
    const qsizetype vm = text.indexOf("VmSize:");
    ASSERT_GE(vm, 0);
    const long long usedKb = text.mid(vm + 7, text.indexOf('\n', vm) - vm - 7).trimmed().split(' ').front().toLongLong();
    rlimit limited = old;
    limited.rlim_cur = static_cast<rlim_t>(usedKb * 1024 + 512LL * 1024 * 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    load();
    ::setrlimit(RLIMIT_AS, &old);
}

// A header may declare a picture far larger than the memory left: the load says so, whether
// the reader or the bitmap runs out, and the picture and the shapes shown before stay.
TEST_F(ImageLoadingTest, APictureThereIsNoMemoryForLeavesThePreviousOne)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves address space that a memory limit would cut";
#else
    const struct {
        const char* name;
        QByteArray bytes;
    } pictures[] = {{"huge.jpg", hugeJpeg()}, {"huge.gif", hugeGif()}};

    loadImage(writePicture("small.bmp", filled(20, 10, qRgb(0, 0, 255)), "BMP"));
    openShapes({{"RECT a", "<area shape=\"rect\" coords=\"2,2,8,8\" href=\"u\" target=\"\">"}});
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        ErrorRecorder::messages().clear();
        const QString path = writeBytes(picture.name, picture.bytes);
        withLittleMemoryLeft([&] { loadImage(path); });

        EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Not enough memory for a picture of 16000 x 16000 pixels"}));
        ASSERT_TRUE(probe().imageCopy());
        EXPECT_EQ(probe().imageCopy()->size(), QSize(20, 10));
        EXPECT_EQ(shapeCount(), 1);
        EXPECT_EQ(displayPixel(15, 5), qRgb(0, 0, 255));
    }
#endif
}

} // namespace
