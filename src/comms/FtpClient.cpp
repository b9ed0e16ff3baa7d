/*
 * Drives libcurl's easy interface for one FTP session, plus a separate one-shot HTTP GET. Each FTP
 * operation calls prepare, which resets the reused handle and sets the URL, login, TLS level,
 * proxy, timeouts and a cancel-only progress hook. The operation then adds its own options and
 * calls perform, which records the reply code, libcurl's result and the error text; on failure
 * perform drops the handle, so the next operation connects and logs in anew. login probes the root
 * folder and may retry without TLS, download asks the size first and then appends to or rewrites
 * the local file, and upload judges delivery by reply 226 plus a size query afterwards. Free
 * functions turn the port setting, Proxy.ini and the [Network] settings into the endpoint and
 * options the constructor checks.
 */
#include "comms/FtpClient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "app/data/Settings.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace lumenta {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once makes whichever FtpClient or httpGet comes
    // first run it once per process.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* handle(void* p) {
    return static_cast<CURL*>(p);
}

// A host goes into a URL: only names and addresses, nothing that could add a user, a port or
// a path to it.
void checkHost(const std::string& host) {
    // An empty host fails, and so does any character other than a letter, digit, dot, hyphen or
    // underscore. For example, "a.b-c" passes, while "u@h", "h:21" and "h/x" throw.
    bool ok = !host.empty();
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) ok = false;
    if (!ok) throw std::invalid_argument("The FTP host name \"" + host + "\" is not a host name.");
}

void checkRemoteName(const std::string& name) {
    // Slashes, backslashes and control characters are refused, which also keeps carriage returns
    // and line feeds out of FTP commands; "." and ".." are refused too.
    bool ok = !name.empty() && name != "." && name != "..";
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ok = false;
    if (!ok) throw std::invalid_argument("The file name \"" + name + "\" cannot be sent.");
}

long long fileSize(const std::string& path) {
    struct stat st {};
    // Returns -1 when the path cannot be stat'ed, which callers read as "no local file".
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

long secondsSetting(const Settings& s, const char* key, long fallback) {
    auto v = parseInteger<long>(trim(s.value("Network", key)));
    // A missing, non-numeric, zero, negative or over-3600 value keeps the fallback. For example,
    // "90" gives 90, while "0" and "5000" keep the default.
    return v && *v > 0 && *v <= 3600 ? *v : fallback;
}

// Lives on the caller's stack for one transfer. offset lets a resumed download report progress
// over the whole file.
struct ProgressContext {
    const NetOptions* options;
    long long offset;  // bytes that were there before this transfer (a resumed download)
    long long total;
};

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which perform turns into
// kCancelledText. Cancel is checked before the progress callback, so it works without one. A known
// total wins over libcurl's: resuming at 400 of 1000 with dlnow 100 reports 500 of 1000.
int onProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* ctx = static_cast<ProgressContext*>(p);
    if (ctx->options->cancel && ctx->options->cancel->load()) return 1;
    if (!ctx->options->progress) return 0;
    const bool up = ultotal > 0 || ulnow > 0;
    const long long done = ctx->offset + (up ? ulnow : dlnow);
    const long long total = ctx->total > 0 ? ctx->total : (up ? ultotal : dltotal);
    return ctx->options->progress(done, total) ? 0 : 1;
}

// A login or probe moves no file; only the cancel flag is watched.
int onCancelOnly(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(p);
    return cancel && cancel->load() ? 1 : 0;
}

// Claiming every byte keeps libcurl going; returning fewer would fail the transfer.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t writeToFile(char* data, size_t size, size_t count, void* f) {
    // fwrite counts items, so multiplying by size gives bytes; a short write returns fewer bytes
    // and libcurl fails with a write error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(f)) * size;
}

size_t appendToString(char* data, size_t size, size_t count, void* out) {
    auto* s = static_cast<std::string*>(out);
    // Returning 0 aborts once the body would pass 1 MiB, so httpGet throws instead of growing
    // without bound.
    if (s->size() + size * count > (1u << 20)) return 0;  // a version file is small
    s->append(data, size * count);
    return size * count;
}

}  // namespace

// Only trims the host; the FtpClient constructor checks it. "2121" gives port 2121 in active mode.
// "999" keeps port 21 but selects passive mode. "0", "70000" and "abc" throw.
FtpEndpoint ftpEndpoint(const std::string& host, const std::string& portSetting) {
    FtpEndpoint e;
    e.host = trim(host);
    const std::string p = trim(portSetting);
    if (p.empty()) return e;
    auto n = parseInteger<long>(p);
    if (!n || *n < 1 || *n > 65535)
        throw std::invalid_argument("The FTP port \"" + p + "\" is not a port number.");
    if (*n == 999)
        e.passive = true;
    else
        e.port = *n;
    return e;
}

FtpProxy readProxySettings(const std::string& programFolder) {
    IniFile ini(programFolder + "/Proxy.ini");
    FtpProxy p;
    p.host = trim(ini.read("Ftp_Proxy", "ServerName"));
    // A non-numeric port becomes 0, which url and prepare replace with the endpoint's port or 80.
    p.port = parseInteger<long>(trim(ini.read("Ftp_Proxy", "ServerPort", "0"))).value_or(0);
    p.user = ini.read("Ftp_Proxy", "ServerUser");
    p.password = ini.read("Ftp_Proxy", "ServerPassword");
    p.type = parseInteger<int>(trim(ini.read("Ftp_Proxy", "ServerType", "0"))).value_or(0);
    // An out-of-range type becomes 0, which matches no proxy branch, so the host is reached
    // directly; a proxy host that is set must still pass checkHost.
    if (p.type < 1 || p.type > 6) p.type = 0;
    return p;
}

NetOptions netOptions(const Settings& settings, const std::string& programFolder) {
    NetOptions o;
    o.proxy = readProxySettings(programFolder);
    o.timeouts.connectSeconds = secondsSetting(settings, "ConnectTimeout", o.timeouts.connectSeconds);
    o.timeouts.responseSeconds = secondsSetting(settings, "ResponseTimeout", o.timeouts.responseSeconds);
    o.timeouts.lowSpeedSeconds = secondsSetting(settings, "LowSpeedTime", o.timeouts.lowSpeedSeconds);
    // An empty value leaves libcurl's default certificate store in use.
    o.caFile = trim(settings.value("Network", "CaFile"));
    return o;
}

// libcurl before 8.0 writes the data connection's TLS handshake onto the control connection, so
// every protected transfer fails there: with it, TLS covers the login and commands and the data
// goes in the clear; from 8.0 on, data is protected too whenever the server offers TLS.
static long defaultTlsLevel() {
    // The library's run-time version is read, not the one compiled against. 0x080000 is libcurl's
    // packed form of 8.0.0 (major, minor and patch in one byte each).
    return curl_version_info(CURLVERSION_NOW)->version_num >= 0x080000 ? CURLUSESSL_TRY : CURLUSESSL_CONTROL;
}

FtpClient::FtpClient(FtpEndpoint endpoint, std::string user, std::string password, NetOptions options)
    : endpoint_(std::move(endpoint)),
      user_(std::move(user)),
      password_(std::move(password)),
      options_(std::move(options)) {
    initCurlOnce();
    // The level is kept per client: once login lowers it to none, every later operation of this
    // client goes without TLS.
    tlsLevel_ = defaultTlsLevel();
    checkHost(endpoint_.host);
    const FtpProxy& px = options_.proxy;
    if (!px.host.empty()) {
        checkHost(px.host);
        // These throw std::invalid_argument before any connection is made; fFTPConnect catches it
        // and reports a failed connect.
        if (px.type == 3 || px.type == 5 || px.type == 6)
            throw std::invalid_argument("The FTP proxy type " + std::to_string(px.type) +
                                        " of Proxy.ini is not supported; use 1, 2 or 4.");
    }
}

FtpClient::~FtpClient() {
    if (curl_) curl_easy_cleanup(handle(curl_));
}

// An empty name gives the root URL that login probes. A name is percent-escaped, so "A B.AD1"
// becomes "A%20B.AD1". An open proxy with port 0 falls back to the endpoint's port.
std::string FtpClient::url(const std::string& remoteName) const {
    // An open proxy (type 2) is logged into as "user@host"; the others reach the host itself.
    const bool viaOpenProxy = !options_.proxy.host.empty() && options_.proxy.type == 2;
    const std::string host = viaOpenProxy ? options_.proxy.host : endpoint_.host;
    const long port = viaOpenProxy && options_.proxy.port > 0 ? options_.proxy.port : endpoint_.port;
    std::string u = "ftp://" + host + ":" + std::to_string(port) + "/";
    if (!remoteName.empty()) {
        checkRemoteName(remoteName);
        char* esc = curl_easy_escape(handle(curl_), remoteName.c_str(), static_cast<int>(remoteName.size()));
        u += esc;
        curl_free(esc);
    }
    return u;
}

void FtpClient::prepare(const std::string& remoteName) {
    // The handle is created lazily, and again after perform has dropped it following a failure.
    if (!curl_) curl_ = curl_easy_init();
    if (!curl_) throw std::runtime_error("The network library could not start.");
    CURL* h = handle(curl_);
    // Because the reset clears every option, each one below must be set again on every call.
    curl_easy_reset(h);  // keeps the open connection
    const FtpProxy& px = options_.proxy;
    const bool viaOpenProxy = !px.host.empty() && px.type == 2;
    const std::string u = url(remoteName);
    curl_easy_setopt(h, CURLOPT_URL, u.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    // For an open proxy, the proxy is told the real server inside the user name, as "user@host".
    const std::string user = viaOpenProxy ? user_ + "@" + endpoint_.host : user_;
    curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password_.c_str());
    curl_easy_setopt(h, CURLOPT_USE_SSL, tlsLevel_);
    if (!options_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options_.caFile.c_str());
    // Active mode unless the port setting asked for passive.
    curl_easy_setopt(h, CURLOPT_FTPPORT, endpoint_.passive ? nullptr : "-");
    if (!px.host.empty() && px.type == 1) {
        // Type 1 tunnels FTP through an HTTP proxy with CONNECT; its port defaults to 80.
        const std::string proxy = "http://" + px.host + ":" + std::to_string(px.port > 0 ? px.port : 80);
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!px.user.empty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, px.user.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, px.password.c_str());
        }
    } else {
        curl_easy_setopt(h, CURLOPT_PROXY, "");  // never one from the environment
    }
    // libcurl would otherwise use signals to time out name lookups, which is not usable with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options_.timeouts.connectSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, options_.timeouts.responseSeconds);
    // Less than 1 byte per second for lowSpeedSeconds counts as a stalled transfer and fails it.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options_.timeouts.lowSpeedSeconds);
    // Binary mode keeps the server's size equal to the local size, which upload and download
    // compare.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    // What a probe of a file or folder answers is read from the handle, never printed.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, discard);
    // A cancel also ends a wait for a server that does not answer.
    if (options_.cancel) {
        // libcurl calls the progress hook only when NOPROGRESS is 0.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onCancelOnly);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, options_.cancel);
    }
}

// The error buffer lives on this stack frame, so it is unhooked after the call; on success the
// handle outlives this function.
bool FtpClient::perform() {
    CURL* h = handle(curl_);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    // Cleared first, so a failure before any reply reads 0 rather than the last operation's code.
    reply_ = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply_);
    lastCode_ = rc;
    if (rc == CURLE_OK) {
        connected_ = true;
        error_.clear();
        return true;
    }
    error_ = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    // Callers compare against kCancelledText, so a cancel replaces libcurl's wording.
    if (rc == CURLE_ABORTED_BY_CALLBACK) error_ = kCancelledText;
    // After a failed transfer the connection is not trusted again: the next call logs in anew.
    connected_ = false;
    // With curl_ null, the next prepare creates a new handle, which means a new connection and
    // login.
    curl_easy_cleanup(h);
    curl_ = nullptr;
    return false;
}

bool FtpClient::login() {
    prepare("");
    // A request with no body on the root URL connects, negotiates TLS and logs in without listing
    // anything.
    curl_easy_setopt(handle(curl_), CURLOPT_NOBODY, 1L);
    if (perform()) return true;
    // A server that does not offer TLS is used without it; a failed TLS handshake is a failure.
    if (lastCode_ != CURLE_USE_SSL_FAILED || tlsLevel_ != CURLUSESSL_CONTROL) return false;
    // Only CURLUSESSL_CONTROL fails when a server lacks TLS; CURLUSESSL_TRY already goes on
    // without it.
    tlsLevel_ = CURLUSESSL_NONE;
    prepare("");
    curl_easy_setopt(handle(curl_), CURLOPT_NOBODY, 1L);
    return perform();
}

std::optional<long long> FtpClient::remoteSize(const std::string& remoteName) {
    prepare(remoteName);
    CURL* h = handle(curl_);
    // A request with no body on a file URL makes libcurl ask for its size without fetching it.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // Failure gives nothing with connected_ false; a working server that does not tell the size
    // gives nothing with connected_ true. Callers use connected_ to tell the two apart.
    if (!perform()) return std::nullopt;
    curl_off_t len = -1;
    curl_easy_getinfo(handle(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
    if (len < 0) return std::nullopt;
    return static_cast<long long>(len);
}

UploadCheck FtpClient::upload(const std::string& localPath, const std::string& remoteName) {
    UploadCheck r;
    // The file is opened before prepare, so an unreadable file costs no connection.
    std::FILE* f = std::fopen(localPath.c_str(), "rb");
    if (!f) {
        r.error = "Cannot read " + localPath;
        return r;
    }
    r.localSize = fileSize(localPath);
    prepare(remoteName);
    CURL* h = handle(curl_);
    ProgressContext ctx{&options_, 0, r.localSize};
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READDATA, f);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.localSize));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
    const bool ok = perform();
    std::fclose(f);
    // reply_ is taken now because the size query below overwrites it.
    r.reply = reply_;
    if (!ok) {
        r.error = error_;
        return r;
    }
    r.remoteSize = remoteSize(remoteName);
    // Only a size query that broke the connection sets an error. A server that does not tell the
    // size leaves the error empty and delivered false.
    if (!r.remoteSize && !connected_) r.error = error_;
    // For example, reply 226 with 2048 bytes on both sides is delivered, while a remote size of
    // 2047 or none is not.
    r.delivered = r.reply == 226 && r.remoteSize && *r.remoteSize == r.localSize;
    return r;
}

DownloadResult FtpClient::download(const std::string& remoteName, const std::string& localPath) {
    DownloadResult r;
    auto size = remoteSize(remoteName);
    if (!size) {
        r.error = connected_ ? "The server does not tell the size of " + remoteName : error_;
        return r;
    }
    r.remoteSize = *size;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt forces a clean start.
        long long have = attempt == 0 ? fileSize(localPath) : -1;
        // For example, with a remote size of 1000, a local 1200 starts over and a local 300
        // continues. A missing or empty local file is rewritten.
        if (have > r.remoteSize) have = -1;  // not a part of this file: start over
        r.resumed = have > 0;
        std::FILE* f = std::fopen(localPath.c_str(), r.resumed ? "ab" : "wb");
        if (!f) {
            r.error = "Cannot write " + localPath;
            return r;
        }
        prepare(remoteName);
        CURL* h = handle(curl_);
        ProgressContext ctx{&options_, r.resumed ? have : 0, r.remoteSize};
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, f);
        // libcurl sends REST with this offset, so the server continues from the end of the part.
        if (r.resumed) curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(have));
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
        const bool ok = perform();
        std::fclose(f);
        if (ok) break;
        r.error = error_;
        // A server that cannot continue gets one clean start; any other error keeps the part.
        if (!r.resumed || error_ == kCancelledText) return r;
        if (!login()) return r;
    }
    // The loop leaves only through break, which clears the first attempt's error.
    r.error.clear();
    // For example, 998 bytes on disk against a server size of 1000 is incomplete.
    r.complete = fileSize(localPath) == r.remoteSize;
    if (!r.complete) r.error = "The downloaded file " + remoteName + " does not have the server's size.";
    return r;
}

void FtpClient::quit() {
    if (curl_) curl_easy_cleanup(handle(curl_));  // sends QUIT on an open session
    curl_ = nullptr;
    connected_ = false;
}

// Uses a handle of its own per call, unrelated to any FtpClient. The whole request is bounded by
// connect plus response time, 45 seconds with the defaults.
std::string httpGet(const std::string& url, const NetTimeouts& timeouts) {
    initCurlOnce();
    CURL* h = curl_easy_init();
    if (!h) throw std::runtime_error("The network library could not start.");
    std::string body;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // An HTTP status of 400 or above becomes an error, so an error page is never returned as the
    // body.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeouts.connectSeconds + timeouts.responseSeconds);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_cleanup(h);
    if (rc != CURLE_OK) throw std::runtime_error(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    return body;
}

}  // namespace lumenta
