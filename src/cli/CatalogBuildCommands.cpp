// lumenta-cli catalog ...: the one "catalog" command word and its subcommand table, plus
// the subcommands that make catalogs: build, check, generate.

#include <cerrno>
#include <cstring>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "app/data/Settings.h"
#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "cli/CatalogCommands.h"
#include "core/SourceDir.h"

namespace lumenta::cli {

namespace {

struct Subcommand {
    std::string usage;
    std::function<int(CliContext&)> fn;
};

// A function-local static is built on its first call, so registrars in other source files can add
// subcommands during static initialization in any order.
std::map<std::string, Subcommand>& subcommands() {
    static std::map<std::string, Subcommand> table;
    return table;
}

// Prints only the first line of each usage text, in word order as the map keeps it.
void listSubcommands(std::ostream& os) {
    os << "Subcommands:\n";
    for (const auto& [word, sub] : subcommands())
        os << "  lumenta-cli " << sub.usage.substr(0, sub.usage.find('\n')) << "\n";
}

// With no words the list goes to stderr with exit code 2; with "help" it goes to stdout with 0.
int runCatalog(CliContext& c) {
    std::vector<std::string> words = c.args.words();
    if (words.empty() || words.front() == "help") {
        listSubcommands(words.empty() ? c.err : c.out);
        return words.empty() ? 2 : 0;
    }
    const std::string sub = words.front();
    auto it = subcommands().find(sub);
    if (it == subcommands().end()) {
        c.err << "Unknown catalog subcommand \"" << sub << "\".\n";
        listSubcommands(c.err);
        return 2;
    }
    // The subcommand's function sees only the words after its name, e.g. "catalog check SRC"
    // reaches runCheck with just SRC.
    words.erase(words.begin());
    c.args = ArgList(std::move(words));
    try {
        return it->second.fn(c);
    } catch (const UsageError& e) {
        c.err << "lumenta-cli catalog " << sub << ": " << e.what() << "\nUsage:\n  lumenta-cli "
              << it->second.usage << "\n";
        return 2;
    }
}

// Building needs only the table password, not a set-up program folder.
std::string tablePassword(const CliContext& c) {
    return Settings(resolveProgramFolder(c.homeFlag)).tablePassword();
}

int runBuild(CliContext& c) {
    const auto version = c.args.option("version");
    const auto pos = c.args.positional();
    if (pos.size() != 2) throw UsageError("build needs SRC and OUTDIR.");
    // An empty --version is accepted; only a missing option fails.
    if (!version) throw UsageError("build needs --version V (--version \"\" for unversioned names).");
    TableEngine engine(tablePassword(c));
    try {
        buildCatalog(engine, pos[0], pos[1], *version, &c.out);
    } catch (const CatalogBuildError& e) {
        // A build error with no problem list is reported by its message alone; with problems, each
        // one is printed and then counted in a summary.
        if (e.problems().empty()) {
            c.err << e.what() << "\n";
        } else {
            for (const auto& p : e.problems()) c.err << formatProblem(p) << "\n";
            c.err << "Nothing was built: " << e.problems().size() << " problem"
                  << (e.problems().size() == 1 ? "" : "s") << " in " << pos[0] << "\n";
        }
        return 1;
    }
    return 0;
}

int runCheck(CliContext& c) {
    const auto pos = c.args.positional();
    if (pos.size() != 1) throw UsageError("check needs SRC.");
    // Problem lines go to stdout and the summary to stderr, so stdout holds only the problem list.
    const auto problems = checkCatalog(pos[0]);
    for (const auto& p : problems) c.out << formatProblem(p) << "\n";
    if (problems.empty()) {
        c.err << pos[0] << ": no problems found\n";
        return 0;
    }
    c.err << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " found\n";
    return 1;
}

std::string count(ArgList& args, const char* name) {
    auto v = args.option(name);
    if (!v) throw UsageError(std::string("generate needs --") + name + " N.");
    // Digits only, one to seven of them: "12" passes, while "-3", "1.5" and "10000000" are
    // refused. The value is handed to the script as text.
    if (v->empty() || v->find_first_not_of("0123456789") != std::string::npos || v->size() > 7)
        throw UsageError(std::string("--") + name + " takes a whole number.");
    return *v;
}

// Runs the generator script directly (no shell): the arguments stay arguments.
int runGenerate(CliContext& c) {
    const std::string cabinets = count(c.args, "cabinets");
    const std::string styles = count(c.args, "styles");
    const std::string columns = count(c.args, "price-columns");
    const auto pos = c.args.positional();
    if (pos.size() != 1) throw UsageError("generate needs OUTSRC.");
    // The script path is fixed from the source folder, and the readable check gives a clear
    // message before any fork.
    const std::string script = std::string(LUMENTA_SOURCE_DIR) + "/scripts/generate_catalog.py";
    if (access(script.c_str(), R_OK) != 0) {
        c.err << "The generator " << script << " is not available.\n";
        return 1;
    }
    std::vector<std::string> argv{"python3", script, pos[0], "--cabinets", cabinets, "--styles", styles,
                                  "--price-columns", columns};
    std::vector<char*> raw;
    // execvp needs non-const char pointers. These point into argv, which outlives the child start,
    // and the list must end with nullptr.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    // Flushing before the fork keeps earlier output ahead of the script's output.
    c.out.flush();
    const pid_t pid = fork();
    if (pid < 0) {
        c.err << "Cannot start python3: " << std::strerror(errno) << "\n";
        return 1;
    }
    if (pid == 0) {
        execvp("python3", raw.data());
        // When exec fails, _exit is used rather than exit, so the child runs no cleanup on its
        // copy of the parent's state; 127 is the usual command-not-found status.
        _exit(127);
    }
    int status = 0;
    // The wait is retried when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with status 0 counts as success; a crash or a signal is a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    c.err << "The generator failed.\n";
    return 1;
}

const CommandRegistrar catalogCommand(
    "catalog",
    "catalog SUBCOMMAND [ARGS]\n"
    "Build, check and read catalogs. \"lumenta-cli catalog help\" lists every subcommand, e.g.:\n"
    "catalog build SRC OUTDIR --version V   build the tables of price version V from CSV sources\n"
    "catalog check SRC                      list problems in CSV sources as file:row:column: message",
    runCatalog);

const CatalogSubcommandRegistrar buildSub(
    "build", "catalog build SRC OUTDIR --version V\n"
             "Builds <Table><V>.ADT (encrypted) from SRC/<Table>.csv into OUTDIR, replacing that version.",
    runBuild);
const CatalogSubcommandRegistrar checkSub(
    "check", "catalog check SRC\n"
             "Prints one line file:row:column: message per problem; exit code 1 when there is any.",
    runCheck);
const CatalogSubcommandRegistrar generateSub(
    "generate", "catalog generate OUTSRC --cabinets N --styles M --price-columns P\n"
                "Writes a large synthetic catalog source folder (python3 scripts/generate_catalog.py).",
    runGenerate);

}  // namespace

// A later registration of the same word replaces the earlier one.
void registerCatalogSubcommand(std::string sub, std::string usage, std::function<int(CliContext&)> fn) {
    subcommands()[std::move(sub)] = Subcommand{std::move(usage), std::move(fn)};
}

}  // namespace lumenta::cli
