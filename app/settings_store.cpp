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

std::string SettingsStore::read(std::string_view name) const
{
    QDir().mkpath(keyFolder());
    if (!QFileInfo(subkeyFile()).isFile())
        return {};
    std::string file;
    try {
        file = readWholeFile(subkeyFile().toStdString());
    } catch (const AppError&) {
        return {};
    }
    IniValue value = iniValue(file, upperCaseAscii(name));
    if (value.kind == IniValue::Kind::OtherType)
        throw AppError("Invalid data type for '" + std::string(name) + "'");
    return value.text.substr(0, value.text.find('\0'));
}

void SettingsStore::write(std::string_view name, std::string_view text) const
{
    QDir().mkpath(keyFolder());
    const std::string path = subkeyFile().toStdString();
    const bool exists = QFileInfo::exists(subkeyFile());
    try {
        const std::string file = exists ? readWholeFile(path) : std::string();
        replaceFile(path, withIniText(file, upperCaseAscii(name), text), Links::Follow);
    } catch (const AppError&) {
        if (!exists)
            throw AppError(std::string("Failed to create key ") + subkeyName);
        throw AppError("Failed to set data for '" + std::string(name) + "'");
    }
}
