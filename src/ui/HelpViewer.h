#pragma once
// "Help Topics": README.TXT of the program folder as a list of lines, with the topic list's
// jumps, "Topics" and the printed form.

#include <string>
#include <vector>

#include "core/UserPort.h"

namespace lumenta {

inline constexpr const char* kHelpFileName = "README.TXT";
inline constexpr const char* kHelpTopicsHint =
    "Click on one of the Topics below to see the related information.";

class TdlgHelp {
public:
    // "Help Topics: " + program title + " Help".
    static std::string Caption(const std::string& programTitle) {
        return "Help Topics: " + programTitle + " Help";
    }

    explicit TdlgHelp(std::string programFolder) : folder_(std::move(programFolder)) {}
    // Reads the file and goes to `startLine` (0 from the Help menu). False, with a message
    // that names the file, when it cannot be read: the viewer then stays closed.
    bool FormShow(UserPort& port, int startLine = 0);
    const std::vector<std::string>& lines() const { return lines_; }
    // The line shown at the top (and selected).
    int topLine() const { return top_; }
    // A click on a line: a line of the topic list jumps to its topic.
    void LineClick(int line);
    // "Topics": back to the topic list.
    void TopicsClick();
    // What "Print" prints: every line indented by eight blanks (Courier 12, one copy).
    std::vector<std::string> fPrintLines() const;

private:
    void goTo(int line);

    std::string folder_;
    std::vector<std::string> lines_;
    int top_ = 0;
};

}  // namespace lumenta
