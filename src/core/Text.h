#pragma once
// Text helpers: trimming, and stored texts shown on one line. The UTF-8 checks, lengths and
// cuts are in core/Utf8.h.

#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace lumenta {

// `s` without the trailing characters that are in `blanks` (texts are stored right-trimmed).
std::string rtrim(std::string_view s, std::string_view blanks = " ");
// `s` without the leading and trailing characters in `blanks` (by default white space).
std::string trim(std::string_view s, std::string_view blanks = " \t\r\n\v\f");

// `s` as one field of a tab-separated or "Name: value" line: backslash, tab, line breaks and
// the other control characters are written as escapes (\\, \t, \n, \r, \x1b), so a text can
// never start a line or a column of its own.
std::string escapedField(std::string_view s);

}  // namespace lumenta
