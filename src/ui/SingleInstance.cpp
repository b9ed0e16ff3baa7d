/*
 * Keeps one running copy per user by holding an flock on a lock file inside a private runtime
 * folder. tryAcquire opens the file without following a final link and takes a non-blocking
 * exclusive lock. Only then does it overwrite the file with the program folder and a newline,
 * which runningProgramFolder reads back for a second copy. The descriptor stays open until release
 * or destruction. runtimeFolder refuses a folder that is not a real directory owned by this user
 * with no group or other permission bits.
 */
#include "ui/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "core/FileUtil.h"

namespace lumenta {

// Releasing here means the lock goes with the object.
SingleInstanceLock::~SingleInstanceLock() {
    release();
}

// A second call while the lock is held returns true without reopening or rewriting. A failed
// truncate or write is ignored: the lock is still held, and a reader then sees "" until a newline
// is present.
bool SingleInstanceLock::tryAcquire(const std::string& lockFile, const std::string& programFolder) {
    if (fd_ >= 0) return true;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Only the holder writes: a second copy reads whole lines of the first.
    const std::string text = programFolder + "\n";
    // The file is truncated before writing at offset 0, so a shorter folder leaves no tail of an
    // older, longer one.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
        (void)n;
    }
    fd_ = fd;
    return true;
}

void SingleInstanceLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

// Returns "" when the file cannot be read, and also when it has no newline yet, for example
// between the holder's truncate and its write.
std::string SingleInstanceLock::runningProgramFolder(const std::string& lockFile) {
    const auto text = readWholeFile(lockFile);
    if (!text) return {};
    const auto end = text->find('\n');
    return end == std::string::npos ? std::string() : text->substr(0, end);
}

// With XDG_RUNTIME_DIR unset or empty and uid 1000, the folder is /tmp/lumenta-1000. lstat is used
// so that a symbolic link fails S_ISDIR. A mode of 0700 passes, while 0755 leaves 0055 in the mask
// and is refused.
std::string SingleInstanceLock::runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = (runtime && *runtime) ? std::string(runtime) + "/lumenta"
                                                     : "/tmp/lumenta-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "Cannot create " + folder);
    // A shared /tmp: the folder must be this user's own, not a link someone laid out.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0)
        throw std::runtime_error("The folder " + folder + " is not a private folder of this user.");
    return folder;
}

std::string SingleInstanceLock::defaultLockFile() {
    return runtimeFolder() + "/FAVT.lock";
}

std::string SingleInstanceLock::serverName() {
    return runtimeFolder() + "/FAVT";
}

// Empty when the running folder is unknown or matches the wanted one. Lines are separated by "\r".
std::string secondStartMessage(const std::string& runningFolder, const std::string& wantedFolder) {
    if (runningFolder.empty() || runningFolder == wantedFolder) return {};
    return "Lumenta is already running with the program folder " + runningFolder +
           ".\rOnly one copy can run at a time; that window was brought to the front.\rClose it first to "
           "work in " +
           wantedFolder + ".";
}

}  // namespace lumenta
