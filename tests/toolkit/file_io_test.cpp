/*
 * Checks how files are read and replaced on a real file system. replaceFile must leave either the
 * old content or the new, keep the mode and links of an existing file, and leave no extra files
 * behind; readWholeFile accepts regular files only. Failures arrive as exceptions, which errorOf
 * turns into their message, or "no error" when nothing was thrown. Tests that kill the process or
 * need an ordinary user run in a child process, whose exit status carries the result.
 */
#include "tests/support/error_of.h"
#include "tests/support/file_size_limit.h"
#include "toolkit/file_io.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets the process's file mode mask for one test and gives the old one back after it.
class UmaskScope {
public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so other threads see it too.
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    // A copy would set the old mask back a second time, possibly too early.
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

// The umask as the kernel reports it: reading it with umask() would change it for a moment.
std::optional<mode_t> reportedUmask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // Not every kernel reports the line, so callers must cope with having no value.
    return std::nullopt;
}

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. stat follows
// links, so for a link this is the mode of its target.
mode_t modeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The same number before and after a save means that the file was written in place and not
// exchanged for a new one.
ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// Mode bits neither protect a file nor close a folder against root (as CI runs the tests), so
// there the body runs in a child process as the user nobody, who is given the folder.
template <typename Body>
void whereModeBitsBind(const QString& folder, Body body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t nobody = 65534;
    // The group is changed before the user, because after setuid the process may no longer change
    // its group. Checks that fail in the child are unknown to the parent, so they become exit code
    // 1, and a failed set-up becomes 2. _Exit skips destructors, which keeps the child from
    // removing the parent's temporary folder, but it also skips flushing, hence the fflush.
    // Variables changed in body are lost to the parent, so body must do its own checks.
    EXPECT_EXIT(
        {
            if (::chown(QFile::encodeName(folder).constData(), nobody, nobody) != 0 || ::setgid(nobody) != 0
                || ::setuid(nobody) != 0)
                std::_Exit(2);
            body();
            std::fflush(stdout);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

class FileIoTest : public testing::Test {
protected:
    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
    QStringList filesIn(const char* subfolder = ".") const
    {
        // Hidden files are listed as well, so that a leftover temporary file with a dot name is
        // noticed.
        return QDir(folder.filePath(subfolder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // googletest builds a new fixture object for each test, so each starts with an empty folder.
    QTemporaryDir folder;
};

TEST_F(FileIoTest, WritesAndReadsBackTheSameBytes)
{
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const std::string bytes("POLY a;!;<area>\r\n\0\xFF\r\n", 20);
    replaceFile(path("a.map"), bytes);
    EXPECT_EQ(readWholeFile(path("a.map")), bytes);
    replaceFile(path("a.map"), "");
    EXPECT_EQ(readWholeFile(path("a.map")), "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.map"}));
}

// 0640 differs from the 0644 that a new file gets under the common umask 022, so a mode that was
// not carried over shows up.
TEST_F(FileIoTest, KeepsThePermissionsOfTheFileItReplaces)
{
    replaceFile(path("a.map"), "old");
    ::chmod(path("a.map").c_str(), 0640);
    replaceFile(path("a.map"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path("a.map").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Covers a folder that does not exist, one that takes no new files, and a target that is itself a
// folder.
TEST_F(FileIoTest, AFileThatCannotBeCreatedLeavesTheOldOneWhole)
{
    EXPECT_EQ(errorOf([&] { replaceFile(path("missing/a.map"), "x"); }), "Cannot create file " + path("missing/a.map"));
    EXPECT_EQ(errorOf([] { replaceFile("/proc/self/a.map", "x"); }), "Cannot create file /proc/self/a.map");
    replaceFile(path("a.map"), "old");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    EXPECT_EQ(errorOf([&] { replaceFile(path("folder"), "x"); }), "Cannot create file " + path("folder"));
    EXPECT_EQ(readWholeFile(path("a.map")), "old");
}

// A program may be killed at any moment of a save: here the kernel kills it for a file grown
// past its limit, halfway through the new content.
TEST_F(FileIoTest, AProgramKilledWhileWritingLeavesTheOldFileAndNothingElse)
{
    replaceFile(path("a.map"), "old");
    const auto saveTooMuch = [&] {
        // The limit is 4096 bytes and the content 1 MiB, so the kernel stops the write with
        // SIGXFSZ. It is set in the child of EXPECT_EXIT and does not touch the test program.
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        replaceFile(path("a.map"), std::string(1 << 20, 'x'));
        // Reached only if the save was not killed; the normal exit then fails the expectation.
        std::_Exit(0);
    };
    EXPECT_EXIT(saveTooMuch(), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(readWholeFile(path("a.map")), "old");
    // A killed process cannot tidy up, so unfinished content must not have a name in the folder at
    // any time.
    EXPECT_EQ(filesIn(), QStringList({"a.map"}));
}

TEST_F(FileIoTest, OnlyARegularFileCanBeOpened)
{
    EXPECT_EQ(errorOf([&] { readWholeFile(path("none.map")); }), "Cannot open file " + path("none.map"));
    EXPECT_EQ(errorOf([&] { readWholeFile(folder.path().toStdString()); }), "Cannot open file " + folder.path().toStdString());
    // This device opens without trouble but never ends, so it has to be refused before reading.
    EXPECT_EQ(errorOf([] { readWholeFile("/dev/zero"); }), "Cannot open file /dev/zero");
    // A pipe with no writer would hold the open forever.
    ASSERT_EQ(::mkfifo(path("pipe.gif").c_str(), 0600), 0);
    EXPECT_EQ(errorOf([&] { readWholeFile(path("pipe.gif")); }), "Cannot open file " + path("pipe.gif"));
}

class NewFileMode : public FileIoTest, public testing::WithParamInterface<mode_t> {};

// A new file gets 0666 less the mask: 022 gives 0644, 077 gives 0600 and 002 gives 0664. The mask
// must be the same afterwards; where the kernel does not report it, that check passes by comparing
// the mask with itself.
TEST_P(NewFileMode, IsTheUsualOneUnderTheUmask)
{
    const mode_t mask = GetParam();
    const UmaskScope scope(mask);
    replaceFile(path("new.map"), "x");
    EXPECT_EQ(modeOf(path("new.map")), 0666 & ~mask);
    EXPECT_EQ(reportedUmask().value_or(mask), mask);
}

INSTANTIATE_TEST_SUITE_P(Masks, NewFileMode, testing::Values(mode_t{022}, mode_t{077}, mode_t{002}),
                         [](const testing::TestParamInfo<mode_t>& info) {
                             // Room for "Umask", three octal digits and the closing zero, as in
                             // "Umask022".
                             char name[16];
                             std::snprintf(name, sizeof name, "Umask%03o", static_cast<unsigned>(info.param));
                             return std::string(name);
                         });

TEST_F(FileIoTest, ALinkIsFollowedAndStaysALink)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("maps"));
    replaceFile(path("maps/real.map"), "old");
    ::chmod(path("maps/real.map").c_str(), 0640);
    ASSERT_EQ(::symlink("maps/real.map", path("link.map").c_str()), 0);
    // Link targets are relative to the folder of the link, so this one leads through link.map to
    // maps/real.map.
    ASSERT_EQ(::symlink("link.map", path("link-to-link.map").c_str()), 0);

    for (const char* name : {"link.map", "link-to-link.map"}) {
        SCOPED_TRACE(name);
        replaceFile(path(name), std::string("new through ") + name);
        EXPECT_EQ(readWholeFile(path("maps/real.map")), std::string("new through ") + name);
        EXPECT_EQ(modeOf(path("maps/real.map")), 0640u);
    }
    // lstat describes the link itself, where stat would describe the file behind it.
    struct stat link {};
    ASSERT_EQ(::lstat(path("link.map").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::lstat(path("link-to-link.map").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    // Neither the folder of the links nor that of the real file may keep a temporary file.
    EXPECT_EQ(filesIn(), QStringList({"link-to-link.map", "link.map"}));
    EXPECT_EQ(filesIn("maps"), QStringList({"real.map"}));
}

// The link dangles at first, so its target has to be worked out without a file to find at its end.
TEST_F(FileIoTest, ALinkToAFileNotYetThereCreatesItAndStaysALink)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("maps"));
    ASSERT_EQ(::symlink("maps/new.map", path("link.map").c_str()), 0);
    replaceFile(path("link.map"), "first");
    EXPECT_EQ(readWholeFile(path("maps/new.map")), "first");
    struct stat link {};
    ASSERT_EQ(::lstat(path("link.map").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

TEST_F(FileIoTest, AFileProtectedAgainstWritingIsRefusedAndStaysUnchanged)
{
    // The folder is writable, so a rename over the file would succeed despite its mode 0444; the
    // refusal has to come from looking at the file itself.
    whereModeBitsBind(folder.path(), [&] {
        replaceFile(path("kept.map"), "old");
        ::chmod(path("kept.map").c_str(), 0444);
        EXPECT_EQ(errorOf([&] { replaceFile(path("kept.map"), "new"); }), "Cannot create file " + path("kept.map"));
        EXPECT_EQ(readWholeFile(path("kept.map")), "old");
        EXPECT_EQ(modeOf(path("kept.map")), 0444u);
        EXPECT_EQ(filesIn(), QStringList({"kept.map"}));
    });
}

TEST_F(FileIoTest, AWritableFileInAClosedFolderIsWrittenInPlace)
{
    whereModeBitsBind(folder.path(), [&] {
        ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
        // Longer than the "new" written later, so a file that was overwritten but not cut to
        // length would show a remainder.
        replaceFile(path("shared/a.map"), "a longer old content");
        ::chmod(path("shared/a.map").c_str(), 0640);
        const ino_t inode = inodeOf(path("shared/a.map"));
        ::chmod(path("shared").c_str(), 0555);

        // Both results are kept and the folder is opened again before the checks, so that it can
        // be cleaned up whatever they find.
        const std::string written = errorOf([&] { replaceFile(path("shared/a.map"), "new"); });
        const std::string created = errorOf([&] { replaceFile(path("shared/b.map"), "new"); });
        ::chmod(path("shared").c_str(), 0755);

        EXPECT_EQ(written, "no error");
        EXPECT_EQ(readWholeFile(path("shared/a.map")), "new");
        EXPECT_EQ(inodeOf(path("shared/a.map")), inode);
        EXPECT_EQ(modeOf(path("shared/a.map")), 0640u);
        // A new file still needs the folder.
        EXPECT_EQ(created, "Cannot create file " + path("shared/b.map"));
        EXPECT_EQ(filesIn("shared"), QStringList({"a.map"}));
    });
}

// Writing in place overwrites the old content; on a disk too full for the new content the
// old one must stay whole.
TEST_F(FileIoTest, AWriteInPlaceThatFindsNoRoomLeavesTheFileAsItWas)
{
    whereModeBitsBind(folder.path(), [&] {
        ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
        replaceFile(path("shared/a.map"), "the old content");
        ::chmod(path("shared").c_str(), 0555);
        std::string error;
        {
            // The limit of 64 lies between the 15 bytes of the old content and the 4096 of the new
            // one. It ends with this block, before the file is read back.
            const FileSizeLimit full(64);
            error = errorOf([&] { replaceFile(path("shared/a.map"), std::string(4096, 'n')); });
        }
        ::chmod(path("shared").c_str(), 0755);
        EXPECT_EQ(error, "Stream write error");
        EXPECT_EQ(readWholeFile(path("shared/a.map")), "the old content");
    });
}

// The temporary file of a save is named after the file saved: it must fit beside a name as
// long as a file system allows.
TEST_F(FileIoTest, ANameAsLongAsAllowedIsSavedAndReplaced)
{
    // With the usual limit of 255 bytes for a name, the first length leaves room for 11 more bytes
    // and the second for none. The first save creates the file and the second replaces it, so both
    // ways are tried.
    for (const std::size_t length : {244u, 255u}) {
        const std::string file = folder.path().toStdString() + "/" + std::string(length - 4, 'n') + ".map";
        EXPECT_EQ(errorOf([&] { replaceFile(file, "first"); }), "no error") << length;
        EXPECT_EQ(errorOf([&] { replaceFile(file, "second"); }), "no error") << length;
        EXPECT_EQ(readWholeFile(file), "second");
    }
    EXPECT_EQ(filesIn().size(), 2);
}

// The banner feed writes its files on a thread of its own while the user may save a map.
TEST_F(FileIoTest, SavesOnTwoThreadsLeaveTheUmaskAloneAndGiveNewFilesTheUsualMode)
{
    // The mask is fixed so that the expected mode, 0666 less 022, is 0644 wherever the tests run.
    const UmaskScope scope(022);
    if (!reportedUmask())
        GTEST_SKIP() << "the kernel does not report the umask";
    constexpr int saves = 200;
    std::atomic<int> running{2};
    const auto saveMany = [&](const char* prefix, std::string* error) {
        *error = errorOf([&] {
            for (int i = 0; i < saves; ++i)
                replaceFile(path(prefix) + std::to_string(i), "bytes");
        });
        // Comes after errorOf has caught a failure, so the loop below ends even if a save went
        // wrong.
        --running;
    };
    std::string feedError;
    std::string saveError;
    std::thread feed(saveMany, "feed-", &feedError);
    std::thread save(saveMany, "map-", &saveError);
    int otherMasksSeen = 0;
    // Samples the mask for as long as either thread is saving. As the mask is shared by the
    // process, changing it even briefly in one thread could give the other's files a wrong mode.
    while (running > 0)
        otherMasksSeen += reportedUmask().value_or(022) != 022;
    feed.join();
    save.join();

    EXPECT_EQ(feedError, "no error");
    EXPECT_EQ(saveError, "no error");
    EXPECT_EQ(otherMasksSeen, 0) << "times the umask was seen changed";
    for (const QString& name : filesIn()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(folder.filePath(name).toStdString()), 0644u);
    }
    // The prefixes keep the names apart, so 400 files are expected; more would be leftovers.
    EXPECT_EQ(filesIn().size(), 2 * saves);
}

} // namespace
