#include "app/settings_store.h"

#include "toolkit/app_error.h"
#include "toolkit/text_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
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
    const QString valueName = QString::fromStdString(upperCaseAscii(name));
    const QSettings subkey(subkeyFile(), QSettings::IniFormat);
    if (!subkey.contains(valueName))
        return {};
    const QVariant value = subkey.value(valueName);
    if (value.typeId() != QMetaType::QString)
        throw AppError("Invalid data type for '" + std::string(name) + "'");
    const std::string text = value.toString().toStdString();
    return text.substr(0, text.find('\0'));
}

void SettingsStore::write(std::string_view name, std::string_view text) const
{
    QDir().mkpath(keyFolder());
    QFile file(subkeyFile());
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        throw AppError(std::string("Failed to create key ") + subkeyName);
    file.close();
    QSettings subkey(subkeyFile(), QSettings::IniFormat);
    subkey.setValue(QString::fromStdString(upperCaseAscii(name)),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    subkey.sync();
    if (subkey.status() != QSettings::NoError)
        throw AppError("Failed to set data for '" + std::string(name) + "'");
}
