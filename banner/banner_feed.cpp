// thbanner, the banner feed thread (unit ubanner).
#include "banner/banner_feed.h"

#include "banner/banner_list.h"
#include "toolkit/file_io.h"
#include "toolkit/text_lines.h"

#include <system_error>
#include <thread>

bool BannerFeedRun::stopAndWait(std::chrono::milliseconds longest)
{
    stop();
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, longest, [this] { return finished_; });
}

void BannerFeedRun::finished()
{
    const std::lock_guard lock(mutex_);
    finished_ = true;
    done_.notify_all();
}

std::shared_ptr<BannerFeedRun> thbanner::start(thbanner feed)
{
    auto run = std::make_shared<BannerFeedRun>();
    feed.limits.stop = &run->stopRequested();
    try {
        std::thread([feed = std::move(feed), run] {
            feed.Execute();
            run->finished();
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread there is simply no download in this run.
        return nullptr;
    }
    return run;
}

void thbanner::Execute() const noexcept
{
    try {
        const std::vector<std::string> list =
            readBannerList(httpGet(serverBase + "/sbanners/getbanners.asp?src=" + sourceTag, limits));
        for (const std::string& line : list) {
            const BannerFields fields = splitBannerLine(line);
            if (!isUsableBannerName(fields.fileName) || bannerFileExists(folder, fields.fileName))
                continue;
            // Written whole or not at all, so the rotation never shows half a picture.
            std::string picture = httpGet(fields.downloadUrl, limits);
            if (stopped())
                return;
            replaceFile(folder + fields.fileName, picture, Links::Replace);
        }
        if (!stopped())
            replaceFile(folder + bannerListFileName, writeLinesCrLf(list), Links::Replace);
    } catch (...) {
        // Nothing is reported: the next run tries again.
    }
}
