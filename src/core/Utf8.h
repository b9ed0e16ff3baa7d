#pragma once
// Checks of text that comes from outside (catalog sources, typed values) before it is stored.

#include <string_view>

namespace lumenta {

// True when the bytes are well-formed UTF-8: no stray continuation byte, no cut or overlong
// sequence, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// True when the text holds a control character (below U+0020, or U+007F): a line break or
// tab inside a value would forge rows in tab-separated output and lines in reports.
bool hasControlCharacter(std::string_view text);

}  // namespace lumenta
