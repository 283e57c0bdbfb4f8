#include "app/program_places.h"

#include "app/settings_store.h"

#include <QCoreApplication>

ProgramPlaces ProgramPlaces::ofThisBuild()
{
    return {QCoreApplication::applicationDirPath() + "/", ARVELLE_HOME_PAGE_URL, ARVELLE_BANNER_SERVER_BASE,
            SettingsStore::defaultConfigFolder(), "xdg-open"};
}
