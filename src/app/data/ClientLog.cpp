/*
 * Keeps one log file per dealer with the newest entry on top. A new entry is never appended in
 * place: pWriteLog makes sure the log folder exists, then pCopyLogNameToTempName writes the entry
 * followed by every byte of the old log into a fresh work file. pCopyTempNameToLogName then
 * renames that work file over the log. Any failure removes the work file and throws
 * std::system_error, so the old log stays as it was.
 */
#include "app/data/ClientLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/data/DVKRoutinesDM.h"
#include "core/FileUtil.h"

namespace lumenta {

namespace {

// Reads `errno` at the moment of the call, so it must be called right after the failing system
// call, before anything else can change `errno`.
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// `write` may accept fewer bytes than asked, so the loop goes on from where it stopped. For
// example, if 60 of 100 bytes go out, the next call writes the remaining 40 from `p + 60`. A call
// cut short by a signal (EINTR) is simply retried.
void writeAll(int fd, const char* p, std::size_t left, const std::string& path) {
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("Cannot write " + path);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// A dealer ID is part of a file name: it must not lead out of the log folder.
std::string fileSafe(const std::string& id) {
    std::string out = id;
    for (char& c : out)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    return out;
}

}  // namespace

TCL::TCL(Clock& clock) : TCL(currentDirectory(), clock) {}

// Trailing slashes are stripped but a lone "/" is kept, so "/data//" gives the log folder
// "/data/LogFiles".
TCL::TCL(std::string startDirectory, Clock& clock) : startDirectory_(std::move(startDirectory)), clock_(clock) {
    while (startDirectory_.size() > 1 && startDirectory_.back() == '/') startDirectory_.pop_back();
}

// Each known kind maps to a fixed 19-character heading. Kinds 8 and any value outside 0–15 give
// "", which leaves an empty field between two tabs.
std::string TCL::fGetHeadingType(int InType) {
    switch (InType) {
        case 0: return "           TEST    ";
        case 1: return "           ADD     ";
        case 2: return "           COPY    ";
        case 3: return "           DELETE  ";
        case 4: return "po viewed          ";
        case 5: return "po printed         ";
        case 6: return "           TRANSMIT";
        case 7: return "2020 import        ";
        case 9: return "           EXPORT  ";
        case 10: return "           IMPORT  ";
        case 11: return "backup             ";
        case 12: return "restore            ";
        case 13: return "open               ";
        case 14: return "closed             ";
        case 15: return "version            ";
        default: return "";
    }
}

std::string TCL::logFileName(const std::string& DealerId) const {
    return logDirectory() + "/C_" + fileSafe(DealerId) + "_Log.dvk";
}

std::string TCL::tempFileName(const std::string& DealerId) const {
    return logDirectory() + "/C_" + fileSafe(DealerId) + "_Temp_Log.dvk";
}

void TCL::pWriteLog(const std::string& DealerId, const std::string& InMessage, int InType) {
    DateTime now = clock_.now();
    // Entry layout: US date, 24-hour time, heading and message, separated by tabs and ended by CR
    // LF.
    std::string entry = now.usDate() + "\t" + now.time24() + "\t" + fGetHeadingType(InType) + "\t" + InMessage + "\r\n";
    // Kind 13 gets a second CR LF, which leaves an empty line after the entry.
    if (InType == 13) entry += "\r\n";

    // The folder check may fail without setting `errno`, so EACCES stands in when `errno` is 0.
    if (!TDMDVKRoutines::fChkCreateDirectory(logDirectory()))
        throw std::system_error(errno ? errno : EACCES, std::generic_category(),
                                "Cannot create " + logDirectory());
    std::string logName = logFileName(DealerId);
    std::string tempName = tempFileName(DealerId);
    // `tempName` is passed by reference because the copy step replaces it with the unique name
    // mkstemp chose, and the rename must use that name.
    pCopyLogNameToTempName(logName, entry, tempName);
    pCopyTempNameToLogName(tempName, logName);
}

void TCL::pCopyLogNameToTempName(const std::string& logName, const std::string& entry, std::string& tempName) {
    // A unique work file, so that a crash or a second writer never touches the log itself.
    std::string tmpl = tempName + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // mkstemp overwrites the trailing "XXXXXX" inside the buffer, which is why a writable,
    // NUL-terminated copy of the name is needed.
    int out = ::mkstemp(name.data());
    if (out < 0) throwErrno("Cannot create " + tmpl);
    tempName = name.data();
    int in = -1;
    try {
        writeAll(out, entry.data(), entry.size(), tempName);
        in = ::open(logName.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0 && errno != ENOENT) throwErrno("Cannot read " + logName);
        if (in >= 0) {
            std::vector<char> buf(1 << 16);
            for (;;) {
                ssize_t n = ::read(in, buf.data(), buf.size());
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throwErrno("Cannot read " + logName);
                }
                if (n == 0) break;
                writeAll(out, buf.data(), static_cast<std::size_t>(n), tempName);
            }
            ::close(in);
            in = -1;
        }
        // mkstemp creates the file readable only by its owner, so the mode is widened to 0644
        // before the file becomes the log.
        if (::fchmod(out, 0644) != 0) throwErrno("Cannot set the mode of " + tempName);
        // The data is flushed to disk before the rename, so the file that replaces the log already
        // holds its content.
        if (::fsync(out) != 0) throwErrno("Cannot flush " + tempName);
        int rc = ::close(out);
        // `out` is cleared before the result of close is checked, so the handler below never
        // closes the same descriptor twice.
        out = -1;
        if (rc != 0) throwErrno("Cannot close " + tempName);
    } catch (...) {
        // Any failure closes whatever is still open, removes the work file and rethrows. The log
        // itself was only ever read.
        if (in >= 0) ::close(in);
        if (out >= 0) ::close(out);
        ::unlink(tempName.c_str());
        throw;
    }
}

void TCL::pCopyTempNameToLogName(const std::string& tempName, const std::string& logName) {
    // The work file lies in the same folder as the log, so the rename replaces the log in one
    // step.
    if (::rename(tempName.c_str(), logName.c_str()) != 0) {
        int err = errno;
        ::unlink(tempName.c_str());
        throw std::system_error(err, std::generic_category(), "Cannot replace " + logName);
    }
    syncDirectory(logDirectory());
}

}  // namespace lumenta
