/*
 * Checks the helpers that turn banner list text into usable entries: the bytes are cut into lines,
 * a line into three fields, a file name is judged, and the file is looked up on disk. The first
 * three run through tables of input and expected result, while the last needs real files and links
 * in a temporary folder. The tests share no state.
 */
#include "banner/banner_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// CR, LF and CRLF each end one line, so "a\r\n\r\nb" holds one empty line, not three. A line end
// at the very end adds no empty line, and text cut off by the end or by a NUL still counts as a
// line.
TEST(BannerListTest, ReadsLinesUpToTheFirstNul)
{
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a;u;d\r\nb;u;d\r\n", {"a;u;d", "b;u;d"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n", {"a", ""}},
        {"a\r\n\0b\r\n"s, {"a"}},
        {"a\0b"s, {"a"}},
        {"\0a\r\n"s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBannerList(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// With fewer than two separators the last piece is the destination, not the download address:
// "N;U" gives an empty downloadUrl and U as destinationUrl.
TEST(BannerListTest, SplitsAtTheFirstTwoSeparators)
{
    const struct {
        std::string line;
        std::string fileName, downloadUrl, destinationUrl;
    } cases[] = {
        {"N;U;D", "N", "U", "D"},
        {"N;U;D;E", "N", "U", "D;E"},
        {"N;U", "N", "", "U"},
        {"whole line", "", "", "whole line"},
        {"", "", "", ""},
        {";U;D", "", "U", "D"},
        {"N;;D", "N", "", "D"},
        {"N;U;", "N", "U", ""},
        {"N;", "N", "", ""},
        {";;", "", "", ""},
    };
    for (const auto& c : cases) {
        const BannerFields fields = splitBannerLine(c.line);
        EXPECT_EQ(fields.fileName, c.fileName) << c.line;
        EXPECT_EQ(fields.downloadUrl, c.downloadUrl) << c.line;
        EXPECT_EQ(fields.destinationUrl, c.destinationUrl) << c.line;
    }
}

TEST(BannerListTest, OnlyAPlainFileNameIsUsable)
{
    const struct {
        std::string name;
        bool usable;
    } cases[] = {
        {"ban1.gif", true}, {"...", true},        {".gif", true},      {"a b", true},
        {"", false},        {".", false},         {"..", false},       {"sub/a.gif", false},
        {"/", false},       {"../a.gif", false},  {"a\\b.gif", false}, {"..\\a.gif", false},
        {"c:a.gif", false}, {"http:", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isUsableBannerName(c.name), c.usable) << c.name;
}

TEST(BannerListTest, OnlyAFileCountsAsPresent)
{
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    // The folder is handed over with its closing slash, which QTemporaryDir::path() leaves out.
    const std::string folder = temporary.path().toStdString() + "/";
    QFile file(dir.filePath("a.gif"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(dir.mkdir("b.gif"));
    // Links are judged by what they lead to, so one target is a file and the other a folder.
    ASSERT_TRUE(QFile::link(dir.filePath("a.gif"), dir.filePath("link.gif")));
    ASSERT_TRUE(QFile::link(dir.filePath("b.gif"), dir.filePath("folderlink.gif")));

    EXPECT_TRUE(bannerFileExists(folder, "a.gif"));
    EXPECT_TRUE(bannerFileExists(folder, "link.gif"));
    EXPECT_FALSE(bannerFileExists(folder, "b.gif"));
    EXPECT_FALSE(bannerFileExists(folder, "folderlink.gif"));
    EXPECT_FALSE(bannerFileExists(folder, "missing.gif"));
}

} // namespace
