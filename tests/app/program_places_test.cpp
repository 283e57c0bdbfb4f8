/*
 * Checks where banners and the help page are looked for. A program folder that holds zvmap.htm is
 * taken as unpacked and keeps both; otherwise banners go to the user's folder and the installed
 * help page is used.
 */
#include "app/program_places.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ProgramPlacesTest, AFolderOfItsOwnKeepsTheBannersAndAnInstalledProgramUsesTheUsersFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("unpacked"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("bin"));
    QFile help(folder.filePath("unpacked/zvmap.htm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    const QString unpacked = folder.filePath("unpacked") + "/";
    const QString bin = folder.filePath("bin") + "/";
    const QString user = folder.filePath("cache") + "/";
    const QString installed = folder.filePath("share/zvmap.htm");

    // The last case has no installed page: the help path then points into the program folder,
    // though no such file is there. Folders end in a slash because file names are appended
    // directly.
    const struct {
        QString programFolder;
        QString installedHelp;
        DataPlaces expected;
    } cases[] = {
        {unpacked, installed, {unpacked, unpacked + "zvmap.htm"}},
        {bin, installed, {user, installed}},
        {bin, {}, {user, bin + "zvmap.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.programFolder + " " + c.installedHelp).toStdString());
        const DataPlaces places = dataPlacesFor(c.programFolder, user, c.installedHelp);
        EXPECT_EQ(places.bannerFolder, c.expected.bannerFolder);
        EXPECT_EQ(places.helpPage, c.expected.helpPage);
    }
}

} // namespace
