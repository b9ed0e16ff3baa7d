#pragma once
// One FTP connection (libcurl) for purchase-order uploads and installer downloads, and the
// HTTP fetch of the version file. Explicit TLS is used whenever the server offers it; every
// wait is bounded. Passwords are kept here only to log in: never put into an error text.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumenta {

class Settings;

// The error text of a transfer or login stopped by the cancel flag.
inline constexpr const char* kCancelledText = "Cancelled";

// Host, port and mode from the dealer's settings: an empty port means 21, 999 means port 21
// in passive mode, any other number that port in active mode.
struct FtpEndpoint {
    std::string host;
    long port = 21;
    bool passive = false;
};
// Throws std::invalid_argument naming the text when the port is not 1 to 65535 or 999.
FtpEndpoint ftpEndpoint(const std::string& host, const std::string& portSetting);

// Section "Ftp_Proxy" of "Proxy.ini" in the program folder (no proxy when the file or the
// server name is missing).
struct FtpProxy {
    std::string host;
    long port = 0;
    std::string user, password;
    int type = 0;  // 1 web proxy carrying FTP, 2 open, 4 transparent; 3, 5 and 6 are refused
};
FtpProxy readProxySettings(const std::string& programFolder);

// Bounds of every network wait, from [Network] of Lumenta.ini.
struct NetTimeouts {
    long connectSeconds = 15;   // connection, greeting, TLS and login
    long responseSeconds = 30;  // any one reply of the server
    long lowSpeedSeconds = 30;  // a transfer that moves nothing for this long fails
};

// What the connection needs besides host and login: proxy, timeouts, the certificates trusted
// for TLS ("" = the system's), and an optional cancel flag checked during transfers.
struct NetOptions {
    FtpProxy proxy;
    NetTimeouts timeouts;
    std::string caFile;
    const std::atomic<bool>* cancel = nullptr;
    // Bytes done and total (0 = unknown) of the running transfer; false cancels it.
    std::function<bool(long long done, long long total)> progress;
};
NetOptions netOptions(const Settings& settings, const std::string& programFolder);

struct UploadCheck {
    bool delivered = false;  // reply 226 and the server's size equals ours
    long reply = 0;          // the server's last reply code
    long long localSize = 0;
    std::optional<long long> remoteSize;
    std::string error;  // "" when the transfer itself went through
};

struct DownloadResult {
    bool complete = false;
    long long remoteSize = -1;
    bool resumed = false;  // continued a partial file instead of starting over
    std::string error;
};

class FtpClient {
public:
    FtpClient(FtpEndpoint endpoint, std::string user, std::string password, NetOptions options);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in; false with lastError() when it did not.
    bool login();
    bool connected() const { return connected_; }
    // Uploads a file under `remoteName` (binary) and checks it by reply and remote size.
    UploadCheck upload(const std::string& localPath, const std::string& remoteName);
    // The server's size of a file (SIZE); nothing when it does not say.
    std::optional<long long> remoteSize(const std::string& remoteName);
    // Fetches `remoteName` into `localPath`. A partial local file is continued from where it
    // ends; one larger than the remote file, or one the server cannot continue, is started
    // over. Complete only when the local size equals the server's size.
    DownloadResult download(const std::string& remoteName, const std::string& localPath);
    // Ends the session (QUIT) when connected.
    void quit();
    const std::string& lastError() const { return error_; }
    const FtpEndpoint& endpoint() const { return endpoint_; }
    const std::string& user() const { return user_; }

private:
    std::string url(const std::string& remoteName) const;
    void prepare(const std::string& remoteName);
    bool perform();

    FtpEndpoint endpoint_;
    std::string user_, password_;
    NetOptions options_;
    void* curl_ = nullptr;
    bool connected_ = false;
    long reply_ = 0;    // the last reply code of the server
    int lastCode_ = 0;  // libcurl's result of the last call
    long tlsLevel_ = 0;
    std::string error_;
};

// HTTP GET of `url` into memory (bounded like the FTP waits); throws std::runtime_error with
// the transfer's error text or the HTTP status.
std::string httpGet(const std::string& url, const NetTimeouts& timeouts);

}  // namespace lumenta
