/*
 * Tests a lock file that lets only one copy run at a time. A holder keeps the lock until release,
 * and the file records the holder's program folder. A failed attempt leaves both the lock and that
 * folder untouched. The lock file and the server name live in one runtime folder, which is taken
 * from XDG_RUNTIME_DIR when it is set and falls back to a per-user folder under /tmp otherwise.
 * That folder must have mode 0700, and one open to others makes runtimeFolder throw.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/FileUtil.h"
#include "support/TempDir.h"
#include "ui/SingleInstance.h"

namespace lumenta::test {
namespace {

TEST(SingleInstanceLock, ASecondCopyCannotTakeTheLockUntilTheFirstReleasesIt) {
    TempDir tmp;
    const std::string file = tmp / "FAVT.lock";
    SingleInstanceLock first, second;
    ASSERT_TRUE(first.tryAcquire(file, "/srv/shop/Lumenta"));
    EXPECT_FALSE(second.tryAcquire(file, "/home/pat/Lumenta"));
    EXPECT_FALSE(second.held());
    EXPECT_EQ(SingleInstanceLock::runningProgramFolder(file), "/srv/shop/Lumenta")
        << "a failed attempt leaves the holder's folder in place";
    first.release();
    EXPECT_TRUE(second.tryAcquire(file, "/home/pat/Lumenta"));
    EXPECT_EQ(SingleInstanceLock::runningProgramFolder(file), "/home/pat/Lumenta");
    {
        SingleInstanceLock third;
        EXPECT_FALSE(third.tryAcquire(file, "/home/c"));
    }
    second.release();
    EXPECT_TRUE(first.tryAcquire(file, "/srv/shop/Lumenta"));
    // A lock file in a folder that does not exist makes tryAcquire return false; it does not
    // throw.
    EXPECT_FALSE(SingleInstanceLock().tryAcquire("/nonexistent-folder/FAVT.lock", "/home/a")) << "unwritable";
}

TEST(SingleInstanceLock, ASecondStartOnAnotherProgramFolderIsToldWhichWindowRuns) {
    // A message is produced only when the running copy's folder is known and differs from this
    // one's. It names both folders.
    EXPECT_EQ(secondStartMessage("/srv/shop/Lumenta", "/srv/shop/Lumenta"), "") << "the same folder: no message";
    EXPECT_EQ(secondStartMessage("", "/srv/shop/Lumenta"), "") << "nothing known of the running copy";
    EXPECT_EQ(secondStartMessage("/srv/shop/Lumenta", "/home/pat/Lumenta"),
              "Lumenta is already running with the program folder /srv/shop/Lumenta.\rOnly one copy can run at a "
              "time; that window was brought to the front.\rClose it first to work in /home/pat/Lumenta.");
}

TEST(SingleInstanceLock, LockAndSocketLiveInOnePrivateRuntimeFolder) {
    TempDir tmp;
    for (const char* runtime : {"set", "unset"}) {
        SCOPED_TRACE(runtime);
        // nullptr is passed for the unset case, so the fallback under /tmp is the one checked.
        EnvGuard env("XDG_RUNTIME_DIR", std::string(runtime) == "set" ? tmp.path().c_str() : nullptr);
        const std::string folder = SingleInstanceLock::runtimeFolder();
        if (std::string(runtime) == "set")
            EXPECT_EQ(folder, tmp / "lumenta");
        else
            EXPECT_EQ(folder, "/tmp/lumenta-" + std::to_string(::getuid()));
        EXPECT_EQ(parentFolder(SingleInstanceLock::defaultLockFile()), folder);
        EXPECT_EQ(parentFolder(SingleInstanceLock::serverName()), folder);
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // A runtime folder that is not this user's private one is refused.
    tmp.mkdir("open/lumenta");
    ::chmod((tmp / "open/lumenta").c_str(), 0777);
    EnvGuard env("XDG_RUNTIME_DIR", (tmp / "open").c_str());
    // The folder exists with mode 0777, so runtimeFolder throws std::runtime_error rather than
    // using it.
    EXPECT_THROW(SingleInstanceLock::runtimeFolder(), std::runtime_error);
}

}  // namespace
}  // namespace lumenta::test
