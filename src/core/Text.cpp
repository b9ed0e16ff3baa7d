/*
 * Trimming helpers and the escaping of a text so that it stays one field of one line.
 */
#include "core/Text.h"

namespace lumenta {

std::string rtrim(std::string_view s, std::string_view blanks) {
    const auto e = s.find_last_not_of(blanks);
    // A text made of blanks only, or an empty one, gives "".
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string trim(std::string_view s, std::string_view blanks) {
    const auto b = s.find_first_not_of(blanks);
    // Leading blanks are cut first; rtrim then cuts the trailing ones of the rest.
    return b == std::string_view::npos ? std::string() : rtrim(s.substr(b), blanks);
}

std::string escapedField(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // The unsigned value is compared so that bytes from 0x80 up (parts of UTF-8 characters)
        // are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // Other control characters become "\x" and two lowercase hex digits, high nibble
            // first: ESC (27) gives "\x1b".
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

}  // namespace lumenta
