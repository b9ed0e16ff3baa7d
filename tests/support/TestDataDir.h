#pragma once
// Where the tests' own files (fixtures, golden texts, the loopback servers) are. Kept out of the
// compile lines so that every build folder compiles the tests alike.

namespace lumenta {
const char* testDataDirText();
}  // namespace lumenta

#define LUMENTA_TEST_DATA_DIR (::lumenta::testDataDirText())
