#pragma once
// The purchase-order session: login over up to three hosts and the configured passwords, then
// rounds of uploading every order file until each one is confirmed by the server.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/FtpClient.h"

namespace lumenta {

// Texts added to the status dialog.
inline constexpr const char* kStatusAttemptConnect = "Attempting Connect to FTP Server.";
inline constexpr const char* kStatusUnableConnect = "Unable to Connect to FTP Server: ";
inline constexpr const char* kStatusLoggedIn = "Logged IN!!";
inline constexpr const char* kStatusSending = "Sending Order!  Please Wait . . .";
inline constexpr const char* kStatusAllSent = "100% of Files Sent. . .";
inline constexpr const char* kStatusFailed = "Purchase Order Transmit FAILED!!!";
inline constexpr const char* kStatusError = "Error: ";

struct FtpLogin {
    std::string host, user;
};

struct FtpSendSettings {
    std::vector<FtpLogin> logins;        // primary, second, third; empty hosts are skipped
    std::string port;                    // the dealer's port setting ("", a number, "999")
    std::vector<std::string> passwords;  // tried in order on every host
    NetOptions net;
    int rounds = 10;
};

class FtpSender {
public:
    using Line = std::function<void(const std::string&)>;
    // `status` receives the status dialog's lines, `log` the client-log lines of the upload.
    FtpSender(FtpSendSettings settings, Line status, Line log);
    ~FtpSender();

    // Every host in order with every password in order; the first login ends the search.
    bool fFTPConnectMultiple();
    bool fFTPConnect(const std::string& host, const std::string& user, const std::string& password);
    // Uploads the files of `folder` whose names end in ".AD" and one more character, by name,
    // until one round confirms `expected` of them; at most `rounds` rounds. `quoteNo` names
    // the quote in the log lines.
    bool fSendFiles(const std::string& folder, int expected, const std::string& quoteNo);
    void disconnect();
    bool connected() const;
    // The cancel flag of the options was set: no further login or round is started.
    bool cancelled() const { return settings_.net.cancel && settings_.net.cancel->load(); }
    const std::string& lastError() const { return error_; }
    // The files a round sends, in the order it sends them.
    static std::vector<std::string> orderFiles(const std::string& folder);

private:
    // One round: the number confirmed, or -1 after an error (error_ says which).
    int sendRound(const std::string& folder, const std::vector<std::string>& files);

    FtpSendSettings settings_;
    Line status_, log_;
    std::unique_ptr<FtpClient> client_;
    std::string host_, user_, password_;  // of the last login, for logging in again
    std::string error_;
};

}  // namespace lumenta
