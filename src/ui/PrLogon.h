#pragma once
// The logon dialog's rules: the entries must match exactly one user (case ignored); each
// failed attempt says what did not match and clears that entry; the third failure ends the
// program, as does Cancel.

#include <functional>
#include <string>

#include "core/UserPort.h"

namespace lumenta {

class TQuote;

class TdlgLogon {
public:
    enum class Result { Accepted, TryAgain, Terminate };

    TdlgLogon(TQuote& quote, UserPort& port) : quote_(quote), port_(port) {}
    UserPort& port() const { return port_; }

    // Registers a fresh dealer ID without writing it to the registry (before the program ends
    // on the third failure).
    std::function<void()> createDealerIdNoRegistry;

    // The dialog is shown: counter to 0, entries empty.
    void FormShow();
    // OK with the entries as typed.
    Result OKBtnClick(const std::string& userName, const std::string& password);
    // "Cancel": the program will close.
    Result CancelBtnClick();

    bool fTryToGetGoodUser(const std::string& userName, const std::string& password);
    std::string fGetDealerId() const { return dealerId_; }

    // What the dialog must show after the last attempt.
    const std::string& userName() const { return userName_; }
    const std::string& password() const { return password_; }
    int failures() const { return failures_; }

private:
    TQuote& quote_;
    UserPort& port_;
    std::string userName_;
    std::string password_;
    std::string dealerId_;
    int failures_ = 0;
};

inline constexpr const char* kMsgPasswordMismatch =
    "Password does not match User Name\rPlease contact your Administrator\rand click Cancel or Try Again";
inline constexpr const char* kMsgUserNameMismatch =
    "User Name does not match Password\rPlease contact your Administrator\rand click Cancel or Try Again";
inline constexpr const char* kMsgLogonFailed3 =
    "The logon has failed 3 times.\rThe program will terminate.\rPlease notify your Adminstrator";
inline constexpr const char* kMsgProgramWillClose = "Program will Close";

// The drive prompt: drive A: or B: is accepted only when its mount point answers a capacity
// query; "&HardDrive" keeps the store where it is.
enum class DriveChoice { DriveA, DriveB, HardDrive };

class TdlgDrivePrompt {
public:
    // `mountOf` gives the folder a drive letter stands for ("" when not configured).
    TdlgDrivePrompt(UserPort& port, std::function<std::string(const std::string&)> mountOf)
        : port_(port), mountOf_(std::move(mountOf)) {}
    UserPort& port() const { return port_; }
    // True when the prompt may close with this choice; otherwise the message was shown.
    bool fChoiceAccepted(DriveChoice choice);
    std::string mountOf(DriveChoice choice) const;
    // Capacity of the folder by statvfs; false when the query fails.
    static bool fDiskSize(const std::string& folder, unsigned long long& outBytes);

private:
    UserPort& port_;
    std::function<std::string(const std::string&)> mountOf_;
};

inline constexpr const char* kMsgInvalidDrive = "The Drive you selected is invalid.  Please, try again.";

}  // namespace lumenta
