#pragma once
// Messages and memos of the program break lines with "\r" (and files with "\r\n"); shown on a
// terminal or in a document every break is one "\n".

#include <string>

namespace lumenta {

inline std::string unixLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace lumenta
