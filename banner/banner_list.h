#pragma once

#include <string>
#include <string_view>
#include <vector>

// The banner list: one banner per line, "name;download URL;destination URL". The feed writes
// it into the program's folder and the rotation reads it back from there.

inline constexpr const char* bannerListFileName = "bancfg.dat";

struct BannerFields {
    std::string fileName;
    std::string downloadUrl;
    std::string destinationUrl;
};

// Lines end at CR LF, a lone CR or a lone LF; a NUL byte ends the whole text.
std::vector<std::string> readBannerList(std::string_view bytes);

// Splits at the first two ";"; a missing separator leaves the leading fields empty, and
// everything after the second ";" belongs to the destination.
BannerFields splitBannerLine(std::string_view line);

// Only a plain file name may be downloaded or shown: it can name nothing outside the folder.
bool isUsableBannerName(std::string_view fileName);

// True for a regular file (or a link to one) of that name in the folder; a folder does not count.
bool bannerFileExists(const std::string& folder, const std::string& fileName);
