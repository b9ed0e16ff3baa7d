// The tests' entry: GoogleTest, in a process that keeps away from the user's configuration.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    lumenta::test::isolateUserConfiguration();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
