#pragma once
// The File menu's archive entries without a screen: backup, restore (replacing or appending),
// export and import of quotes, each with its record-lock check, questions, messages and
// client-log lines. The window asks for the folder or file first; the command line takes it
// from its arguments.

#include <string>

#include "app/data/ClientLog.h"
#include "core/Session.h"
#include "core/UserPort.h"

namespace lumenta {

class TQuote;

// Shown when a bulk operation is refused because another workstation edits a quote.
inline constexpr const char* kMsgRecordEditedBulk =
    "This operation can not be performed!!!\r\rA record is currently being edited by another user.\r\r"
    "NOTE!!!    If doing a \"Restore all quotes from...\rthen the quote being edited, needs to be Exported\r"
    "before the restore can be performed, else the\rQuote will be lost";
inline constexpr const char* kMsgRestoreConfirm =
    "You have chosen to Restore Quotes!!!!!\r\rThis process DESTROYS all of your quotes and replaces them\r"
    "with the Backup File that you choose in the next step.\r\rARE YOU SURE?";
inline constexpr const char* kMsgRestoreAppendConfirm =
    "You have chosen to Restore Quotes in the Append Mode!!!!!\r\rThis process APPENDS all of your quotes "
    "from "
    "the Backup File\rthat you choose in the next step.\r\rARE YOU SURE?";
inline constexpr const char* kMsgRestoreMissing =
    "All of the files that are needed for the Restore were not found?\r\rPlease make sure the following "
    "files "
    "are in the same directory \ras the RestoreAll file: \r";
inline constexpr const char* kMsgImportMissing =
    "All of the files that are needed for the Import were not found?\r\rPlease make sure the following files "
    "are in the same directory \ras the Import file: \r";

// Folder and file choices of the File menu.
inline constexpr const char* kCaptionBackupFolder = "Choose a location to Save/Backup the Quotes";
inline constexpr const char* kCaptionExportFolder = "Choose a location to Export the Current Quote";

class ArchiveMenu {
public:
    // `identity` is this workstation's record-lock identity.
    ArchiveMenu(TQuote& quote, Session& session, UserPort& port, TCL& clientLog, std::string identity)
        : q_(quote), session_(session), port_(port), log_(clientLog), identity_(std::move(identity)) {}

    // Each returns true when the work was done; a refusal or failure was shown (and logged
    // where the menu logs it) and changed nothing.
    bool backupAll(const std::string& folder);
    bool exportQuote(int quoteNo, const std::string& folder);
    // The confirmation first; `listFile` is the set's "RestoreAll" list.
    bool restoreAll(const std::string& listFile, bool append);
    // `listFile` is the set's "Import..." list.
    bool importQuote(const std::string& listFile);

    // The menu entries: the same, with the folder or file chosen through the port after the
    // checks that come first. False when refused, cancelled or failed.
    bool mnBackupQuoteClick();
    bool mnExportQuoteClick(int quoteNo);
    bool mnRestoreQuotesClick(bool append);
    bool mnImportQuoteClick();

private:
    bool confirmRestore(bool append);
    bool restoreFrom(const std::string& listFile, bool append);
    bool backupTo(const std::string& folder);
    bool exportTo(int quoteNo, const std::string& folder);
    void log(const std::string& text, int kind);
    TQuote& q_;
    Session& session_;
    UserPort& port_;
    TCL& log_;
    std::string identity_;
};

}  // namespace lumenta
