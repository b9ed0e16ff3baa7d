/*
 * Checks CliUserPort, which stands in for dialogs on the command line. confirm answers from the
 * yes and no flags without reading any input, and it prints the question along with the flag that
 * decided. Messages go to the given error stream, with carriage returns turned into line breaks.
 * input and the file and folder choices give nothing unless an answer was set beforehand, and
 * input uses its answer only once.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliUserPort.h"

namespace lumenta::cli {
namespace {

TEST(CliUserPortTest, ConfirmAnswersFromTheFlagsAndNeverWaits) {
    struct Case {
        bool yes, no, answer;
        const char* note;
    } cases[] = {
        {true, false, true, "--yes"},
        {false, true, false, "--no"},
        {false, false, false, "--yes or --no"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        CliUserPort port(err, c.yes, c.no);
        // The "\r" in the question is printed as a line break, and the note names the flag that
        // decided the answer.
        EXPECT_EQ(port.confirm("Delete Quote?\rReally?", "Confirm"), c.answer) << c.note;
        EXPECT_NE(err.str().find("Delete Quote?\nReally?"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.note), std::string::npos) << err.str();
    }
}

TEST(CliUserPortTest, MessagesGoToTheErrorStreamWithLineBreaks) {
    std::ostringstream err;
    CliUserPort port(err, false, false);
    port.info("one\rtwo");
    port.warning("careful");
    port.error("bad\r\nthing", "Title");
    // Warnings and errors get a prefix, errors also carry their title in brackets, and each
    // message ends with a line break.
    EXPECT_EQ(err.str(), "one\ntwo\nWarning: careful\nError: [Title] bad\nthing\n");
}

TEST(CliUserPortTest, InputAndChoicesGiveNothingUnlessAnAnswerWasSetAndUseItOnce) {
    std::ostringstream err;
    CliUserPort port(err, true, false);
    EXPECT_EQ(port.input("Caption", "Name?"), std::nullopt);
    EXPECT_EQ(port.chooseFile("Open", "/", "*.ADT"), std::nullopt);
    EXPECT_EQ(port.chooseFolder("Folder", "/"), std::nullopt);
    port.setInputAnswer("Kitchen");
    port.setFileAnswer("/tmp/a.csv");
    port.setFolderAnswer("/tmp");
    EXPECT_EQ(port.input("Caption", "Name?"), "Kitchen");
    EXPECT_EQ(port.input("Caption", "Name?"), std::nullopt);
    EXPECT_EQ(port.chooseFile("Open", "/", "*.csv"), "/tmp/a.csv");
    EXPECT_EQ(port.chooseFolder("Folder", "/"), "/tmp");
}

TEST(CliUserPortTest, PrintableTurnsEachLineBreakIntoOneNewLine) {
    // "\r\n" and "\n\r" each count as one break, while "\r\r" counts as two.
    EXPECT_EQ(CliUserPort::printable("a\rb\r\nc\n\rd"), "a\nb\nc\n\nd");
    EXPECT_EQ(CliUserPort::printable("\r\r"), "\n\n");
}

}  // namespace
}  // namespace lumenta::cli
