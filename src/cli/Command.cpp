/*
 * Holds the table of command words and runs one command line. CommandRegistrar objects add each
 * word with its usage text and function during static initialization. runCli first takes the
 * global options --home, --yes, --no and --help, picks the command by the first remaining word,
 * and calls it with a CliContext holding the words after it. ArgList consumes options by erasing
 * them from its words, so commands read their options before asking for positional words. Usage
 * errors exit with 2; store and other errors exit with 1.
 */
#include "cli/Command.h"

#include <algorithm>
#include <sstream>

#include "app/data/Value.h"
#include "cli/CliUserPort.h"
#include "core/DefaultSetup.h"
#include "quote/PrQuote.h"

namespace lumenta::cli {

namespace {

struct Entry {
    std::string word;
    std::string usage;
    CommandFn fn;
};

// A function-local static, so registrars in any source file can add to it during static
// initialization.
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}

// Leading dashes are dropped, so option("home") and option("--home") both look for "--home".
std::string bare(std::string_view name) {
    while (!name.empty() && name.front() == '-') name.remove_prefix(1);
    return std::string(name);
}

// Index of the "--" that ends the options, or the size.
std::size_t optionsEnd(const std::vector<std::string>& w) {
    // Only words before the first "--" are searched for options; every word after it is
    // positional.
    auto it = std::find(w.begin(), w.end(), "--");
    return static_cast<std::size_t>(it - w.begin());
}

void printUsage(std::ostream& os, const std::string& usage, const std::string& indent) {
    std::istringstream lines(usage);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // The first usage line gets the program prefix, and further lines are indented as
        // description.
        os << indent << (first ? "lumenta-cli [options] " : "    ") << line << "\n";
        first = false;
    }
}

void printHelp(std::ostream& os) {
    os << "Usage: lumenta-cli [--home DIR] [--yes | --no] COMMAND [ARGS]\n\n"
          "Options:\n"
          "  --home DIR  program folder (default $LUMENTA_HOME, else ~/.local/share/Lumenta)\n"
          "  --yes       answer Yes to every question\n"
          "  --no        answer No to every question (without either, questions are answered No)\n"
          "  --help      show this help, or the usage of COMMAND\n\n"
          "Commands:\n";
    for (const auto& c : registeredCommands()) printUsage(os, c.usage, "  ");
    os << "  lumenta-cli help [COMMAND]\n";
}

const Entry* findCommand(const std::string& word) {
    for (const auto& e : registry())
        if (e.word == word) return &e;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ArgList

std::optional<std::string> ArgList::option(std::string_view name) {
    const std::string opt = "--" + bare(name);
    const std::size_t end = optionsEnd(words_);
    for (std::size_t i = 0; i < end; ++i) {
        const std::string& w = words_[i];
        if (w == opt) {
            // The value must come before the "--", so "--home" as the last option word is a usage
            // error.
            if (i + 1 >= end) throw UsageError("Option " + opt + " needs a value.");
            std::string v = words_[i + 1];
            // The option and its value are erased from the words, so a later call finds the next
            // occurrence and positional() no longer sees them.
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i), words_.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return v;
        }
        // This is the "--name=value" form; "--name=" yields an empty value.
        if (w.rfind(opt + "=", 0) == 0) {
            std::string v = w.substr(opt.size() + 1);
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
            return v;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ArgList::options(std::string_view name) {
    std::vector<std::string> out;
    while (auto v = option(name)) out.push_back(*v);
    return out;
}

bool ArgList::flag(std::string_view name) {
    const std::string opt = "--" + bare(name);
    bool found = false;
    std::size_t end = optionsEnd(words_);
    for (std::size_t i = 0; i < end;) {
        if (words_[i] == opt) {
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
            // The end of the option area moves back with each erased word, so it keeps pointing at
            // the "--".
            --end;
            found = true;
        } else if (words_[i].rfind(opt + "=", 0) == 0) {
            // A flag written as "--name=value" is refused rather than ignored.
            throw UsageError("Option " + opt + " takes no value.");
        } else {
            ++i;
        }
    }
    return found;
}

std::vector<std::string> ArgList::positional() const {
    std::vector<std::string> out;
    const std::size_t end = optionsEnd(words_);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        // Words after "--" pass even when they start with "--".
        if (i == end) continue;  // the "--" itself
        const std::string& w = words_[i];
        // Any "--word" still before "--" was not read as an option and is reported; a lone "-x"
        // passes as a word.
        if (i < end && w.size() > 2 && w.rfind("--", 0) == 0) throw UsageError("Unknown option " + w);
        out.push_back(w);
    }
    return out;
}

// ---------------------------------------------------------------- CliContext

CliContext::CliContext(std::vector<std::string> words, std::ostream& o, std::ostream& e, std::string home,
                       bool y, bool n)
    : args(std::move(words)), out(o), err(e), homeFlag(std::move(home)), yes(y), no(n),
      port_(std::make_unique<CliUserPort>(e, y, n)) {}

CliContext::~CliContext() = default;

UserPort& CliContext::port() { return *port_; }

ProgramContext& CliContext::program() {
    // The program folder is opened once, on first use, so commands that never ask for it run
    // without one.
    if (program_) return *program_;
    std::ostringstream created;
    program_ = openProgramFolder(resolveProgramFolder(homeFlag), port(), created);
    // A first start tells what it made, away from the command's own output.
    if (!created.str().empty()) err << created.str();
    return *program_;
}

// ---------------------------------------------------------------- registry and run

CommandRegistrar::CommandRegistrar(std::string word, std::string usage, CommandFn fn) {
    registry().push_back({std::move(word), std::move(usage), std::move(fn)});
}

std::vector<CommandInfo> registeredCommands() {
    std::vector<CommandInfo> out;
    for (const auto& e : registry()) out.push_back({e.word, e.usage});
    // The list is sorted by word for help. The registry itself keeps registration order, and
    // findCommand returns the first entry with a matching word.
    std::sort(out.begin(), out.end(), [](const CommandInfo& a, const CommandInfo& b) { return a.word < b.word; });
    return out;
}

int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    ArgList all(argv);
    std::string home;
    bool yes = false, no = false, help = false;
    try {
        // Global options are taken from every word before "--", including those after the command
        // word, so a command cannot have its own --home, --yes, --no or --help.
        if (auto h = all.option("home")) home = *h;
        yes = all.flag("yes");
        no = all.flag("no");
        help = all.flag("help");
    } catch (const UsageError& e) {
        err << "lumenta-cli: " << e.what() << "\n";
        return 2;
    }
    std::vector<std::string> words = all.words();
    // A leading "--" is dropped so the next word is read as the command.
    if (!words.empty() && words.front() == "--") words.erase(words.begin());
    if (words.empty()) {
        // With no command, help goes to stdout with exit code 0 when --help was given, else to
        // stderr with 2.
        printHelp(help ? out : err);
        return help ? 0 : 2;
    }
    const std::string word = words.front();
    words.erase(words.begin());

    if (word == "help") {
        if (words.empty()) {
            printHelp(out);
            return 0;
        }
        const Entry* e = findCommand(words.front());
        if (!e) {
            err << "Unknown command \"" << words.front() << "\". Run \"lumenta-cli help\" for the list.\n";
            return 2;
        }
        printUsage(out, e->usage, "");
        return 0;
    }
    const Entry* cmd = findCommand(word);
    if (!cmd) {
        err << "Unknown command \"" << word << "\". Run \"lumenta-cli help\" for the list.\n";
        return 2;
    }
    if (help) {
        printUsage(out, cmd->usage, "");
        return 0;
    }
    // This is checked only when a command runs; help is still printed when both flags are given.
    if (yes && no) {
        err << "lumenta-cli: --yes and --no cannot be used together.\n";
        return 2;
    }

    CliContext ctx(std::move(words), out, err, home, yes, no);
    try {
        return cmd->fn(ctx);
    } catch (const UsageError& e) {
        err << "lumenta-cli " << cmd->word << ": " << e.what() << "\nUsage:\n";
        printUsage(err, cmd->usage, "  ");
        return 2;
    } catch (const DbError& e) {
        err << CliUserPort::printable(storeErrorText(e)) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace lumenta::cli
