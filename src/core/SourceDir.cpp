/*
 * Hands out the text of LUMENTA_SOURCE_DIR_TEXT, so only this file needs that macro defined.
 */
#include "core/SourceDir.h"

namespace lumenta {
const char* lumentaSourceDirText() { return LUMENTA_SOURCE_DIR_TEXT; }
}  // namespace lumenta
