/*
 * Decides the logon and drive-prompt outcomes through the quote and the port. TdlgLogon
 * upper-cases both entries and asks the quote for a full match. On failure, partial matches decide
 * which entry was wrong and get cleared. OKBtnClick counts the failures and returns Terminate on
 * the third. TdlgDrivePrompt turns a drive letter into a folder through the supplied function and
 * accepts it only when statvfs succeeds on that folder.
 */
#include "ui/PrLogon.h"

#include <sys/statvfs.h>

#include "quote/PrQuote.h"

namespace lumenta {

namespace {
std::string upper(std::string s) {
    // Only ASCII letters change; other bytes pass through as they are.
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
}  // namespace

void TdlgLogon::FormShow() {
    failures_ = 0;
    userName_.clear();
    password_.clear();
}

bool TdlgLogon::fTryToGetGoodUser(const std::string& userName, const std::string& password) {
    userName_ = upper(userName);
    password_ = upper(password);
    // The typed password is kept here because password_ may be cleared at the first mismatch,
    // before the second partial lookup.
    const std::string typedPassword = password_;
    if (quote_.fGetAGoodUser(userName_, password_)) {
        dealerId_ = quote_.fGetDealerId();
        return true;
    }
    // Both checks can succeed, which shows both messages and clears both entries.
    if (quote_.fGetAPartialGoodUser(userName_, 1)) {
        port_.info(kMsgPasswordMismatch);
        password_.clear();
    }
    if (quote_.fGetAPartialGoodUser(typedPassword, 2)) {
        port_.info(kMsgUserNameMismatch);
        userName_.clear();
    }
    return false;
}

TdlgLogon::Result TdlgLogon::OKBtnClick(const std::string& userName, const std::string& password) {
    if (fTryToGetGoodUser(userName, password)) return Result::Accepted;
    ++failures_;
    // The callback is optional; the message and Terminate follow whether or not it is set.
    if (failures_ >= 3) {
        if (createDealerIdNoRegistry) createDealerIdNoRegistry();
        port_.info(kMsgLogonFailed3);
        return Result::Terminate;
    }
    return Result::TryAgain;
}

TdlgLogon::Result TdlgLogon::CancelBtnClick() {
    port_.info(kMsgProgramWillClose);
    return Result::Terminate;
}

std::string TdlgDrivePrompt::mountOf(DriveChoice choice) const {
    // The hard drive, or a prompt without a mapping function, gives an empty folder.
    if (choice == DriveChoice::HardDrive || !mountOf_) return {};
    return mountOf_(choice == DriveChoice::DriveA ? "A" : "B");
}

bool TdlgDrivePrompt::fDiskSize(const std::string& folder, unsigned long long& outBytes) {
    // An empty folder fails here, so an unconfigured floppy letter is rejected.
    if (folder.empty()) return false;
    struct statvfs st {};
    if (statvfs(folder.c_str(), &st) != 0) return false;
    // Total capacity is blocks × fragment size, e.g. 1440 × 1024 = 1,474,560 bytes;
    // fChoiceAccepted uses only the success of the query.
    outBytes = static_cast<unsigned long long>(st.f_blocks) * st.f_frsize;
    return true;
}

bool TdlgDrivePrompt::fChoiceAccepted(DriveChoice choice) {
    if (choice == DriveChoice::HardDrive) return true;
    unsigned long long bytes = 0;
    if (fDiskSize(mountOf(choice), bytes)) return true;
    port_.info(kMsgInvalidDrive);
    return false;
}

}  // namespace lumenta
