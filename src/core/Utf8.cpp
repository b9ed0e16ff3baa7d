#include "core/Utf8.h"

namespace lumenta {

namespace {

// Bytes of the valid character that starts at `s[i]`, 0 when none starts there.
std::size_t charLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

// Walks `s` character by character; a stray byte is a character of its own.
template <class F>
void eachChar(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        const std::size_t step = n ? n : 1;
        if (!f(i, step, n != 0)) return;
        i += step;
    }
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    bool ok = true;
    eachChar(s, [&](std::size_t, std::size_t, bool valid) { return ok = valid; });
    return ok;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    eachChar(s, [&](std::size_t, std::size_t, bool) { return ++n, true; });
    return n;
}

std::string utf8Prefix(std::string_view s, std::size_t n) {
    std::size_t end = 0, count = 0;
    eachChar(s, [&](std::size_t i, std::size_t len, bool) {
        if (count == n) return false;
        ++count;
        end = i + len;
        return true;
    });
    return std::string(s.substr(0, end));
}

bool hasControlCharacter(std::string_view s, std::string_view allowed) {
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 || c == 0x7F) && allowed.find(ch) == std::string_view::npos) return true;
    }
    return false;
}

}  // namespace lumenta
