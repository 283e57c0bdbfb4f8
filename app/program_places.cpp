/*
 * Chooses the folders, the help page and the addresses the program works with. ofThisBuild()
 * collects the standard locations, lets dataPlacesFor() choose between them and the program's own
 * folder, and then creates the banner folder. The application object must exist before that, since
 * Qt derives the program's folder and the standard locations from it.
 */
#include "app/program_places.h"

#include "app/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Both signs are needed: the help page lies beside the program, and this user may write there. The
// folder must come with its trailing "/", as the name is simply appended.
bool isFolderOfItsOwn(const QString& programFolder)
{
    return QFileInfo::exists(programFolder + helpPageName)
           && ::access(QFile::encodeName(programFolder).constData(), W_OK) == 0;
}

} // namespace

DataPlaces dataPlacesFor(const QString& programFolder, const QString& userBannerFolder,
                         const QString& installedHelpPage)
{
    if (isFolderOfItsOwn(programFolder))
        return {programFolder, programFolder + helpPageName};
    return {userBannerFolder, installedHelpPage.isEmpty() ? programFolder + helpPageName : installedHelpPage};
}

ProgramPlaces ProgramPlaces::ofThisBuild()
{
    const QString userBannerFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/";
    const DataPlaces data =
        dataPlacesFor(QCoreApplication::applicationDirPath() + "/", userBannerFolder,
                      QStandardPaths::locate(QStandardPaths::AppDataLocation, helpPageName));
    // The feed writes into the folder and cannot make it itself.
    QDir().mkpath(data.bannerFolder);
    return {data.bannerFolder, data.helpPage, ARVELLE_HOME_PAGE_URL, ARVELLE_BANNER_SERVER_BASE,
            SettingsStore::defaultConfigFolder(), "xdg-open"};
}
