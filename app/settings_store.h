#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The values of the store as one reading found them.
class StoredSettings {
public:
    explicit StoredSettings(std::string file) : file_(std::move(file)) {}

    // The stored text, or empty text when the subkey or the value does not exist. A value of
    // any type but a string fails with "Invalid data type for '<name>'".
    std::string read(std::string_view name) const;

private:
    std::string file_;
};

// A value to store under its name.
struct Setting {
    std::string name;
    std::string text;
};

// The per-user settings store. The key "Zelvorn" is a folder in the user's configuration
// folder, its subkey "Arvelle" the file Arvelle.conf in that folder; each value is a plain
// string under an upper-case name. Every call opens and closes the store anew: values wanted
// together are read, or written, in one call.
class SettingsStore {
public:
    // The configuration folder that holds the key; the user's own by default.
    explicit SettingsStore(QString configFolder = defaultConfigFolder());
    static QString defaultConfigFolder();

    // Reads the subkey once, for any number of values. Creates the key.
    StoredSettings readAll() const;
    // One value, as readAll().read(name) gives it.
    std::string read(std::string_view name) const;

    // Sets the values in their order in one reading and one replacing of the subkey. When that
    // fails nothing is stored, and the failure is the first value's: "Failed to create key
    // Arvelle" when the subkey did not exist, else "Failed to set data for '<name>'".
    void write(const std::vector<Setting>& values) const;
    void write(std::string_view name, std::string_view text) const;

private:
    QString keyFolder() const;
    QString subkeyFile() const;

    QString configFolder_;
};
