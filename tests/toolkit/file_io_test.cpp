#include "tests/support/error_of.h"
#include "toolkit/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class FileIoTest : public testing::Test {
protected:
    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
    QTemporaryDir folder;
};

TEST_F(FileIoTest, WritesAndReadsBackTheSameBytes)
{
    const std::string bytes("POLY a;!;<area>\r\n\0\xFF\r\n", 20);
    replaceFile(path("a.map"), bytes);
    EXPECT_EQ(readWholeFile(path("a.map")), bytes);
    replaceFile(path("a.map"), "");
    EXPECT_EQ(readWholeFile(path("a.map")), "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.map"}));
}

TEST_F(FileIoTest, KeepsThePermissionsOfTheFileItReplaces)
{
    replaceFile(path("a.map"), "old");
    ::chmod(path("a.map").c_str(), 0640);
    replaceFile(path("a.map"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path("a.map").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileIoTest, AFileThatCannotBeCreatedLeavesTheOldOneWhole)
{
    EXPECT_EQ(errorOf([&] { replaceFile(path("missing/a.map"), "x"); }), "Cannot create file " + path("missing/a.map"));
    EXPECT_EQ(errorOf([] { replaceFile("/proc/self/a.map", "x"); }), "Cannot create file /proc/self/a.map");
    replaceFile(path("a.map"), "old");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    EXPECT_EQ(errorOf([&] { replaceFile(path("folder"), "x"); }), "Cannot create file " + path("folder"));
    EXPECT_EQ(readWholeFile(path("a.map")), "old");
}

TEST_F(FileIoTest, AMissingFileOrAFolderCannotBeOpened)
{
    EXPECT_EQ(errorOf([&] { readWholeFile(path("none.map")); }), "Cannot open file " + path("none.map"));
    EXPECT_EQ(errorOf([&] { readWholeFile(folder.path().toStdString()); }), "Cannot open file " + folder.path().toStdString());
}

} // namespace
