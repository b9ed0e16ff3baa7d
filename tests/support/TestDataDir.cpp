/*
 * Returns the test data folder given at build time by LUMENTA_TEST_DATA_DIR_TEXT.
 */
#include "support/TestDataDir.h"

namespace lumenta {
const char* testDataDirText() { return LUMENTA_TEST_DATA_DIR_TEXT; }
}  // namespace lumenta
