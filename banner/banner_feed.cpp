// thbanner, the banner feed thread (unit ubanner).
#include "banner/banner_feed.h"

#include "banner/banner_list.h"
#include "toolkit/file_io.h"
#include "toolkit/text_lines.h"

#include <system_error>
#include <thread>

void thbanner::start(thbanner feed)
{
    try {
        std::thread([feed = std::move(feed)] { feed.Execute(); }).detach();
    } catch (const std::system_error&) {
        // Without a thread there is simply no download in this run.
    }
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
            replaceFile(folder + fields.fileName, httpGet(fields.downloadUrl, limits));
        }
        replaceFile(folder + bannerListFileName, writeLinesCrLf(list));
    } catch (...) {
        // Nothing is reported: the next run tries again.
    }
}
