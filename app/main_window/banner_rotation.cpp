/*
 * Shows a randomly chosen banner from the banner folder at each tick and opens its address on a
 * click. The feed runs beside this and is started and stopped here; the rotation takes its list
 * from the folder's list file. A step that succeeds leaves the banner's name and destination in d,
 * from which bannerRedirectAddress builds the link for banClick.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/link_launcher.h"
#include "banner/banner_feed.h"
#include "banner/banner_list.h"
#include "banner/gif_animator.h"
#include "banner/url_escape.h"
#include "toolkit/byte_path.h"
#include "toolkit/file_io.h"
#include "toolkit/text_rules.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <random>

namespace {
constexpr int rotationInterval = 25000;
}

void TForm1::StartBannerFeed()
{
    bannerFeed = thbanner::start({bytePathOf(places.bannerFolder), bannerSourceTag, places.bannerServerBase, HttpLimits{}});
}

void TForm1::stopBannerFeed()
{
    // A stopped feed gives up every wait at once; the deadline only covers a write under way.
    if (bannerFeed)
        bannerFeed->stopAndWait(std::chrono::seconds(2));
}

void TForm1::timbannerTimer()
{
    // Stopped during the step and started again at its end, so the interval counts from the end of
    // the work. The first tick may use another interval; later ones use 25000 ms.
    timbanner->stop();
    if (timbanner->interval() != rotationInterval)
        timbanner->setInterval(rotationInterval);
    // The rotation never reports anything: the first failure ends this step quietly.
    try {
        const std::string folder = bytePathOf(places.bannerFolder);
        std::vector<std::string>& bannerList = *d->bannerList;
        // Read afresh at each step, so a changed list file takes effect at the next tick.
        bannerList = readBannerList(readWholeFile(folder + bannerListFileName));
        std::mt19937 random(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        const std::size_t count = bannerList.size();
        // With an empty list, count - 1 would wrap round to the largest size_t, so index 0 is used
        // without a draw.
        const std::size_t index =
            count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        const BannerFields banner = splitBannerLine(listAt(bannerList, index));
        // The name is checked before it is joined to the folder and looked up on disk.
        if (isUsableBannerName(banner.fileName) && bannerFileExists(folder, banner.fileName)) {
            ban->setAnimate(false);
            ban->setFrameIndex(0);
            ban->loadFromFile(folder + banner.fileName);
            ban->setAnimate(true);
            // Set only after the picture has loaded: if loading throws, a click still leads to the
            // previous banner.
            d->bannerFile = banner.fileName;
            d->bannerDest = banner.destinationUrl;
        }
    } catch (const std::exception&) {
    }
    // Also reached after a caught exception, so one bad step does not end the rotation.
    timbanner->start();
}

std::string TForm1::bannerRedirectAddress() const
{
    // Escaping keeps an "&" inside a name or destination from starting a new parameter.
    return places.bannerServerBase + "/sbanners/bredir.asp?source=" + bannerSourceTag
        + "&banner=" + UrlEscape(d->bannerFile) + "&dest=" + UrlEscape(d->bannerDest);
}

void TForm1::banClick()
{
    QApplication::beep();
    tZVlink::launch(places.linkOpener, bannerRedirectAddress());
}
