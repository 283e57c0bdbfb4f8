/*
 * Takes the window through its start and its end. FormCreate leaves the slower work to a timer,
 * whose handler sets up the banner, reads the stored options, draws and opens the start files. On
 * closing, closeQueryAllows decides first, and only then does FormClose remember the window's
 * place and end the banner.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_view.h"
#include "toolkit/handler.h"

#include <QCloseEvent>
#include <QTimer>

#include <memory>

namespace {
constexpr int smallestLowerPane = 60;
}

void TForm1::FormCreate()
{
    showSelection();
    Timer1->start();
}

void TForm1::Timer1Timer()
{
    // Stopped before anything else, so that a step below which lets events run cannot start this
    // handler again.
    Timer1->stop();
    d->bannerDest = places.homePageUrl;
    d->bannerFile = "zvban2.gif";
    timbanner->start();
    d->bannerList = std::make_unique<std::vector<std::string>>();
    StartBannerFeed();
    pic->resize(1, 1);
    readDrawingOptions();
    readPlacingSettings();
    RedrawAreas(0, 0);
    openStartFiles();
}

void TForm1::Splitter1CanResize(int& newSize, bool& accept)
{
    // Too small a height is raised, not refused: 45 becomes 60, while 200 stays as it is.
    if (newSize < smallestLowerPane)
        newSize = smallestLowerPane;
    accept = true;
}

void TForm1::Exit1Click()
{
    close();
}

bool TForm1::closeQueryAllows()
{
    bool canClose = true;
    bool asked = false;
    runHandler([&] {
        FormCloseQuery(canClose);
        asked = true;
    });
    // A close query ended by an error keeps the window open.
    return asked && canClose;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!closeQueryAllows()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::commitSessionData(bool mayAsk)
{
    // Without leave to ask, nothing is saved and nothing saved is touched.
    return !mayAsk || closeQueryAllows();
}

void TForm1::FormClose()
{
    rememberWindowPlace();
    timbanner->stop();
    d->bannerList.reset();
    stopBannerFeed();
}
