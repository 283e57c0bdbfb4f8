/*
 * Takes the banner list apart into lines and fields, and checks a banner's name and whether its
 * picture is already in the folder.
 */
#include "banner/banner_list.h"

#include "toolkit/text_lines.h"
#include "toolkit/text_rules.h"

#include <sys/stat.h>

std::vector<std::string> readBannerList(std::string_view bytes)
{
    return readLines(bytes.substr(0, bytes.find('\0')));
}

BannerFields splitBannerLine(std::string_view line)
{
    BannerFields fields;
    // Positions count from 1, and 0 means not found. For "a.gif;u;d" p1 is 6, so the name is the
    // first 5 characters; rest is "u;d", p2 is 2, and "u" and "d" follow. A line without ";"
    // becomes the destination as a whole.
    const std::size_t p1 = pos(";", line);
    if (p1 != 0)
        fields.fileName = copyFrom(line, 1, p1 - 1);
    const std::string_view rest = p1 == 0 ? line : copyFrom(line, p1 + 1);
    const std::size_t p2 = pos(";", rest);
    if (p2 != 0)
        fields.downloadUrl = copyFrom(rest, 1, p2 - 1);
    fields.destinationUrl = p2 == 0 ? rest : copyFrom(rest, p2 + 1);
    return fields;
}

bool isUsableBannerName(std::string_view fileName)
{
    return !fileName.empty() && fileName.find_first_of("\\/:") == std::string_view::npos && fileName != "."
        && fileName != "..";
}

bool bannerFileExists(const std::string& folder, const std::string& fileName)
{
    struct stat info {};
    return ::stat((folder + fileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
