#pragma once
// The help text file README.TXT written into a new program folder. The help viewer jumps
// from the topic list (lines 37 to 74, counted from 0) to fixed lines; this text keeps
// every topic at its line.

#include <string>
#include <vector>

namespace lumenta {

struct HelpTopic {
    int listLine;   // line of the topic in the list
    int textLine;   // line where the topic's text starts
    const char* title;
};

const std::vector<HelpTopic>& helpTopics();
inline constexpr int kHelpTopicsLine = 35;
std::string helpText();

}  // namespace lumenta
