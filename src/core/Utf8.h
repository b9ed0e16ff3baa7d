#pragma once
// Texts of the program are UTF-8. Checks of text that comes from outside (catalog sources,
// typed values) before it is stored, and widths that count characters, never bytes: a cut
// never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumenta {

// True when the bytes are well-formed UTF-8: no stray continuation byte, no cut or overlong
// sequence, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// True when the text holds a control character (below U+0020, or U+007F) that is not in
// `allowed`: a line break or tab inside a value would forge rows in tab-separated output and
// lines in reports.
bool hasControlCharacter(std::string_view text, std::string_view allowed = {});

// Characters of `text`; a byte that does not belong to a valid character counts as one.
std::size_t utf8Length(std::string_view text);

// The first `n` characters of `text`.
std::string utf8Prefix(std::string_view text, std::size_t n);

}  // namespace lumenta
