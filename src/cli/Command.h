#pragma once
// lumenta-cli: one registered function per command word; run in-process by the tests.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/ProgramFolder.h"
#include "core/UserPort.h"

namespace lumenta::cli {

// The words after the command name, taken apart as a command asks for them.
class ArgList {
public:
    explicit ArgList(std::vector<std::string> words) : words_(std::move(words)) {}
    // Takes "--name VALUE" or "--name=VALUE"; nothing when absent.
    std::optional<std::string> option(std::string_view name);
    std::vector<std::string> options(std::string_view name);  // every occurrence
    bool flag(std::string_view name);                          // takes "--name"
    // What is left once options are taken; throws UsageError on an unknown "--x".
    std::vector<std::string> positional() const;
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
};

// Wrong words on the command line: printed with the command's usage, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CliContext {
public:
    CliContext(std::vector<std::string> words, std::ostream& out, std::ostream& err,
               std::string homeFlag, bool yes, bool no);
    ~CliContext();

    ArgList args;
    std::ostream& out;
    std::ostream& err;
    const std::string homeFlag;
    const bool yes;  // --yes: answer Yes to every question
    const bool no;   // --no: answer No to every question

    UserPort& port();
    // The program folder, opened on first use; a folder that does not exist yet is set up
    // the way a first start does. A missing or broken piece is an error that names it.
    ProgramContext& program();

private:
    std::unique_ptr<UserPort> port_;
    std::unique_ptr<ProgramContext> program_;
};

using CommandFn = std::function<int(CliContext&)>;

// A static object of this type registers a command (the first word on the command line).
// `usage` is the synopsis after the program name ("log show [--dealer ID]"), optionally
// followed by lines that describe the command.
struct CommandRegistrar {
    CommandRegistrar(std::string word, std::string usage, CommandFn fn);
};

struct CommandInfo {
    std::string word;
    std::string usage;
};
std::vector<CommandInfo> registeredCommands();  // sorted by word

// Runs one command line (without the program name); returns the exit code.
int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace lumenta::cli
