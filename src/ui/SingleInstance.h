#pragma once
// One running copy per user: the first copy holds an exclusive lock on a lock file named
// after "FAVT"; a second copy fails to take it and ends after asking the first to come
// forward. The lock goes with the process, however it ends.

#include <string>

namespace lumenta {

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock; false when another copy holds it.
    bool tryAcquire(const std::string& lockFile);
    void release();
    bool held() const { return fd_ >= 0; }

    // $XDG_RUNTIME_DIR/FAVT.lock, else /tmp/FAVT-<uid>.lock.
    static std::string defaultLockFile();
    // The local socket name the running copy listens on.
    static std::string serverName();

private:
    int fd_ = -1;
};

}  // namespace lumenta
