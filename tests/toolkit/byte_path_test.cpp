/*
 * Turns paths as Qt shows them back into the bytes on the disk, and splits byte names into file
 * name and extension. The files are made with plain system calls and streams, since a QString
 * cannot carry bytes that are no UTF-8.
 */
#include "toolkit/byte_path.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt shows these names with replacement characters; the bytes on the disk are found again.
TEST(BytePathTest, FindsTheBytesOfNamesThatAreNoUtf8)
{
    QTemporaryDir dir;
    const std::string base = QFile::encodeName(dir.path()).toStdString() + "/";
    ASSERT_EQ(::mkdir((base + "d\xe9j\xe0").c_str(), 0755), 0);
    std::ofstream(base + "d\xe9j\xe0/c\xe9.map") << "x";
    std::ofstream(base + "plain.map") << "x";
    const QString shownFolder = dir.path() + "/" + QFile::decodeName("d\xe9j\xe0");

    const struct {
        QString chosen;
        std::string bytes;
    } cases[] = {
        {dir.path() + "/plain.map", base + "plain.map"},
        {shownFolder + "/" + QFile::decodeName("c\xe9.map"), base + "d\xe9j\xe0/c\xe9.map"},
        {shownFolder + "/", base + "d\xe9j\xe0/"},
        {shownFolder + "/new.map", base + "d\xe9j\xe0/new.map"},
        {dir.path() + "/new \u00e9.map", base + "new \xc3\xa9.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        EXPECT_EQ(bytePathOf(c.chosen), c.bytes);
    }
    // Qt cannot remove what it cannot name.
    ::unlink((base + "d\xe9j\xe0/c\xe9.map").c_str());
    ::rmdir((base + "d\xe9j\xe0").c_str());
}

// Only the last dot counts, even when it comes first: ".gif" is all extension and leaves an empty
// name.
TEST(BytePathTest, SplitsNamesAsBytes)
{
    EXPECT_EQ(fileNameOf("/pics/c\xe9.b.gif"), "c\xe9.b.gif");
    EXPECT_EQ(fileNameOf("c\xe9.gif"), "c\xe9.gif");
    EXPECT_EQ(withoutExtension("c\xe9.b.gif"), "c\xe9.b");
    EXPECT_EQ(withoutExtension(".gif"), "");
    EXPECT_EQ(withoutExtension("noextension"), "noextension");
}

} // namespace
