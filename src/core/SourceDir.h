#pragma once
// Where this build's source tree is (the demo catalog and the catalog generator live there).
// Kept out of the compile lines so that every build folder compiles the rest alike and the
// compiler cache serves them all.

namespace lumenta {
const char* lumentaSourceDirText();
}  // namespace lumenta

#define LUMENTA_SOURCE_DIR (::lumenta::lumentaSourceDirText())
