/*
 * Drives the import of HTML image maps from the menu and checks the resulting shapes, messages,
 * questions, pixels and saved bytes. MapImportTest starts the program; its importPage() queues
 * answers for the file dialog and the boxes that follow, triggers the command and returns what the
 * user was told. Imports that end in an error or a cancel queue their own answers instead, as no
 * closing message comes. Two parameterised suites cover the offer to load the page's picture and
 * the limit on nesting.
 */
#include "app/options_dialog.h"
#include "editor/picture_loader.h"
#include "editor/picture_view.h"
#include "output/html_code_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/file_io.h"
#include "toolkit/isolated_child.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdio>

namespace {

// Fully opaque red, in the order alpha, red, green, blue. It matches the lines that
// drawWithSolidRedLines() sets up, so one pixel can prove that an outline is there.
constexpr QRgb red = 0xFFFF0000;

using Texts = std::vector<std::string>;

// What the user was told during an import: the questions asked and the closing message.
struct Told {
    QStringList questions;
    // The starting text tells a box that never came from one with an empty text.
    QString message = "no message";
};

// Answers every confirmation box with the answer, until the message box, which it reads and closes.
void answerImportBoxes(const char* answer, Told* told)
{
    // One queued answer serves one modal window, so the handler queues itself again after each
    // question and stops at the message box. The filter lets only these two kinds through, which
    // leaves the file dialog to its own handler. What told points to must outlive the command.
    answerNextModal(
        [answer, told](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                told->message = box->text();
                box->accept();
                return;
            }
            told->questions << modal->findChild<QLabel*>("question")->text();
            // Queued again before the click, because the click lets the import go on and the next
            // box may open at once.
            answerImportBoxes(answer, told);
            modal->findChild<QAbstractButton*>(answer)->click();
        },
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) || modal->objectName() == "confirmBox"; });
}

class MapImportTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it provides the program that start() runs.
        ProgramTest::SetUp();
        start();
        drawWithSolidRedLines();
    }

    // File/Import HTML Map with the dialog answered with the path; confirmation boxes are
    // answered with the button named.
    Told importPage(const QString& path, const char* answer = "no")
    {
        // The handlers write into this local while trigger() is running, so both are queued before
        // it and the result is complete when it returns.
        Told told;
        answerNextFileDialog([path](QFileDialog* dialog) { chooseFile(dialog, path); });
        answerImportBoxes(answer, &told);
        form->ImportHtmlMap1->trigger();
        return told;
    }

    void saveHtmlAs(const QString& path)
    {
        Tfhtml* dialog = windows->fhtml.get();
        // The handler runs once the code dialog is open. The file dialog that BitBtn1 opens needs
        // an answer of its own, queued inside the handler just before that click.
        answerNextModal(
            [dialog, path](QWidget*) {
                answerNextFileDialog([path](QFileDialog* save) { chooseFile(save, path); });
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
                QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        clickButton(form->SpeedButton4);
    }
};

TEST_F(MapImportTest, TheProgramsOwnHtmlComesBackByteForByte)
{
    loadWhitePicture();
    clickButton(form->btpoly);
    clickPicture(10, 10);
    clickPicture(50, 10);
    clickPicture(30, 40);
    // Properties are asked for when a shape is finished, so each answer is queued just before the
    // finishing step: another tool for a polygon, the second click for a rectangle, the release
    // for a circle.
    answerProperties({"roof", "http://x.test/a?b=1&c=2", "_blank"});
    clickButton(form->btnone);
    clickButton(form->btrec);
    clickPicture(60, 50);
    answerProperties({"door", "door.html", ""});
    // The second corner lies above and to the left of the first, so the rectangle is drawn
    // backwards.
    clickPicture(20, 10);
    clickButton(form->btcir);
    pressPicture(100, 100);
    movePicture(130, 110);
    answerProperties({"sun", "", "_top"});
    releasePicture(130, 110);
    clickButton(form->btpoly);
    // A polygon of a single point, with an apostrophe in its link and a blank in its target, to
    // try the quoting on the way out and back.
    clickPicture(5, 6);
    answerProperties({"dot", "d'o.html", "main frame"});
    clickButton(form->btnone);
    const Texts drawn = probe().lines();
    ASSERT_EQ(drawn.size(), 4u);

    const QString page = folder.filePath("plain.html");
    saveHtmlAs(page);
    // Clearing asks first. The list has to be empty so that what is compared below can come only
    // from the page.
    answerConfirm("yes");
    clickButton(form->SpeedButton6);
    ASSERT_EQ(shapeCount(), 0);

    const Told told = importPage(page);
    EXPECT_EQ(probe().lines(), drawn);
    // The names are made from the kind and a number that runs on across kinds; "roof" and the
    // other texts typed above do not appear in them.
    EXPECT_EQ(probe().entries(), (Texts{"POLY Polygon 1", "RECT Rectangle 2", "CIRC Circle 3", "POLY Polygon 4"}));
    EXPECT_EQ(told.message, "4 areas imported from map \"plain\"");
    EXPECT_TRUE(told.questions.isEmpty());
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(MapImportTest, ImportedAreasRedrawMoveAndSaveLikeDrawnOnes)
{
    loadWhitePicture();
    // Loose HTML on purpose: unquoted values, no shape, blanks between the coordinates and a
    // fraction. The area is taken as a rectangle, and 50.4 becomes 50.
    const QString page = writeBytes("menu.htm", "<IMG SRC=plain.bmp USEMAP=#menu><MAP NAME=menu>"
                                                "<AREA COORDS='10, 10, 50.4, 40' HREF=\"a.cgi?x=1&amp;y=2\" ALT=Home>");
    importPage(page);
    // The two points lie on the top edge and the right edge of the rectangle 10,10 to 50,40.
    EXPECT_EQ(displayPixel(30, 10), red);
    EXPECT_EQ(displayPixel(50, 25), red);

    // The row is selected first, so that the move applies to this shape.
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    pressPicture(20, 20);
    // The drag goes from 20,20 to 25,27, a shift of 5 and 7. The point 30,10 on the top edge
    // therefore shows up at 35,17.
    movePicture(25, 27);
    releasePicture(25, 27);
    EXPECT_EQ(displayPixel(35, 17), red);
    EXPECT_TRUE(probe().unsavedChanges());

    const QString map = folder.filePath("menu.map");
    saveMap(map);
    // Only the coordinates have moved, from 10,10,50,40 to 15,17,55,47. The entity in the link and
    // the unquoted ALT stay as the page wrote them, while the missing shape and target are
    // supplied.
    EXPECT_EQ(fileBytes(map), "RECT Home;!;<area shape=\"rect\" coords=\"15,17,55,47\" href=\"a.cgi?x=1&amp;y=2\" "
                              "target=\"\" ALT=Home>\r\n");
}

TEST_F(MapImportTest, AreasAreAppendedAsOpenMapPutsItsRecordsIn)
{
    openShapes({{"RECT old", "<area shape=\"rect\" coords=\"1,1,2,2\" href=\"\" target=\"\">"}});
    touchShapes();
    form->obj->setCurrentRow(0);
    // The default area has no outline of its own; it is skipped and counted in the message.
    const QString page = writeBytes("two.html", "<map name=m><area shape=circ coords=5,5,5><area shape=default>");
    const Told told = importPage(page);
    // Numbering counts the areas of this import, so the circle is number 1 although a shape was
    // there before.
    EXPECT_EQ(probe().entries(), (Texts{"RECT old", "CIRC Circle 1"}));
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"circ\" coords=\"5,5,5\" href=\"\" target=\"\">");
    EXPECT_EQ(form->obj->count(), 2);
    // Row 0 was selected before the import; appending drops the selection.
    EXPECT_EQ(probe().selectedShape(), -1);
    EXPECT_TRUE(probe().unsavedChanges());
    EXPECT_EQ(told.message, "1 area imported from map \"m\"; 1 skipped: 1 default area");

    // Into an opened map the import is a change like any other: no map file holds the
    // imported areas yet, and closing offers to save them.
    saveMap(folder.filePath("saved.map"));
    // The same page again adds its circle a second time, 2 + 1 = 3 shapes: equal areas are not
    // merged.
    importPage(page);
    EXPECT_EQ(shapeCount(), 3);
    EXPECT_TRUE(probe().unsavedChanges());
}

struct PictureCase {
    const char* name;
    const char* page;
    bool pictureLoadedBefore;
    const char* answer;
    // The question asked, or "" when none.
    const char* question;
    // True when the import itself loads logo.bmp, not when a picture was there already.
    bool loaded;
    friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }
};

class PageWithPicture : public MapImportTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(PageWithPicture, OffersThePictureBesideThePageWhenNoneIsLoaded)
{
    const PictureCase& c = GetParam();
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    writePicture("logo.bmp", logo, "BMP");
    if (c.pictureLoadedBefore)
        loadWhitePicture();
    const Told told = importPage(writeBytes("page.html", c.page), c.answer);
    // The first character decides: an empty text means that no question may have been asked.
    EXPECT_EQ(told.questions, *c.question ? QStringList({c.question}) : QStringList());
    // Three outcomes: the page's picture, the one loaded earlier, or none at all.
    EXPECT_EQ(probe().imageFileName(), c.loaded ? "logo.bmp" : c.pictureLoadedBefore ? "plain.bmp" : "");
    if (c.loaded) {
        EXPECT_EQ(form->pic->size(), QSize(30, 20));
        // A newly loaded picture starts with no tool chosen, and the drawing tools become usable.
        EXPECT_TRUE(form->btnone->isChecked());
        EXPECT_TRUE(form->btpoly->isEnabled());
    }
    // The area comes in whatever happens to the picture.
    EXPECT_EQ(shapeCount(), 1);
    EXPECT_EQ(told.message, "1 area imported from map \"m\"");
}

// The question needs three things: no picture loaded yet, a file of that name beside the page, and
// an image whose usemap names the map. The last three cases each take one away and still answer
// "yes", so a question asked by mistake would be recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageWithPicture,
    testing::Values(
        PictureCase{"Yes", "<img src='logo.bmp' usemap=#m><map name=m><area coords=1,1,9,9>", false, "yes",
                    "Load the picture \"logo.bmp\" that the page shows?", true},
        PictureCase{"No", "<img src='logo.bmp' usemap=#m><map name=m><area coords=1,1,9,9>", false, "no",
                    "Load the picture \"logo.bmp\" that the page shows?", false},
        PictureCase{"APictureIsLoaded", "<img src='logo.bmp' usemap=#m><map name=m><area coords=1,1,9,9>", true,
                    "yes", "", false},
        PictureCase{"NoSuchFile", "<img src='gone.bmp' usemap=#m><map name=m><area coords=1,1,9,9>", false, "yes",
                    "", false},
        PictureCase{"NoImageNamesTheMap", "<img src='logo.bmp'><map name=m><area coords=1,1,9,9>", false, "yes", "",
                    false}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(MapImportTest, APageWithoutAMapSaysSoAndChangesNothing)
{
    openShapes({{"RECT old", "<area shape=\"rect\" coords=\"1,1,2,2\" href=\"\" target=\"\">"}});
    touchShapes();
    // The only map stands inside an HTML comment and must not count.
    const Told told = importPage(writeBytes("words.html", "<p>No <b>map</b> here <!-- <map name=x><area> -->"));
    EXPECT_EQ(told.message, "\"words.html\" holds no image map with areas.");
    EXPECT_EQ(probe().entries(), Texts{"RECT old"});
    EXPECT_TRUE(probe().unsavedChanges());
}

TEST_F(MapImportTest, AFileThatCannotBeReadGivesTheErrorOfOpenMap)
{
    openShapes({{"RECT old", "<area shape=\"rect\" coords=\"1,1,2,2\" href=\"\" target=\"\">"}});
    // The file is never written, and the dialog still accepts its name. No message box follows, so
    // importPage() would leave a handler waiting.
    answerNextFileDialog([this](QFileDialog* dialog) { chooseFile(dialog, folder.filePath("gone.html")); });
    form->ImportHtmlMap1->trigger();
    ASSERT_EQ(ErrorRecorder::messages().size(), 1);
    EXPECT_EQ(ErrorRecorder::messages().front(), "Cannot open file " + folder.filePath("gone.html"));
    EXPECT_EQ(shapeCount(), 1);
}

// Qt shows such names with replacement characters; the page and its picture are still found
// by their bytes, and the texts of the page keep theirs.
TEST_F(MapImportTest, NamesThatAreNoUtf8AreFollowedByTheirBytes)
{
    const std::string folderBytes = QFile::encodeName(folder.path()).toStdString() + "/";
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString written = writePicture("picture.bmp", picture, "bmp");
    // The picture is written under a plain name and then renamed through the C function, which
    // takes raw bytes; a lone E9 byte is not valid UTF-8 and would not survive in a QString.
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), (folderBytes + "caf\xE9.bmp").c_str()), 0);
    // A hexadecimal escape runs on as long as hexadecimal digits follow. The dot ends it here; a
    // letter from a to f in its place would be taken into the escape.
    replaceFile(folderBytes + "p\xE9.html",
                "<img src=\"caf\xE9.bmp\" usemap=\"#m\"><map name=\"m\">"
                "<area shape=\"rect\" coords=\"1,1,5,5\" href=\"men\xFC.html\" alt=\"Men\xFC\"></map>");
    // The path handed to the dialog holds the decoded name, not the bytes on disk, so the import
    // has to find the real file from it.
    const Told told = importPage(folder.path() + "/" + QFile::decodeName("p\xE9.html"), "yes");
    EXPECT_EQ(probe().imageFileName(), "caf\xE9.bmp");
    ASSERT_TRUE(probe().imageCopy());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(12, 7));
    EXPECT_EQ(probe().entries(), Texts{"RECT Men\xFC"});
    EXPECT_EQ(probe().lines(),
              Texts{"<area shape=\"rect\" coords=\"1,1,5,5\" href=\"men\xFC.html\" target=\"\" alt=\"Men\xFC\">"});
    EXPECT_EQ(told.message, "1 area imported from map \"m\"");
}

const QByteArray smallMap = "<map name=\"m\"><area shape=\"rect\" coords=\"1,1,5,5\" href=\"a.html\"></map>";

// A page whose reading takes seconds though it nests no deeper than browsers go: 500 open
// elements, then a million end tags that match none, each of which makes the parser look
// through all that are open.
QByteArray slowPage()
{
    // About 500 times a million comparisons make the reading slow, while 500 open elements stay
    // below the limit of 512, so the page is not refused for its depth. The map comes last and is
    // reached only after all that work.
    return QByteArray("<span>").repeated(500) + QByteArray("</div>").repeated(1'000'000) + smallMap;
}

struct DepthCase {
    int depth;
    // The exact error for a page that is refused, or null for one that is imported.
    const char* message;
};

class PageDepthTest : public MapImportTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(PageDepthTest, APageNestedDeeperThanBrowsersGoIsRefusedAtOnce)
{
    const DepthCase& c = GetParam();
    openShapes({{"RECT kept", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">"}});
    const QString page = writeBytes("deep.html", QByteArray("<div>").repeated(c.depth) + smallMap);
    Told told;
    answerNextFileDialog([page](QFileDialog* dialog) { chooseFile(dialog, page); });
    // Only a successful import ends in a message box; after a refusal this handler would still be
    // waiting.
    if (!c.message)
        answerImportBoxes("no", &told);
    const auto start = std::chrono::steady_clock::now();
    form->ImportHtmlMap1->trigger();
    // The limit also holds for a million nested elements, so the refusal cannot wait until the
    // whole page has been built. The factor allows for slower sanitizer builds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2) * sanitizerSlowdown);
    if (c.message) {
        ASSERT_EQ(ErrorRecorder::messages().size(), 1);
        EXPECT_EQ(ErrorRecorder::messages().front(), c.message);
        EXPECT_EQ(probe().entries(), Texts{"RECT kept"});
    } else {
        EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
        EXPECT_EQ(told.message, "1 area imported from map \"m\"");
        EXPECT_EQ(probe().entries(), (Texts{"RECT kept", "RECT Rectangle 1"}));
    }
}

// 500 divisions with html, body and map make 503 open elements, below 512; 510 make 513, just
// above it. The million shows that the depth itself does not cost time or stack.
INSTANTIATE_TEST_SUITE_P(
    Depths, PageDepthTest,
    testing::Values(
        // html, body and the divisions: 503 open elements around the map's area at most.
        DepthCase{500, nullptr},
        DepthCase{510, "\"deep.html\" nests its elements more than 512 deep, deeper than a browser builds a page; it cannot be imported."},
        DepthCase{1'000'000, "\"deep.html\" nests its elements more than 512 deep, deeper than a browser builds a page; it cannot be imported."}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::to_string(info.param.depth) + "Deep"; });

TEST_F(MapImportTest, ALongReadingOffersCancelWhichChangesNothing)
{
    openShapes({{"RECT kept", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">"}});
    // Kept for comparison: a cancelled import must leave the Undo item as it was.
    const QString undo = form->Undo1->text();
    const QString page = writeBytes("slow.html", slowPage());
    QString told;
    answerNextFileDialog([page](QFileDialog* dialog) { chooseFile(dialog, page); });
    // Queued before the command, since the progress window appears while trigger() is still
    // running. It also records the text shown there.
    cancelProgress(&told);
    const auto start = std::chrono::steady_clock::now();
    form->ImportHtmlMap1->trigger();
    // Reading the whole page takes longer than this, so the limit is met only if the cancel really
    // cuts the reading short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500) * sanitizerSlowdown);
    EXPECT_EQ(told, "Importing the map...");
    EXPECT_EQ(probe().entries(), Texts{"RECT kept"});
    EXPECT_EQ(form->Undo1->text(), undo);
    // The progress window must be gone too, or it would keep blocking the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

} // namespace
