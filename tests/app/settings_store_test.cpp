/*
 * Exercises the settings store on real files in a temporary folder, comparing both the texts it
 * returns and the exact bytes it leaves behind. Reads are lenient about a missing value, which
 * gives an empty text, but raise an error for one of another type. Writes change only the lines
 * they concern, and a batch must end in the same file as single writes. FileEvents counts openings
 * and replacements where the number of file accesses is part of the contract.
 */
#include "app/settings_store.h"
#include "tests/support/error_of.h"
#include "tests/support/file_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    void writeConf(const QByteArray& text)
    {
        QDir().mkpath(folder.filePath("Zelvorn"));
        QFile file(folder.filePath("Zelvorn/Arvelle.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A missing file gives the same empty result as an empty one.
    QByteArray conf() const
    {
        QFile file(folder.filePath("Zelvorn/Arvelle.conf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before the store, which is built from this folder's path.
    QTemporaryDir folder;
    SettingsStore store{folder.path()};
};

TEST_F(SettingsStoreTest, TheFirstReadCreatesTheKeyButNotTheSubkey)
{
    EXPECT_EQ(store.read("BGCOLOR"), "");
    EXPECT_TRUE(QFileInfo(folder.filePath("Zelvorn")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Zelvorn/Arvelle.conf")));
}

// Names are matched without regard to case, in writing and in reading. The comma and equals sign
// check that such a text comes back as one string and not as a list or a second pair.
TEST_F(SettingsStoreTest, WrittenTextsReadBackUnderUpperCaseNames)
{
    store.write("bgcolor", "12632256");
    store.write("LNSTYLE", "-1");
    store.write("TRANSPARENT", "a, b = c");
    EXPECT_EQ(store.read("BGCOLOR"), "12632256");
    EXPECT_EQ(store.read("lnstyle"), "-1");
    EXPECT_EQ(store.read("TRANSPARENT"), "a, b = c");
    EXPECT_EQ(store.read("LNCOLOR"), "");
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeIsAnError)
{
    writeConf("[General]\nBGCOLOR=@ByteArray(abc)\nLNCOLOR=@Rect(1 2 3 4)\nLNSTYLE=2\n");
    EXPECT_EQ(store.read("LNSTYLE"), "2");
    // The error belongs to the value being read: LNSTYLE from the same file was readable just
    // before.
    for (const std::string name : {"BGCOLOR", "LNCOLOR"})
        EXPECT_EQ(errorOf([&] { store.read(name); }), "Invalid data type for '" + name + "'");
}

TEST_F(SettingsStoreTest, ASerializedValueIsAnErrorWithoutBeingDecoded)
{
    // Its stream claims a list of a thousand million points: decoding it asks for gigabytes.
    const QByteArray hostile = "BGCOLOR=@Variant(\\0\\0\\0GIF89a\\0\\0\\x3)\n";
    writeConf("[General]\n" + hostile);
    EXPECT_EQ(errorOf([&] { store.read("BGCOLOR"); }), "Invalid data type for 'BGCOLOR'");
    store.write("LNSTYLE", "1");
    EXPECT_EQ(store.read("LNSTYLE"), "1");
    // The new line goes directly under the heading, and the unreadable line is carried over byte
    // for byte.
    EXPECT_EQ(conf(), "[General]\nLNSTYLE=1\n" + hostile);
}

TEST_F(SettingsStoreTest, AWriteKeepsTheRestOfTheFileAsItWas)
{
    writeConf("; my colours\r\n[Editor]\r\nHtmlFormat=5\r\n[General]\r\nBGCOLOR=1 ; grey\r\nLNCOLOR=2\r\n");
    store.write("BGCOLOR", "16777215");
    store.write("TRANSPARENT", "a, \"b\"");
    // A new value is inserted between the heading and its old line ending, so it starts after a
    // bare \n and takes over the \r\n. A replaced value takes the blanks up to the trailing
    // comment with it, while the comment, the other section and the order of lines stay.
    EXPECT_EQ(conf().toStdString(), "; my colours\r\n[Editor]\r\nHtmlFormat=5\r\n[General]\nTRANSPARENT=\"a, \\\"b\\\"\"\r\n"
                      "BGCOLOR=16777215; grey\r\nLNCOLOR=2\r\n");
    EXPECT_EQ(store.read("TRANSPARENT"), "a, \"b\"");
}

TEST_F(SettingsStoreTest, AWriteFollowsALinkToTheFile)
{
    writeConf("[General]\nBGCOLOR=1\n");
    const QString target = folder.filePath("dotfiles.conf");
    // The real file is moved out and a link left in its place. The write must update the linked
    // file and leave the link standing, where a plain replacement would turn the link into a file.
    ASSERT_TRUE(QFile::rename(folder.filePath("Zelvorn/Arvelle.conf"), target));
    ASSERT_TRUE(QFile::link(target, folder.filePath("Zelvorn/Arvelle.conf")));
    store.write("BGCOLOR", "2");
    EXPECT_TRUE(QFileInfo(folder.filePath("Zelvorn/Arvelle.conf")).isSymLink());
    EXPECT_EQ(store.read("BGCOLOR"), "2");
}

// A folder stands where the file should be. Reading treats that as nothing stored, but writing
// must report it, naming the value that was lost.
TEST_F(SettingsStoreTest, ASubkeyThatCannotBeReadOrReplacedFailsTheWrite)
{
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Zelvorn/Arvelle.conf")));
    EXPECT_EQ(errorOf([&] { store.write("BGCOLOR", "3"); }), "Failed to set data for 'BGCOLOR'");
    EXPECT_EQ(store.read("BGCOLOR"), "");
}

TEST_F(SettingsStoreTest, AKeyThatCannotBeCreatedFailsTheWrite)
{
    // No folder can be made under /proc/self, so the write fails one step earlier, and the message
    // names the key and not the value.
    SettingsStore unwritable("/proc/self");
    EXPECT_EQ(errorOf([&] { unwritable.write("BGCOLOR", "1"); }), "Failed to create key Arvelle");
}

// Values read together come from one opening of the subkey, each by the rules of a single read.
TEST_F(SettingsStoreTest, ValuesReadTogetherTakeOneOpening)
{
    // The quoted LNSTYLE holds a NUL after the 4, and a text ends at its first NUL, so "4" is
    // read.
    writeConf("[General]\nTRANSPARENT=YES\nBGCOLOR=@ByteArray(1)\nLNSTYLE=\"4\\0 and more\"\n");
    FileEvents subkey(folder.filePath("Zelvorn").toStdString(), "Arvelle.conf");
    const StoredSettings stored = store.readAll();
    EXPECT_EQ(stored.read("transparent"), "YES");
    // The bad value raises its error when it is asked for, not in readAll(), so the others stay
    // readable.
    EXPECT_EQ(errorOf([&] { stored.read("BGCOLOR"); }), "Invalid data type for 'BGCOLOR'");
    EXPECT_EQ(stored.read("LNCOLOR"), "");
    EXPECT_EQ(stored.read("LNSTYLE"), "4");
    EXPECT_EQ(subkey.opens(), 1);
}

// Values written together take one reading and one replacing of the subkey, and leave it as
// writing them one by one would.
TEST_F(SettingsStoreTest, ValuesWrittenTogetherTakeOneReadingAndOneReplacing)
{
    const QByteArray before = "; mine\n[General]\nLNCOLOR=1\n[Editor]\nHtmlFormat=svg\n";
    // The batch mixes the cases: a value to add, one to replace under a lower-case name, and one
    // in another section.
    const std::vector<Setting> values{{"TRANSPARENT", "NO"}, {"lncolor", "255"}, {"Editor/HtmlFormat", "html5"}};
    writeConf(before);
    FileEvents subkey(folder.filePath("Zelvorn").toStdString(), "Arvelle.conf");
    store.write(values);
    EXPECT_EQ(subkey.opens(), 1);
    EXPECT_EQ(subkey.replacements(), 1);

    QTemporaryDir oneByOne;
    QDir().mkpath(oneByOne.filePath("Zelvorn"));
    QFile file(oneByOne.filePath("Zelvorn/Arvelle.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    // Each value is written through a fresh store, so every write starts from the file that the
    // previous one left.
    for (const Setting& value : values)
        SettingsStore(oneByOne.path()).write(value.name, value.text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf(), file.readAll());
}

// One way for a store to fail: prepare sets the failure up inside the test's folder and returns
// the path to build the store on.
struct FailedBatch {
    const char* name;
    // Makes the store fail, and gives the store to write to.
    std::function<QString(const QTemporaryDir&)> prepare;
    std::string error;
    friend void PrintTo(const FailedBatch& c, std::ostream* out) { *out << c.name; }
};

class FailedBatchTest : public SettingsStoreTest, public testing::WithParamInterface<FailedBatch> {};

// A batch that cannot be stored fails as its first value would alone.
TEST_P(FailedBatchTest, FailsAsItsFirstValueWould)
{
    const SettingsStore failing(GetParam().prepare(folder));
    // The message must name LNSTYLE, the first of the two, or no value at all when the key itself
    // cannot be made.
    EXPECT_EQ(errorOf([&] { failing.write({{"LNSTYLE", "1"}, {"BGCOLOR", "2"}}); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FailedBatchTest,
    testing::Values(FailedBatch{"SubkeyIsAFolder",
                                [](const QTemporaryDir& folder) {
                                    QDir().mkpath(folder.filePath("Zelvorn/Arvelle.conf"));
                                    return folder.path();
                                },
                                "Failed to set data for 'LNSTYLE'"},
                    FailedBatch{"KeyCannotBeCreated", [](const QTemporaryDir&) { return QString("/proc/self"); },
                                "Failed to create key Arvelle"}),
    [](const testing::TestParamInfo<FailedBatch>& info) { return info.param.name; });

} // namespace
