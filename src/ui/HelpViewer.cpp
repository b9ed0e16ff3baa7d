// The help viewer over README.TXT.
#include "ui/HelpViewer.h"

#include <algorithm>

#include "core/FileUtil.h"
#include "core/HelpText.h"
#include "core/Utf8.h"

namespace lumenta {

// Each call reads the file again and rebuilds the lines, so an edited file shows its new text.
bool TdlgHelp::FormShow(UserPort& port, int startLine) {
    const std::string path = folder_ + "/" + kHelpFileName;
    const auto text = readWholeFile(path);
    if (!text) {
        port.error("The help file " + path + " cannot be read, so there is no help to show.");
        return false;
    }
    // The lines are cleared first, so reopening the viewer does not append a second copy.
    lines_.clear();
    std::size_t at = 0;
    // A final newline adds no empty last line, because the loop stops once `at` reaches the text
    // size.
    while (at < text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        // Drops the carriage return of CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that is not UTF-8 is shown empty, so the lines after it keep their numbers.
        lines_.push_back(isValidUtf8(line) ? line : std::string());
        at = end + 1;
    }
    goTo(startLine);
    return true;
}

void TdlgHelp::goTo(int line) {
    // An empty file gives last 0, so the top line becomes 0 and never -1.
    const int last = lines_.empty() ? 0 : static_cast<int>(lines_.size()) - 1;
    top_ = std::clamp(line, 0, last);
}

void TdlgHelp::LineClick(int line) {
    // A line that is in no topic entry is ignored; the first topic with that list line wins.
    for (const auto& t : helpTopics())
        if (t.listLine == line) {
            goTo(t.textLine);
            return;
        }
}

void TdlgHelp::TopicsClick() {
    goTo(kHelpTopicsLine);
}

std::vector<std::string> TdlgHelp::fPrintLines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_)
        out.push_back("        " + l);
    return out;
}

}  // namespace lumenta
