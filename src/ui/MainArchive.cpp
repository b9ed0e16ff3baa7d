// The File menu's archive entries: checks, questions, messages and log lines around the quote
// store's archive operations.
#include "ui/MainArchive.h"

#include "quote/PrQuote.h"

namespace lumenta {

// Every log line goes through here, so a failing write becomes an error message instead of an
// exception escaping the menu.
void ArchiveMenu::log(const std::string& text, int kind) {
    try {
        log_.pWriteLog(session_.GlobalDealerId, text, kind);
    } catch (const std::exception& e) {
        // The work is done or refused either way; an unwritable log is told, not fatal.
        port_.error(e.what());
    }
}

bool ArchiveMenu::backupAll(const std::string& folder) {
    // The bulk lock check is used because a backup covers all quotes.
    if (q_.fIsRecordLockedMenuBUOps(identity_)) {
        port_.info(kMsgRecordEditedBulk);
        return false;
    }
    return backupTo(folder);
}

bool ArchiveMenu::mnBackupQuoteClick() {
    // The lock is checked before the folder dialog, so a refused backup never asks for a folder.
    if (q_.fIsRecordLockedMenuBUOps(identity_)) {
        port_.info(kMsgRecordEditedBulk);
        return false;
    }
    const auto folder = port_.chooseFolder(kCaptionBackupFolder, {});
    // A cancelled dialog returns false with no message and no log line.
    return folder && backupTo(*folder);
}

bool ArchiveMenu::backupTo(const std::string& folder) {
    // The busy state lasts for the whole scope, including the messages shown after the export.
    BusyScope busy(port_);
    try {
        q_.fExportAllQuoteFiles(folder);
    } catch (const std::exception& e) {
        // The failure is logged before it is shown; both use the same log kind, 11, as the success
        // line.
        log(std::string("Backup Failed * ") + e.what(), 11);
        port_.error(std::string("Backup was NOT successful!\r\r") + e.what());
        return false;
    }
    log("Backup SuccesSful * " + folder, 11);
    port_.info("Backup successful!\r\rQuotes were Backed Up to the following directory: \r" + folder);
    return true;
}

bool ArchiveMenu::exportQuote(int quoteNo, const std::string& folder) {
    // A missing quote is thrown here for the command-line path, while the menu entry returns false
    // silently.
    if (!q_.FindQuote(quoteNo)) throw DbError("Quote " + std::to_string(quoteNo) + " does not exist.");
    // Export checks the single-record lock, not the bulk one used by backup and restore.
    if (q_.fIsRecordLockedMenu(identity_)) {
        port_.info(kMsgRecordEditedMenu);
        return false;
    }
    return exportTo(quoteNo, folder);
}

bool ArchiveMenu::mnExportQuoteClick(int quoteNo) {
    if (!q_.FindQuote(quoteNo)) return false;  // no quote is current
    if (q_.fIsRecordLockedMenu(identity_)) {
        port_.info(kMsgRecordEditedMenu);
        return false;
    }
    const auto folder = port_.chooseFolder(kCaptionExportFolder, {});
    return folder && exportTo(quoteNo, *folder);
}

bool ArchiveMenu::exportTo(int quoteNo, const std::string& folder) {
    const std::string no = std::to_string(quoteNo);
    BusyScope busy(port_);
    try {
        q_.fExportCurrentQuoteFiles(folder, no);
    } catch (const std::exception& e) {
        log("Quote # " + no + " NOT exported * " + e.what(), 9);
        port_.error(std::string("Export was NOT successful!\r\r") + e.what());
        return false;
    }
    // Unlike backup, the message is shown before the log line is written.
    port_.info("Export successful!\r\rCurrent Quote was Exported to the following directory: \r" + folder);
    log("Quote # " + no + " exported to " + folder, 9);
    return true;
}

bool ArchiveMenu::confirmRestore(bool append) {
    // The user answers the question before the lock is checked, so a refusal can follow a "yes".
    if (!port_.confirm(append ? kMsgRestoreAppendConfirm : kMsgRestoreConfirm)) return false;
    if (q_.fIsRecordLockedMenuBUOps(identity_)) {
        port_.info(kMsgRecordEditedBulk);
        return false;
    }
    return true;
}

bool ArchiveMenu::restoreAll(const std::string& listFile, bool append) {
    return confirmRestore(append) && restoreFrom(listFile, append);
}

bool ArchiveMenu::mnRestoreQuotesClick(bool append) {
    if (!confirmRestore(append)) return false;
    const std::string title = session_.GlobalProgramTitle + " Restore Files";
    // The filter shows only files named Restore*.ADT under the program's title.
    const auto file = port_.chooseFile(title, {}, title + "|Restore*.ADT");
    return file && restoreFrom(*file, append);
}

bool ArchiveMenu::mnImportQuoteClick() {
    const std::string title = session_.GlobalProgramTitle + " Import Files";
    const auto file = port_.chooseFile(title, {}, title + "|Import*.ADT");
    return file && importQuote(*file);
}

bool ArchiveMenu::restoreFrom(const std::string& listFile, bool append) {
    BusyScope busy(port_);
    try {
        // The returned text lists the missing companion files; any entry stops the restore before
        // data changes, and this case is not logged.
        const std::string missing = q_.fFindAllFiles(listFile);
        if (!missing.empty()) {
            port_.info(kMsgRestoreMissing + missing);
            return false;
        }
        q_.pRestoreAllQuotes(listFile, append);
    } catch (const std::exception& e) {
        log(std::string("Restore Failed * ") + e.what(), 12);
        port_.error(std::string("Restore was NOT successful!\r\r") + e.what());
        return false;
    }
    // A successful restore only logs, whether it replaced or appended; no success message is
    // shown.
    log((append ? "Restore Append Successful * " : "Restore Overwrite Successful * ") + listFile, 12);
    return true;
}

bool ArchiveMenu::importQuote(const std::string& listFile) {
    BusyScope busy(port_);
    // r is declared outside the try so the result can still be read after it.
    TQuote::ImportResult r;
    try {
        const std::string missing = q_.fFindAllFiles(listFile);
        if (!missing.empty()) {
            port_.info(kMsgImportMissing + missing);
            return false;
        }
        // The session's dealer is set on the quote before the import reads the files.
        q_.pSetGlobalDealer(session_.GlobalDealerId);
        r = q_.fImportQuotes(listFile, session_.GlobalProgramType);
    } catch (const std::exception& e) {
        port_.error(std::string("Import was NOT successful!\r\r") + e.what());
        return false;
    }
    // A zero new quote number ends the import as false, with no message and no log line.
    if (!r.newQuoteNo) return false;
    const std::string n = std::to_string(r.newQuoteNo), q = std::to_string(r.setQuoteNo);
    // The log line names both numbers: the local quote created or overwritten, and the quote
    // number from the import set.
    log(r.overwritten ? "Quote # " + n + " overwritten by Import Quote # " + q
                      : "Quote # " + n + " created  from  Import Quote # " + q,
        10);
    return true;
}

}  // namespace lumenta
