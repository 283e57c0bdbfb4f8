#pragma once

#include <QString>

#include <string>
#include <string_view>

// The per-user settings store. The key "Zelvorn" is a folder in the user's configuration
// folder, its subkey "Arvelle" the file Arvelle.conf in that folder; each value is a plain
// string under an upper-case name. Every call opens and closes the store anew.
class SettingsStore {
public:
    // The configuration folder that holds the key; the user's own by default.
    explicit SettingsStore(QString configFolder = defaultConfigFolder());
    static QString defaultConfigFolder();

    // The stored text, or empty text when the subkey or the value does not exist. Creates the
    // key. A value of any type but a string fails with "Invalid data type for '<name>'".
    std::string read(std::string_view name) const;
    // Fails with "Failed to create key Arvelle" or "Failed to set data for '<name>'".
    void write(std::string_view name, std::string_view text) const;

private:
    QString keyFolder() const;
    QString subkeyFile() const;

    QString configFolder_;
};
