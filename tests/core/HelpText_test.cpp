/*
 * Checks that the help text and its topic table agree. The text is split into lines with any
 * trailing carriage return dropped, and each of the 30 topics must have its title on its list line
 * after leading spaces, and alone on its text line. The TOPICS heading, distinct titles and the
 * first and last topics' line numbers are fixed as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/HelpText.h"

namespace lumenta {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Dropping the \r makes the line check the same for LF and CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b);
}

// The help viewer jumps from a topic's list line to a fixed text line: both must hold
// that topic's title.
TEST(HelpTextTest, EveryTopicSitsOnItsListLineAndItsTextLine) {
    auto lines = linesOf(helpText());
    const auto& topics = helpTopics();
    ASSERT_EQ(topics.size(), 30u);
    EXPECT_EQ(lines.at(kHelpTopicsLine), "TOPICS");
    std::set<std::string> titles;
    for (const auto& t : topics) {
        SCOPED_TRACE(t.title);
        titles.insert(t.title);
        EXPECT_EQ(trimmed(lines.at(static_cast<std::size_t>(t.listLine))), t.title);
        EXPECT_EQ(lines.at(static_cast<std::size_t>(t.textLine)), t.title);
    }
    EXPECT_EQ(titles.size(), topics.size()) << "titles must differ";
    EXPECT_EQ(topics.front().listLine, 37);
    EXPECT_EQ(topics.front().textLine, 76);
    EXPECT_EQ(topics.back().listLine, 74);
    EXPECT_EQ(topics.back().textLine, 445);
}

}  // namespace
}  // namespace lumenta
