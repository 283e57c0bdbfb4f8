/*
 * Drives the options from the settings file through the start-up to the display, and from the
 * Options dialog back to both. A test optionally writes the file, calls start(), works the dialog
 * through withOptions() and then compares the picture view, the scroll area and the stored texts.
 * Colours are compared as integers with red in the lowest byte, so 255 is red, 65280 is green and
 * 12632256 is the grey 192, 192, 192. Together the cases show that the display changes on OK alone
 * and that one bad stored value ends the reading.
 */
#include "app/options_dialog.h"
#include "app/settings_store.h"
#include "editor/picture_view.h"
#include "tests/support/file_events.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/colour_ref.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

class OptionsTest : public ProgramTest {
protected:
    // Has to run before start(), because the program takes its options from the file while
    // starting. It replaces the whole file, and the caller passes the lines that go under the
    // [General] heading.
    void storeValues(const QByteArray& general)
    {
        QDir().mkpath(folder.filePath("config/Zelvorn"));
        QFile file(folder.filePath("config/Zelvorn/Arvelle.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\n" + general);
    }

    // Reads through a store of its own, so the answer is what reached the disk and not what the
    // running program holds. Each call opens the file, which matters to a test that counts
    // openings.
    std::string stored(const char* name) { return SettingsStore(folder.filePath("config")).read(name); }

    // Opens the Options dialog with the Setup Options button and runs the steps inside it.
    void withOptions(const std::function<void(Tfoptions&)>& steps)
    {
        Tfoptions* dialog = windows->foptions.get();
        // The answer is set up before the click, since the click opens a modal dialog and comes
        // back only after the steps have closed it. The steps must therefore end with OK, reject()
        // or Escape.
        answerNextModal([dialog, steps](QWidget*) { steps(*dialog); },
                        [dialog](QWidget* modal) { return modal == dialog; });
        clickButton(form->SpeedButton2);
    }

    // Confirms a colour in the colour dialog that a click on the panel opens. It can be called
    // from within the steps of withOptions(), where the colour dialog opens on top of the Options
    // dialog. The panel changes at once, but the display waits for the OK of the Options dialog.
    void pickColour(ColourPanel* panel, QColor colour, QColor* offered = nullptr)
    {
        answerNextModal(
            [colour, offered](QWidget* modal) {
                auto* dialog = qobject_cast<QColorDialog*>(modal);
                // The opening colour has to be taken before setCurrentColor() overwrites it.
                if (offered)
                    *offered = dialog->currentColor();
                dialog->setCurrentColor(colour);
                dialog->accept();
            },
            [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; });
        QTest::mouseClick(panel, Qt::LeftButton);
    }

    QColor displayBackground() const { return form->sb->viewport()->palette().color(QPalette::Window); }
};

TEST_F(OptionsTest, AFirstRunCreatesTheKeyAndUsesTheDefaults)
{
    start();
    EXPECT_TRUE(QFileInfo(folder.filePath("config/Zelvorn")).isDir());
    // Reading makes the folder but not the file, so a user who changes no option gets no settings
    // file.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("config/Zelvorn/Arvelle.conf")));
    EXPECT_EQ(colourToRef(displayBackground()), 12632256);
    EXPECT_EQ(form->pic->penStyle(), Qt::DotLine);
    const DrawingOptions shown = shownOptions();
    EXPECT_FALSE(shown.transparent);
    EXPECT_EQ(colourToRef(shown.background), 12632256);
    EXPECT_EQ(colourToRef(shown.lineColour), 255);
    EXPECT_EQ(windows->foptions->ls->currentText(), "Dot");
}

TEST_F(OptionsTest, StoredTextsAreReadByTheirRules)
{
    // Each text meets a different rule: "yes" is not the exact "YES", "abc" falls back to the
    // default grey, 65280 is taken as it is, and 9 lies outside the style list, which leaves a
    // solid pen.
    storeValues("TRANSPARENT=yes\nBGCOLOR=abc\nLNCOLOR=65280\nLNSTYLE=9\n");
    start();
    EXPECT_FALSE(form->pic->transparent());
    EXPECT_EQ(colourToRef(displayBackground()), 12632256);
    EXPECT_EQ(colourToRef(form->pic->penColour()), 65280);
    EXPECT_EQ(form->pic->penStyle(), Qt::SolidLine);

    // The dialog is filled from the display: with no style chosen it shows the solid pen.
    QString shownStyle;
    withOptions([&](Tfoptions& options) {
        shownStyle = options.ls->currentText();
        options.reject();
    });
    EXPECT_EQ(shownStyle, "Solid");
}

// One stored file with a value of the wrong type, the message it must raise, and the transparency
// expected afterwards. That flag tells the cases apart: it is still false when the first value is
// bad, and already true when the second is.
struct BadValue {
    const char* name;
    QByteArray stored;
    const char* error;
    bool transparent;
    friend void PrintTo(const BadValue& c, std::ostream* out) { *out << c.name; }
};

class BadStoredValue : public OptionsTest, public testing::WithParamInterface<BadValue> {};

// The values before the bad one are read; the rest keep the values before any reading, which
// the next redraw shows.
TEST_P(BadStoredValue, StopsTheReadingThere)
{
    storeValues(GetParam().stored);
    start();
    // Exactly one message is expected, as the reading does not go on to the values behind the bad
    // one.
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({GetParam().error}));
    form->RedrawAreas(0, 0);
    EXPECT_EQ(form->pic->transparent(), GetParam().transparent);
    // This is the colour from before any reading, not the 12632256 that a missing or unreadable
    // text would give. The stored LNCOLOR=0 and LNSTYLE=1 are likewise not reached, so the pen
    // stays at 255 and solid.
    EXPECT_EQ(colourToRef(displayBackground()), 15965371);
    EXPECT_EQ(colourToRef(form->pic->penColour()), 255);
    EXPECT_EQ(form->pic->penStyle(), Qt::SolidLine);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadStoredValue,
    testing::Values(BadValue{"First", "TRANSPARENT=@ByteArray(YES)\nBGCOLOR=0\nLNCOLOR=0\nLNSTYLE=1\n",
                             "Invalid data type for 'TRANSPARENT'", false},
                    BadValue{"Second", "TRANSPARENT=YES\nBGCOLOR=@ByteArray(1)\nLNCOLOR=0\n",
                             "Invalid data type for 'BGCOLOR'", true}),
    [](const testing::TestParamInfo<BadValue>& info) { return info.param.name; });

// The defaults become stored texts here: the file did not exist before, and the preselected "Dot"
// is written as its list index, 2.
TEST_F(OptionsTest, OkWithoutAChangeWritesAllFourValues)
{
    start();
    withOptions([](Tfoptions& options) { QTest::mouseClick(options.BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(stored("TRANSPARENT"), "NO");
    EXPECT_EQ(stored("BGCOLOR"), "12632256");
    EXPECT_EQ(stored("LNCOLOR"), "255");
    EXPECT_EQ(stored("LNSTYLE"), "2");
}

// The start-up reads its four values with one opening of the store, and OK writes its four
// with one reading and one replacing.
TEST_F(OptionsTest, TheStoreIsReadOnceAtStartUpAndReplacedOnceOnOk)
{
    storeValues("TRANSPARENT=YES\nBGCOLOR=255\nLNCOLOR=65280\nLNSTYLE=4\n");
    // Watching starts after storeValues(), so the test's own writing of the file is not counted.
    FileEvents subkey(folder.filePath("config/Zelvorn").toStdString(), "Arvelle.conf");
    start();
    EXPECT_TRUE(form->pic->transparent());
    EXPECT_EQ(colourToRef(displayBackground()), 255);
    EXPECT_EQ(colourToRef(form->pic->penColour()), 65280);
    EXPECT_EQ(form->pic->penStyle(), Qt::DashDotDotLine);
    EXPECT_EQ(subkey.opens(), 1);
    EXPECT_EQ(subkey.replacements(), 0);

    withOptions([](Tfoptions& options) {
        options.ls->setCurrentIndex(1);
        QTest::mouseClick(options.BitBtn1, Qt::LeftButton);
    });
    // The counts run on from the start-up, so 2 means one further opening for OK. They are checked
    // before stored() is called, which opens the file itself.
    EXPECT_EQ(subkey.opens(), 2);
    EXPECT_EQ(subkey.replacements(), 1);
    EXPECT_EQ(stored("TRANSPARENT"), "YES");
    EXPECT_EQ(stored("BGCOLOR"), "255");
    EXPECT_EQ(stored("LNCOLOR"), "65280");
    EXPECT_EQ(stored("LNSTYLE"), "1");
}

TEST_F(OptionsTest, OkAppliesTheChangesAndKeepsThemForTheNextRun)
{
    start();
    withOptions([this](Tfoptions& options) {
        options.cbtrans->setChecked(true);
        pickColour(options.bg, QColor(10, 20, 30));
        options.ls->setCurrentIndex(4);
        QTest::mouseClick(options.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(colourToRef(displayBackground()), colourToRef(QColor(10, 20, 30)));
    EXPECT_TRUE(form->pic->transparent());
    EXPECT_EQ(form->pic->penStyle(), Qt::DashDotDotLine);
    EXPECT_EQ(stored("BGCOLOR"), std::to_string(colourToRef(QColor(10, 20, 30))));
    EXPECT_EQ(stored("TRANSPARENT"), "YES");
    EXPECT_EQ(stored("LNSTYLE"), "4");
}

// A picture's transparent pixels show the display's background colour, also after it changes;
// partly transparent ones are mixed with it.
TEST_F(OptionsTest, APicturesTransparentPixelsShowTheBackgroundColour)
{
    start();
    QImage seeThrough(3, 1, QImage::Format_ARGB32);
    seeThrough.setPixel(0, 0, qRgba(0, 0, 0, 0));
    seeThrough.setPixel(1, 0, qRgba(200, 10, 20, 255));
    // Blue with alpha 128 keeps 127/255 of the background. Over grey 192 that gives red 192 * 127
    // / 255, about 96, and blue 128 + 96 = 224; over 10, 20, 30 it gives 5, 10, 143. The tolerance
    // of 1 allows for rounding in the blend.
    seeThrough.setPixel(2, 0, qRgba(0, 0, 255, 128));
    loadImage(writePicture("see-through.png", seeThrough, "PNG"));
    const auto expectShown = [this](QRgb background, QRgb halfBlue) {
        EXPECT_EQ(displayPixel(0, 0), background);
        EXPECT_EQ(displayPixel(1, 0), qRgb(200, 10, 20));
        const QRgb mixed = displayPixel(2, 0);
        for (const auto& [shown, expected] : {std::pair{qRed(mixed), qRed(halfBlue)}, {qGreen(mixed), qGreen(halfBlue)},
                                              {qBlue(mixed), qBlue(halfBlue)}})
            EXPECT_NEAR(shown, expected, 1);
    };
    expectShown(qRgb(192, 192, 192), qRgb(96, 96, 224));

    withOptions([this](Tfoptions& options) {
        pickColour(options.bg, QColor(10, 20, 30));
        QTest::mouseClick(options.BitBtn1, Qt::LeftButton);
    });
    expectShown(qRgb(10, 20, 30), qRgb(5, 10, 143));
}

TEST_F(OptionsTest, CancelWritesNothingAndTheDisplayKeepsItsColours)
{
    start();
    withOptions([this](Tfoptions& options) {
        pickColour(options.bg, QColor(1, 2, 3));
        pickColour(options.lc, QColor(4, 5, 6));
        QTest::keyClick(&options, Qt::Key_Escape);
    });
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("config/Zelvorn/Arvelle.conf")));
    EXPECT_EQ(colourToRef(displayBackground()), 12632256);
    EXPECT_EQ(colourToRef(shownOptions().background), 12632256);
    // A redraw applies the current options to the display again, so it would bring out a cancelled
    // colour that had only been kept back.
    form->RedrawAreas(0, 0);
    EXPECT_EQ(colourToRef(displayBackground()), 12632256);
    EXPECT_EQ(colourToRef(form->pic->penColour()), 255);
}

// Both panels share the remembered colour: the first dialog opens on black although the panel
// shows grey, and the second opens on the colour just confirmed for the other panel.
TEST_F(OptionsTest, TheColourDialogOpensOnTheColourLastConfirmedInIt)
{
    start();
    QColor first;
    QColor second;
    withOptions([&](Tfoptions& options) {
        pickColour(options.bg, QColor(0, 128, 255), &first);
        pickColour(options.lc, QColor(9, 9, 9), &second);
        options.reject();
    });
    EXPECT_EQ(first, QColor(Qt::black));
    EXPECT_EQ(second, QColor(0, 128, 255));
}

TEST(OptionsLayoutTest, EachColourPanelStandsClearOfItsLabelInALoweredBevel)
{
    Tfoptions options;
    options.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
    for (const auto& [label, panel] : {std::pair{options.Label2, options.bg}, std::pair{options.Label3, options.lc}}) {
        SCOPED_TRACE(label->text().toStdString());
        // right() is the label's last pixel column, so a difference of 4 leaves three free
        // columns: a label ending at 49 and a panel starting at 53 have 50 to 52 between them.
        EXPECT_GE(panel->x() - label->geometry().right(), 4);
        EXPECT_LE(panel->geometry().right(), options.width() - 1);
        const QImage shown = panel->grab().toImage();
        const QColor fill = panel->colour();
        // Shadow at the top left, light at the bottom right, the colour inside.
        EXPECT_LT(qGray(shown.pixel(0, 0)), qGray(shown.pixel(shown.width() - 1, shown.height() - 1)));
        EXPECT_NE(shown.pixelColor(0, shown.height() / 2), fill);
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), fill);
    }
}

} // namespace
