#pragma once
// The client log: one plain-text file per dealer ID under LogFiles/ of the start folder,
// newest entry first, lines ended by CR LF.

#include <string>

#include "core/Clock.h"

namespace lumenta {

class TCL {
public:
    // Remembers the current directory: the log lives in its LogFiles/ folder.
    explicit TCL(Clock& clock = Clock::system());
    TCL(std::string startDirectory, Clock& clock);

    // Writes one entry on top of the dealer's log. Throws std::system_error when the
    // folder or file cannot be written; the old log is then left as it was.
    void pWriteLog(const std::string& DealerId, const std::string& InMessage, int InType);
    // The 19-character heading of a kind; "" for an unknown kind.
    static std::string fGetHeadingType(int InType);

    std::string logDirectory() const { return startDirectory_ + "/LogFiles"; }
    std::string logFileName(const std::string& DealerId) const;
    std::string tempFileName(const std::string& DealerId) const;  // prefix of the work file

private:
    // Writes the new entry followed by the whole old log into a fresh work file.
    void pCopyLogNameToTempName(const std::string& logName, const std::string& entry, std::string& tempName);
    // Puts the work file in place of the log in one step.
    void pCopyTempNameToLogName(const std::string& tempName, const std::string& logName);

    std::string startDirectory_;
    Clock& clock_;
};

}  // namespace lumenta
