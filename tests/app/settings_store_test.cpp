#include "app/settings_store.h"
#include "tests/support/error_of.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    QTemporaryDir folder;
    SettingsStore store{folder.path()};
};

TEST_F(SettingsStoreTest, TheFirstReadCreatesTheKeyButNotTheSubkey)
{
    EXPECT_EQ(store.read("BGCOLOR"), "");
    EXPECT_TRUE(QFileInfo(folder.filePath("Zelvorn")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Zelvorn/Arvelle.conf")));
}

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
    for (const std::string name : {"BGCOLOR", "LNCOLOR"})
        EXPECT_EQ(errorOf([&] { store.read(name); }), "Invalid data type for '" + name + "'");
}

TEST_F(SettingsStoreTest, AKeyThatCannotBeCreatedFailsTheWrite)
{
    SettingsStore unwritable("/proc/self");
    EXPECT_EQ(errorOf([&] { unwritable.write("BGCOLOR", "1"); }), "Failed to create key Arvelle");
}

} // namespace
