#pragma once
// INI files (Ads.ini, Lumenta.ini, dvk.ini, Proxy.ini, Version.ini) and the program settings.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumenta {

// Sections and keys ignore case; order of sections and keys is kept on save.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string path);  // reads the file when it exists
    bool load(const std::string& path);  // false when missing or unreadable
    void save() const;                   // writes atomically (temp file + rename)
    void saveAs(const std::string& path);
    const std::string& path() const { return path_; }

    std::string read(const std::string& section, const std::string& key, const std::string& def = {}) const;
    std::optional<std::string> find(const std::string& section, const std::string& key) const;
    void write(const std::string& section, const std::string& key, const std::string& value);
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;
    bool remove(const std::string& section, const std::string& key);  // true when it was there

private:
    struct Section { std::string name; std::vector<std::pair<std::string, std::string>> entries; };
    std::string path_;
    std::vector<Section> sections_;
};

// Lumenta.ini of the program folder: the built-in passwords and keys live here with their
// default values; an environment variable LUMENTA_<SECTION>_<KEY> overrides a value.
// Secrets are never logged or printed.
class Settings {
public:
    Settings() = default;
    explicit Settings(const std::string& programFolder);

    std::string value(const std::string& section, const std::string& key) const;  // with defaults
    void set(const std::string& section, const std::string& key, const std::string& value);
    std::string tablePassword() const { return value("Security", "TablePassword"); }
    // Transmission logins try these in order on every host.
    std::vector<std::string> ftpPasswords() const;
    std::string downloadPassword() const { return value("Download", "Password"); }
    std::string downloadAccount() const { return value("Download", "Account"); }
    std::string downloadHost() const { return value("Download", "Host"); }
    std::string webServer() const { return value("Web", "Server"); }
    // How long a table waits for another workstation's lock (milliseconds; the default when
    // the setting is not a whole number from 0 to one hour).
    int busyTimeoutMs() const;
    // Mount point standing for a diskette drive letter ("A" or "B"); "" when not configured.
    std::string driveMount(const std::string& letter) const { return value("Drives", letter); }
    // The environment variable that overrides a value: LUMENTA_<SECTION>_<KEY>, upper case.
    static std::string environmentName(const std::string& section, const std::string& key);
    const std::string& path() const { return ini_.path(); }
    void save() const { ini_.save(); }

    // Writes Lumenta.ini with every default when it does not exist yet.
    static void writeDefaults(const std::string& programFolder);
    static std::string defaultValue(const std::string& section, const std::string& key);

private:
    IniFile ini_;
};

}  // namespace lumenta
