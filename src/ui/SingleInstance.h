#pragma once
// One running copy per user: the first copy holds an exclusive lock on a lock file named
// after "FAVT" and listens on a local socket beside it; a second copy fails to take the lock,
// asks the first to come forward through that socket and ends. The lock file says which
// program folder the running copy works in. The lock goes with the process, however it ends.

#include <string>

namespace lumenta {

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (the lock file then names `programFolder`);
    // false when another copy holds it or the file cannot be opened.
    bool tryAcquire(const std::string& lockFile, const std::string& programFolder);
    void release();
    bool held() const { return fd_ >= 0; }

    // The program folder of the copy that holds the lock; "" when unknown.
    static std::string runningProgramFolder(const std::string& lockFile);

    // Where the lock and the socket live: $XDG_RUNTIME_DIR/lumenta, else /tmp/lumenta-<uid>;
    // a private folder of this user, made when missing. Throws when it cannot be made or
    // belongs to someone else.
    static std::string runtimeFolder();
    static std::string defaultLockFile();  // <runtime folder>/FAVT.lock
    static std::string serverName();       // <runtime folder>/FAVT: the socket's full path

private:
    int fd_ = -1;
};

// What a second start says: nothing when both copies work in the same program folder, else
// which program folder the running window works in.
std::string secondStartMessage(const std::string& runningFolder, const std::string& wantedFolder);

}  // namespace lumenta
