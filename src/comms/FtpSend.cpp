/*
 * FtpSender owns at most one FtpClient and drives a purchase-order upload through it.
 * fFTPConnectMultiple tries each configured host with each password, and fFTPConnect keeps the
 * login it last tried so later rounds can log in again. fSendFiles repeats rounds of uploading the
 * folder's order files until one round has the expected number confirmed. The status and log
 * callbacks receive the dialog and log lines as it goes, and error_ keeps the last failure for
 * lastError. A round that hits an error discards the client, so the next round starts with a fresh
 * login.
 */
#include "comms/FtpSend.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace lumenta {

namespace fs = std::filesystem;

FtpSender::FtpSender(FtpSendSettings settings, Line status, Line log)
    : settings_(std::move(settings)), status_(std::move(status)), log_(std::move(log)) {}

FtpSender::~FtpSender() {
    disconnect();
}

bool FtpSender::connected() const {
    // False when there is no client, such as after a rejected endpoint or after a round's error
    // reset it.
    return client_ && client_->connected();
}

void FtpSender::disconnect() {
    // quit keeps the client object; the next fFTPConnect replaces it.
    if (client_) client_->quit();
}

// The login is stored before it is tried, so a failed attempt replaces the one kept for
// reconnecting.
bool FtpSender::fFTPConnect(const std::string& host, const std::string& user, const std::string& password) {
    disconnect();
    host_ = host;
    user_ = user;
    password_ = password;
    status_(kStatusAttemptConnect);
    try {
        client_ =
            std::make_unique<FtpClient>(ftpEndpoint(host, settings_.port), user, password, settings_.net);
    } catch (const std::invalid_argument& e) {
        client_.reset();
        error_ = e.what();
        status_(kStatusUnableConnect + error_);
        return false;
    }
    if (!client_->login()) {
        error_ = client_->lastError();
        status_(kStatusUnableConnect + error_);
        return false;
    }
    status_(kStatusLoggedIn);
    return true;
}

bool FtpSender::fFTPConnectMultiple() {
    // Hosts form the outer loop and passwords the inner one, so 2 hosts with 3 passwords make up
    // to 6 attempts. With no passwords, no attempt is made.
    for (const auto& l : settings_.logins) {
        if (l.host.empty()) continue;
        for (const auto& p : settings_.passwords) {
            if (cancelled()) {
                error_ = kCancelledText;
                return false;
            }
            if (fFTPConnect(l.host, l.user, p)) return true;
        }
    }
    // The fallback text is used only while error_ is still empty, as when no attempt ran and
    // nothing failed before.
    if (error_.empty()) error_ = "No FTP host is set.";
    return false;
}

std::vector<std::string> FtpSender::orderFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // "*.AD?" as the file system of the dealers' machines matched it: any case.
        if (name.size() < 5 || !e.is_regular_file()) continue;
        std::string ext = name.substr(name.size() - 4, 3);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
        if (ext == ".AD") out.push_back(name);
    }
    // Sorted by byte value, so every round sends in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

// An unconfirmed file without an error is simply not counted, and the round goes on; the first
// error stops the round.
int FtpSender::sendRound(const std::string& folder, const std::vector<std::string>& files) {
    status_(kStatusSending);
    int delivered = 0;
    for (const auto& name : files) {
        UploadCheck c = client_->upload(folder + "/" + name, name);
        if (!c.error.empty()) {
            error_ = name + ": " + c.error;
            return -1;
        }
        if (c.delivered) ++delivered;
    }
    return delivered;
}

bool FtpSender::fSendFiles(const std::string& folder, int expected, const std::string& quoteNo) {
    log_("X-mit Started Quote # " + quoteNo);
    const auto files = orderFiles(folder);
    for (int round = 0; round < settings_.rounds; ++round) {
        if (cancelled()) {
            error_ = kCancelledText;
            break;
        }
        // A session lost in the last round is taken up again with the login that worked.
        if (!connected() && !host_.empty()) {
            if (!fFTPConnect(host_, user_, password_)) {
                status_(kStatusFailed);
                status_(kStatusError + error_);
                log_("X-mit failed for Quote # " + quoteNo + " * " + error_);
                // A failed reconnect uses up the round.
                continue;
            }
        }
        // With no client and no stored login, rounds pass without sending anything.
        if (!connected()) continue;
        const int delivered = sendRound(folder, files);
        // Confirmations must equal expected plus one exactly; with expected 4, five confirmed
        // uploads end the search.
        if (delivered == expected + 1) {
            status_(kStatusAllSent);
            return true;
        }
        if (delivered < 0) {
            status_(kStatusFailed);
            status_(kStatusError + error_);
            log_("X-mit failed for Quote # " + quoteNo + " * " + error_);
            client_.reset();  // the next round logs in again with a fresh client
        } else {
            // The connection is kept, and the next round uploads every file again, including those
            // already confirmed.
            error_ = std::to_string(delivered) + " of " + std::to_string(expected + 1) +
                     " files were confirmed by the server.";
        }
    }
    // Reached only after the last round or a cancel, never after success.
    disconnect();
    return false;
}

}  // namespace lumenta
