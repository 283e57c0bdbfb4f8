/*
 * Keeps named texts in one ini file below the configuration folder. A reading loads the whole file
 * into a StoredSettings, which looks values up in that copy and does not see later writes. A write
 * loads the file, changes all its values in memory and replaces the file once.
 */
#include "app/settings_store.h"

#include "toolkit/app_error.h"
#include "toolkit/file_io.h"
#include "toolkit/ini_text.h"
#include "toolkit/text_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr const char* subkeyName = "Arvelle";
}

std::string StoredSettings::read(std::string_view name) const
{
    // write() puts names through the same conversion, so a value is found whatever the case of the
    // name asked for.
    IniValue value = iniValue(file_, upperCaseAscii(name));
    if (value.kind == IniValue::Kind::OtherType)
        throw AppError("Invalid data type for '" + std::string(name) + "'");
    // The text ends at its first NUL; without one, find() gives npos and substr() keeps
    // everything.
    return value.text.substr(0, value.text.find('\0'));
}

SettingsStore::SettingsStore(QString configFolder) : configFolder_(std::move(configFolder)) {}

QString SettingsStore::defaultConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::keyFolder() const
{
    return configFolder_ + "/Zelvorn";
}

QString SettingsStore::subkeyFile() const
{
    return keyFolder() + "/" + subkeyName + ".conf";
}

StoredSettings SettingsStore::readAll() const
{
    // A subkey that is missing or cannot be read holds no values.
    QDir().mkpath(keyFolder());
    if (!QFileInfo(subkeyFile()).isFile())
        return StoredSettings(std::string());
    try {
        return StoredSettings(readWholeFile(subkeyFile().toStdString()));
    } catch (const AppError&) {
        return StoredSettings(std::string());
    }
}

std::string SettingsStore::read(std::string_view name) const
{
    return readAll().read(name);
}

void SettingsStore::write(const std::vector<Setting>& values) const
{
    // Leaving here keeps an empty list from creating the key, and lets the handler below rely on
    // values.front().
    if (values.empty())
        return;
    QDir().mkpath(keyFolder());
    const std::string path = subkeyFile().toStdString();
    // Noted before anything is written, as it decides both the starting text and which error is
    // reported. A file that exists but cannot be read makes the write fail, whereas readAll()
    // treats it as empty; starting from empty text here would drop the values already stored.
    const bool exists = QFileInfo::exists(subkeyFile());
    try {
        std::string file = exists ? readWholeFile(path) : std::string();
        for (const Setting& value : values)
            file = withIniText(file, upperCaseAscii(value.name), value.text);
        replaceFile(path, file, Links::Follow);
    } catch (const AppError&) {
        if (!exists)
            throw AppError(std::string("Failed to create key ") + subkeyName);
        throw AppError("Failed to set data for '" + values.front().name + "'");
    }
}

void SettingsStore::write(std::string_view name, std::string_view text) const
{
    write({{std::string(name), std::string(text)}});
}
