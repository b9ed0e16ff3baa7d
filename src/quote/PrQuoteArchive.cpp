// Writing archive sets: a backup of all quotes, the export of one quote, and the set writer a
// transmission uses too.
#include <filesystem>

#include "core/FileUtil.h"
#include "core/Money.h"
#include "core/NumberText.h"
#include "core/Utf8.h"
#include "quote/PrQuote.h"
#include "quote/QuoteArchiveSet.h"
#include "quote/QuoteStoreStructure.h"

namespace fs = std::filesystem;

namespace lumenta {

namespace {

// Captions shown on the progress meter while a set is written: the first for a backup of all
// quotes, the second for the export of one quote.
inline constexpr const char* kCaptionBackup = "Quote Backup...   Please Wait...";
inline constexpr const char* kCaptionExport = "Exporting Quote...   Please Wait...";

}  // namespace

// Writes one table of a set into InDirectory and lists it in the import list. It returns 1 when a
// file was written and 0 when there were no rows to copy, so the caller can count the tables
// actually written.
int TQuote::fCreateExpQuoteFiles(const std::string& InTableName, const std::string& InDirectory,
                                 const std::string& InQuoteNo, const std::string& InType,
                                 const std::string& InDID) {
    // The table name is cut at its first dot, so "QuoteParts.ADT" becomes "QuoteParts". With no
    // dot, find gives npos and the whole name is kept.
    const std::string base = InTableName.substr(0, InTableName.find('.'));
    const bool all = InType == "All";
    ensureOpen(base);
    const std::string name = archiveFileName(fGetCustomerNo(), all ? "All" : InQuoteNo, InDID, base);
    // The length is counted in UTF-8 characters, not bytes, against the width of the list's name
    // field.
    if (utf8Length(name) > kArchiveNameWidth)
        throw DbError("The file name " + name + " is longer than " + std::to_string(kArchiveNameWidth) +
                      " characters and cannot be listed.");
    Params params;
    if (!all) {
        // Only a single-quote export filters by number. A text that is not an integer throws
        // before anything is read or written.
        const auto n = parseInteger<std::int64_t>(InQuoteNo);
        if (!n) throw DbError("\"" + InQuoteNo + "\" is not a quote number.");
        params.push_back(Value(*n));
    }
    const std::string where = all ? std::string() : "QuoteNo = ?";
    const auto count =
        engine_.scalar("SELECT COUNT(*) FROM " + base + (where.empty() ? "" : " WHERE " + where), params)
            .toInt();
    // An empty table or quote writes no file and adds no entry, so the list never names a file
    // that was not made.
    if (count == 0) return 0;
    // The stem is the listed name without its last four characters, its extension.
    const std::string stem = name.substr(0, name.size() - 4);
    engine_.copyTableRows(base, where, params, InDirectory, stem, true, kQuoteStoreStructure);
    // The copy keeps the extension of the store's file; a set's tables are named ".ADT".
    const fs::path made = TableEngine::findTableFile(InDirectory, stem);
    const fs::path listed = fs::path(InDirectory) / name;
    // The file is renamed only when the copy chose a different extension than the listed one.
    if (made != listed) fs::rename(made, listed);
    // The size is read after the rename, from the file under the name that goes into the list.
    pAddFileToImportList(name, static_cast<std::int64_t>(fs::file_size(listed)));
    step("write " + base);
    return 1;
}

void TQuote::pCreateImportList(const std::string& InDirectory, const std::string& InName) {
    writeArchiveList(engine_, InDirectory, InName, importList_);
}

// A backup passes quote number 0, which becomes the text "0" and is ignored because the type is
// "All".
void TQuote::fExportAllQuoteFiles(const std::string& InDirectory) {
    writeArchiveSet(true, InDirectory, 0, {});
}

void TQuote::fExportCurrentQuoteFiles(const std::string& InDirectory, const std::string& InQuoteNo) {
    const auto n = parseInteger<int>(InQuoteNo);
    if (!n) throw DbError("\"" + InQuoteNo + "\" is not a quote number.");
    writeArchiveSet(false, InDirectory, *n, {});
}

// The hook, when set, runs after every meter update.
void TQuote::showMeter() {
    port_.progress(meterPercentage_, 100, meterCaption_);
    if (meterHook) meterHook();
}

void TQuote::writeArchiveSet(bool all, const std::string& directory, int quoteNo, const std::string& did) {
    const ArchiveKind kind = all ? ArchiveKind::Backup : ArchiveKind::SingleQuote;
    const auto& tables = archiveTables(kind);
    meterCaption_ = all ? kCaptionBackup : kCaptionExport;
    meterPercentage_ = 0;
    showMeter();
    if (!fs::is_directory(directory)) throw DbError("The folder " + directory + " does not exist.");
    // The import list is cleared before any table is written, so the list holds only this set's
    // files.
    pInitializeImportList();
    // All files are first written to a staging folder inside the target folder, so renames stay on
    // one file system.
    StagingFolder staging(directory, "set-");
    const std::string number = std::to_string(quoteNo);
    {
        // One state of every table: a workstation that changes quotes meanwhile waits.
        Transaction view = beginRead(tables);
        int done = 0;
        for (const auto& t : tables) {
            done += fCreateExpQuoteFiles(t + ".ADT", staging.path(), number, all ? "All" : "Single", did);
            // Only tables that yielded a file advance the meter. For example, 3 written of 8 gives
            // 37.5, which half-even rounding makes 38.
            meterPercentage_ =
                static_cast<int>(roundHalfEven(100.0 * done / static_cast<double>(tables.size())));
            showMeter();
        }
        view.commit();
    }
    const std::string listName = archiveListName(kind, number);
    pCreateImportList(staging.path(), listName);
    // The tables first, the list last: a list in the folder names files that are all there.
    for (const auto& [file, size] : importList_)
        fs::rename(fs::path(staging.path()) / file, fs::path(directory) / file);
    fs::rename(fs::path(staging.path()) / (listName + ".ADT"), fs::path(directory) / (listName + ".ADT"));
    // The folder is synced after the list's rename, so the finished set is made durable as a
    // whole.
    syncDirectory(directory);
    meterPercentage_ = 100;
    showMeter();
}

}  // namespace lumenta
