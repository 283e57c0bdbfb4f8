#include "tests/fuzz/fuzz_support.h"

#include "app/option_texts.h"
#include "app/settings_store.h"
#include "toolkit/app_error.h"
#include "toolkit/colour_ref.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// The input is the stored settings file; every drawing option is read from it as at start-up,
// with the program's application object in place (a stored value may name a Qt Gui type), then
// one is written, and must read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    startApplication<QGuiApplication>();
    static const QTemporaryDir folder;
    const SettingsStore store(folder.path());
    QDir().mkpath(folder.path() + "/Zelvorn");
    QFile file(folder.path() + "/Zelvorn/Arvelle.conf");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    try {
        transparentFromText(store.read("TRANSPARENT"));
        colourFromRef(colourFromText(store.read("BGCOLOR"), defaultBackground));
        colourFromRef(colourFromText(store.read("LNCOLOR"), defaultLineColour));
        lineStyleFromText(store.read("LNSTYLE"));
    } catch (const AppError&) {
    }
    const std::string written = "\"7\\\n";
    store.write("LNSTYLE", written);
    if (store.read("LNSTYLE") != written)
        __builtin_trap();
    return 0;
}
