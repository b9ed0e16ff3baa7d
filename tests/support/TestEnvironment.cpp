/*
 * Points XDG_CONFIG_HOME at one static temporary folder, shared by the whole process.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>

#include "support/TempDir.h"

namespace lumenta::test {

void isolateUserConfiguration() {
    static const TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
}

}  // namespace lumenta::test
