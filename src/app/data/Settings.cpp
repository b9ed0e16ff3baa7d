/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key/value
 * pairs, where comment, blank and malformed lines are stored under an empty key so that save()
 * writes them back in place. Section and key lookups ignore case. A section header seen twice
 * merges into the existing section, and a repeated key keeps its first position but takes the last
 * value. Settings wraps one such file from the program folder and resolves each value from an
 * environment variable first, then the file, then the built-in defaults table. writeDefaults
 * builds a file from that same table, but only when the file is missing.
 */
#include "app/data/Settings.h"

#include <sys/stat.h>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "app/data/Value.h"
#include "core/FileUtil.h"
#include "core/Text.h"

namespace lumenta {

namespace {

// A comment or blank line is kept in its section under an empty key so a save keeps it.
bool isKeptLine(const std::pair<std::string, std::string>& e) { return e.first.empty(); }

// One row of the defaults table. A non-null note is written by writeDefaults as a "; " comment
// above its key. Rows of one section must be adjacent, because writeDefaults starts a new header
// whenever the section changes.
struct DefaultEntry {
    const char* section;
    const char* key;
    const char* value;
    const char* note;
};

// The values the program had built in. Hosts and the download account are deployment
// values without a default.
const DefaultEntry kDefaults[] = {
    {"Security", "TablePassword", "zelk", "password of the encrypted table files"},
    {"Transmit", "Password1", "mzrqa", "purchase-order FTP logins try these in order"},
    {"Transmit", "Password2", "TqwN7Lxh", nullptr},
    {"Transmit", "Password3", "w42k9rep", nullptr},
    {"Transmit", "Password4", "Ky5m3tuz", nullptr},
    {"Download", "Host", "", "FTP host of installers and older price versions"},
    {"Download", "Account", "", nullptr},
    {"Download", "Password", "8273Jorv", nullptr},
    {"Download", "SigningKey", "", "the maker's public key (hex): a downloaded program runs only when its signature verifies"},
    {"Web", "Server", "", "web server that publishes the version file, e.g. http://host"},
    {"Network", "ConnectTimeout", "15", "seconds: connecting and logging in to a server"},
    {"Network", "ResponseTimeout", "30", "seconds: waiting for one reply of a server"},
    {"Network", "LowSpeedTime", "30", "seconds: a transfer that moves nothing for this long fails"},
    {"Network", "CaFile", "", "certificates trusted for FTP over TLS; empty: the system's"},
    {"Store", "BusyTimeout", "10000", "milliseconds to wait for another workstation's lock before giving up"},
    {"Drives", "A", "", "mount points standing for the diskette drives"},
    {"Drives", "B", "", nullptr},
};

}  // namespace

// ---------------------------------------------------------------- IniFile

IniFile::IniFile(std::string path) { load(path); path_ = std::move(path); }

// Clears path and sections before reading, so a failed read leaves an empty object that still
// saves to the given path. Returns false only when readWholeFile yields nothing.
bool IniFile::load(const std::string& path) {
    path_ = path;
    sections_.clear();
    auto text = readWholeFile(path);
    if (!text) return false;
    Section* current = nullptr;
    std::size_t pos = 0;
    const std::string& t = *text;
    // A last line without a newline is still read, because end falls back to the text size. A
    // trailing newline adds no empty line, because pos then reaches the size and the loop stops.
    while (pos < t.size()) {
        std::size_t end = t.find('\n', pos);
        if (end == std::string::npos) end = t.size();
        std::string line = t.substr(pos, end - pos);
        pos = end + 1;
        // Drops the CR so CRLF files parse like LF files. save() writes only '\n', so such a file
        // comes back with LF endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = trim(line);
        // Headers are recognised on the trimmed line, so "  [ Web ]  " names the section "Web".
        if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
            std::string name = trim(trimmed.substr(1, trimmed.size() - 2));
            current = nullptr;
            for (auto& s : sections_)
                if (iequals(s.name, name)) current = &s;
            if (!current) {
                sections_.push_back({name, {}});
                // The pointer is taken after push_back because growing sections_ may move the
                // sections already stored.
                current = &sections_.back();
            }
            continue;
        }
        if (!current) {
            // Lines before the first section: keep them in an unnamed section.
            if (sections_.empty() || !sections_.front().name.empty()) sections_.insert(sections_.begin(), {"", {}});
            current = &sections_.front();
        }
        auto eq = line.find('=');
        // Blank lines, lines starting with ';' or '#', and lines without '=' are kept untrimmed as
        // raw text. For example, "  ; note" keeps its leading spaces when saved.
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || eq == std::string::npos) {
            current->entries.emplace_back(std::string(), line);
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        // A line such as "=x" has an empty key. It is kept as raw text, because an empty key
        // already marks kept lines.
        if (key.empty()) {
            current->entries.emplace_back(std::string(), line);
            continue;
        }
        // A duplicate key is never added a second time, so each key occurs at most once per
        // section.
        bool replaced = false;
        for (auto& e : current->entries)
            if (!isKeptLine(e) && iequals(e.first, key)) {
                e.second = value;  // the first occurrence keeps its place, the last value wins
                replaced = true;
            }
        if (!replaced) current->entries.emplace_back(key, value);
    }
    return true;
}

// Rebuilds the whole text: a header for each named section, kept lines verbatim, and entries as
// key=value with no spaces around '='.
void IniFile::save() const {
    if (path_.empty()) throw std::runtime_error("The settings file has no name.");
    std::string out;
    for (const auto& s : sections_) {
        if (!s.name.empty()) out += "[" + s.name + "]\n";
        for (const auto& e : s.entries) {
            if (isKeptLine(e))
                out += e.second + "\n";
            else
                out += e.first + "=" + e.second + "\n";
        }
    }
    // Keep the file private when it already was (it may hold passwords).
    mode_t mode = 0644;
    struct stat st{};
    // When the file does not exist yet, stat fails and 0644 is used. The mask keeps only the
    // permission bits of an existing file, so a 0600 file stays 0600.
    if (::stat(path_.c_str(), &st) == 0) mode = st.st_mode & 0777;
    writeFileAtomically(path_, out, mode);
}

// The new path replaces the old one, so later save() calls also write there.
void IniFile::saveAs(const std::string& path) {
    path_ = path;
    save();
}

// Returns nullopt for a missing section or key, which lets callers tell an absent key from one set
// to an empty value.
std::optional<std::string> IniFile::find(const std::string& section, const std::string& key) const {
    for (const auto& s : sections_) {
        if (!iequals(s.name, section)) continue;
        for (const auto& e : s.entries)
            if (!isKeptLine(e) && iequals(e.first, key)) return e.second;
    }
    return std::nullopt;
}

// def applies only when the key is absent, not when its value is empty.
std::string IniFile::read(const std::string& section, const std::string& key, const std::string& def) const {
    auto v = find(section, key);
    return v ? *v : def;
}

// An existing key is updated in place and keeps its position. A missing section is appended at the
// end of the file.
void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    if (key.empty()) throw std::invalid_argument("An INI key cannot be empty.");
    Section* sec = nullptr;
    for (auto& s : sections_)
        if (iequals(s.name, section)) sec = &s;
    if (!sec) {
        sections_.push_back({section, {}});
        sec = &sections_.back();
    }
    for (auto& e : sec->entries)
        if (!isKeptLine(e) && iequals(e.first, key)) {
            e.second = value;
            return;
        }
    // New keys go after the last real entry so trailing blank lines stay between sections.
    auto it = sec->entries.end();
    while (it != sec->entries.begin() && isKeptLine(*(it - 1)) && trim((it - 1)->second).empty()) --it;
    sec->entries.insert(it, {key, value});
}

// Removes only the first match, which is enough because load and write keep one entry per key.
// Kept lines can never be removed this way.
bool IniFile::remove(const std::string& section, const std::string& key) {
    for (auto& s : sections_) {
        if (!iequals(s.name, section)) continue;
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
            if (!isKeptLine(*it) && iequals(it->first, key)) {
                s.entries.erase(it);
                return true;
            }
    }
    return false;
}

// Returns key names as spelled in the file and in file order. An unknown section gives an empty
// list.
std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    for (const auto& s : sections_) {
        if (!iequals(s.name, section)) continue;
        for (const auto& e : s.entries)
            if (!isKeptLine(e)) out.push_back(e.first);
    }
    return out;
}

// The unnamed section holding lines before the first header is left out.
std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (const auto& s : sections_)
        if (!s.name.empty()) out.push_back(s.name);
    return out;
}

// ---------------------------------------------------------------- Settings

Settings::Settings(const std::string& programFolder) {
    // The result of load is ignored. A missing file leaves values to the environment and the
    // defaults, and the path is still set, so save() creates the file.
    ini_.load(programFolder + "/Lumenta.ini");
}

// Upper-cases letters and digits and turns every other character into '_'. For example,
// ("Network", "CaFile") gives the prefix followed by NETWORK_CAFILE.
std::string Settings::environmentName(const std::string& section, const std::string& key) {
    std::string name = "LUMENTA_";
    for (char c : section) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    name += '_';
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

std::string Settings::value(const std::string& section, const std::string& key) const {
    // A variable that is set but empty still wins, because only an unset variable falls through to
    // the file.
    if (const char* env = std::getenv(environmentName(section, key).c_str())) return env;
    if (auto v = ini_.find(section, key)) return *v;
    return defaultValue(section, key);
}

void Settings::set(const std::string& section, const std::string& key, const std::string& value) {
    ini_.write(section, key, value);
}

// Reads Password1 to Password4 through value(), so each slot can be overridden on its own. Blank
// slots are skipped and the order is kept.
std::vector<std::string> Settings::ftpPasswords() const {
    std::vector<std::string> out;
    for (int i = 1; i <= 4; ++i) {
        std::string v = value("Transmit", "Password" + std::to_string(i));
        if (!v.empty()) out.push_back(v);
    }
    return out;
}

int Settings::busyTimeoutMs() const {
    const std::string text = value("Store", "BusyTimeout");
    int ms = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The whole text must be digits. "10000 " fails the end check, an empty text fails from_chars,
    // "-5" fails the sign check and "7200000" exceeds one hour. Each of these falls back to 10000.
    if (ec != std::errc() || end != text.data() + text.size() || ms < 0 || ms > 3600000) return 10000;
    return ms;
}

// Matches section and key case-insensitively. A key not in the table gives an empty string.
std::string Settings::defaultValue(const std::string& section, const std::string& key) {
    for (const auto& d : kDefaults)
        if (iequals(d.section, section) && iequals(d.key, key)) return d.value;
    return {};
}

// Each section gets a blank line before its header. createFileIfMissing leaves an existing file
// untouched, so edited values are never reset.
void Settings::writeDefaults(const std::string& programFolder) {
    std::string out =
        "; Lumenta settings. Each value may be overridden by an environment variable\n"
        "; LUMENTA_<SECTION>_<KEY>, for example LUMENTA_SECURITY_TABLEPASSWORD.\n";
    std::string section;
    for (const auto& d : kDefaults) {
        if (section != d.section) {
            section = d.section;
            out += "\n[" + section + "]\n";
        }
        if (d.note) out += std::string("; ") + d.note + "\n";
        out += std::string(d.key) + "=" + d.value + "\n";
    }
    // Private: the file holds passwords.
    createFileIfMissing(programFolder + "/Lumenta.ini", out, 0600);
}

}  // namespace lumenta
