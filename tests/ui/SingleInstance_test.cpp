#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "ui/SingleInstance.h"

namespace lumenta::test {
namespace {

TEST(SingleInstanceLock, ASecondCopyCannotTakeTheLockUntilTheFirstReleasesIt) {
    TempDir tmp;
    const std::string file = tmp / "FAVT.lock";
    SingleInstanceLock first, second;
    ASSERT_TRUE(first.tryAcquire(file));
    EXPECT_FALSE(second.tryAcquire(file));
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_TRUE(second.tryAcquire(file));
    {
        SingleInstanceLock third;
        EXPECT_FALSE(third.tryAcquire(file));
    }
    second.release();
    EXPECT_TRUE(first.tryAcquire(file));
}

TEST(SingleInstanceLock, AnUnwritableLockFileRefuses) {
    SingleInstanceLock lock;
    EXPECT_FALSE(lock.tryAcquire("/nonexistent-folder/FAVT.lock"));
}

}  // namespace
}  // namespace lumenta::test
