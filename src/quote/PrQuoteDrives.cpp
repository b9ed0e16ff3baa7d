// Moving the quote tables to a removable drive, with empty templates when it has none.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "quote/PrQuote.h"

namespace lumenta {

namespace fs = std::filesystem;

namespace {
const char* const kDriveTables[] = {"Dealer",    "QuoteHeaders", "QuoteRooms",   "QuoteParts",
                                    "QuoteMods", "QuoteAddOns",  "QuoteControl", "QuoteShipTo"};
const char* const kOnHardDrive =
    "The program will use the Quotes that\rare stored on the harddrive.";
}  // namespace

// Only drive letters A and B, in either case, are looked up, as keys of the "Drives" settings
// section, so "b:" reads key "B"; empty text or any other letter gives an empty directory.
std::string TQuote::driveDirectory(const Settings& settings, const std::string& drive) {
    if (drive.empty()) return {};
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    if (letter != 'A' && letter != 'B') return {};
    return settings.value("Drives", std::string(1, letter));
}

// An existing target is overwritten, and any failure is reported by returning false, never by
// throwing.
bool TQuote::FileCopy(const std::string& source, const std::string& target) {
    std::error_code ec;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool TQuote::fCreateQuoteFiles(const std::string& driveDir, const std::string& defaultAlias) {
    std::string d = engine_.aliasDirectory(defaultAlias);
    if (d.empty()) d = dir_;
    bool copied = false, failed = false;
    std::error_code ec;
    // Templates are never open, so their bytes can be copied.
    fs::path templates = fs::path(d) / "FloppyFiles";
    // A missing template folder sets ec and leaves the loop empty, so no template is copied.
    for (const auto& e : fs::directory_iterator(templates, ec)) {
        std::string name = e.path().filename().string();
        // Only regular files whose names begin with "Quote" are copied.
        if (name.rfind("Quote", 0) != 0 || !e.is_regular_file()) continue;
        if (FileCopy(e.path().string(), (fs::path(driveDir) / name).string())) copied = true;
        else failed = true;
    }
    // The dealer table is open: copy it through the engine.
    if (TableEngine::tableFileExists(dirOf("Dealer"), "Dealer")) {
        // A dealer table already on the drive counts as copied and is left as it is.
        if (TableEngine::tableFileExists(driveDir, "Dealer")) {
            copied = true;
        } else {
            try {
                ensureOpen("Dealer");
                engine_.copyTable("Dealer", driveDir, "Dealer", true);
                copied = true;
            } catch (const std::exception&) {
                failed = true;
            }
        }
    }
    // True only when at least one table was copied or found and no copy failed.
    return copied && !failed;
}

bool TQuote::fChangeDrives(const std::string& driveDir, const std::string& defaultAlias) {
    try {
        bool use = false;
        std::error_code ec;
        // A path that is empty, missing or not a directory can't be used, and the user is not
        // asked.
        if (driveDir.empty() || !fs::is_directory(driveDir, ec)) use = false;  // no medium mounted there
        else if (TableEngine::tableFileExists(driveDir, "QuoteHeaders")) use = true;
        else if (port_.confirm("Quotes do not exist on the selected drive,\rdo you want to create them?"))
            use = fCreateQuoteFiles(driveDir, defaultAlias);
        if (!use) {
            port_.info(std::string("Unable to use the Drive selected.\r\r") + kOnHardDrive);
            return false;
        }
        // Every table is closed before the directories change, so each one reopens from the drive.
        CloseAllTables();
        for (const char* t : kDriveTables) tableDirs_[t] = driveDir;
        if (OpenAllTables()) return true;
        port_.info(std::string("There is a problem with your diskette!\r\r") + kOnHardDrive);
        // Clearing tableDirs_ sends the tables back to their default directory, which is taken
        // again from the alias when it resolves; they are reopened, but the switch still reports
        // false.
        CloseAllTables();
        tableDirs_.clear();
        std::string d = engine_.aliasDirectory(defaultAlias);
        if (!d.empty()) dir_ = d;
        OpenAllTables();
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace lumenta
