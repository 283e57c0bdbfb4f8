/*
 * Measures on rendered windows whether the texts can be read, once under a light and once under a
 * dark palette. The fixture swaps the application's palette around the base fixture's set-up and
 * tear-down. The test then passes four windows to expectReadable, which grabs each one as an
 * image, finds the widgets with text and works out the contrast from the pixels they cover.
 * Colours are thus judged as painted, not as the palette names them.
 */
#include "output/html_code_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double luminance(QRgb colour)
{
    // Turns a channel of 0 to 255 into linear light: 0 gives 0 and 255 gives 1. Dark values take
    // the straight branch, up to 10, since 10 / 255 is about 0.0392.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text on the screen: the commonest colour of its place is what lies behind
// it, and the pixel that differs most from that is the text's own colour at its fullest.
double shownContrast(const QImage& window, const QRect& place)
{
    std::map<QRgb, int> counts;
    // QRect's bottom and right are the last row and column inside, hence <=. Setting the alpha
    // bits makes pixels that differ only in alpha count as one colour.
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[window.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = 0;
    // The map runs in order of colour value and the comparison is strict, so on a tie the lowest
    // value becomes the background.
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    // 1 is the lowest ratio there is. A place painted in a single colour keeps it, so a text that
    // cannot be seen at all fails the 4.5 limit.
    double best = 1;
    for (const auto& entry : counts)
        best = std::max(best, contrast(background, entry.first));
    return best;
}

// Gives the text by which expectReadable decides whether to measure a widget; an empty result
// leaves the widget out. Labels that show a picture and widgets of other kinds end up empty.
QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* code = qobject_cast<QPlainTextEdit*>(widget))
        return code->toPlainText();
    // The first row stands for the whole list. In an empty model the index is invalid and its data
    // becomes an empty string, so the list is skipped.
    if (auto* list = qobject_cast<QListView*>(widget))
        return list->model()->index(0, 0).data().toString();
    // The word is only a marker that is not empty; the menu bar's pixels are what gets measured.
    if (qobject_cast<QMenuBar*>(widget))
        return "menu";
    return {};
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x31, 0x36, 0x3B), base(0x23, 0x26, 0x29), text(0xEF, 0xF0, 0xF1);
    // Without a colour group, setColor sets the role for active, inactive and disabled widgets
    // alike.
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                            QPalette::HighlightedText, QPalette::BrightText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    dark.setColor(QPalette::Link, QColor(0x1D, 0x99, 0xF3));
    dark.setColor(QPalette::Light, QColor(0x47, 0x4D, 0x54));
    dark.setColor(QPalette::Midlight, QColor(0x3C, 0x41, 0x47));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x28, 0x2C));
    dark.setColor(QPalette::Dark, QColor(0x1B, 0x1E, 0x20));
    dark.setColor(QPalette::Shadow, QColor(0x12, 0x14, 0x15));
    return dark;
}

struct Theme {
    const char* name;
    bool dark;
};

void PrintTo(const Theme& theme, std::ostream* out)
{
    *out << theme.name;
}

// ProgramTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContrastTest : public ProgramTest, public testing::WithParamInterface<Theme> {
protected:
    void SetUp() override
    {
        // The palette is saved and replaced before the base fixture sets itself up, so what that
        // builds starts out with the theme's colours.
        saved = QApplication::palette();
        QApplication::setPalette(GetParam().dark ? darkPalette() : QApplication::style()->standardPalette());
        ProgramTest::SetUp();
    }

    void TearDown() override
    {
        // The reverse order of SetUp: the base fixture is taken down before the old palette
        // returns for later tests.
        ProgramTest::TearDown();
        QApplication::setPalette(saved);
    }

    // Every text of the window that is shown and enabled reads at 4.5:1 at least.
    void expectReadable(QWidget* window)
    {
        window->show();
        // A fatal failure leaves only this helper, so the test still goes on to the next window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QImage shown = window->grab().toImage();
        int texts = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || !widget->isEnabled() || textOf(widget).isEmpty())
                continue;
            // Brings the widget's rectangle into window coordinates and cuts it to the image, so
            // that every pixel read exists. A widget wholly outside has nothing left and is
            // skipped.
            const QRect place = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).intersected(shown.rect());
            if (place.isEmpty())
                continue;
            ++texts;
            EXPECT_GE(shownContrast(shown, place), 4.5)
                << window->objectName().toStdString() << "/" << widget->objectName().toStdString() << " \""
                << textOf(widget).left(20).toStdString() << "\"";
        }
        // Fails when the loop skipped every widget, which would otherwise pass without measuring
        // anything.
        EXPECT_GT(texts, 0) << window->objectName().toStdString();
    }

    QPalette saved;
};

TEST_P(ContrastTest, EveryTextReadsAgainstWhatLiesBehindIt)
{
    start();
    loadWhitePicture();
    openShapes({{"RECT door", "<area shape=\"rect\" coords=\"10,10,40,60\" href=\"d.html\" target=\"\">"}});
    expectReadable(form);
    expectReadable(windows->foptions.get());
    expectReadable(windows->fabout.get());
    expectReadable(windows->fhtml.get());
}

INSTANTIATE_TEST_SUITE_P(Themes, ContrastTest, testing::Values(Theme{"Light", false}, Theme{"Dark", true}),
                         [](const testing::TestParamInfo<Theme>& info) { return std::string(info.param.name); });

} // namespace
