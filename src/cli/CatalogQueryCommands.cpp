// lumenta-cli catalog tree / search / choices: what the cabinet page and the room page of a
// room would show, read from the catalog of one price version.

#include <algorithm>
#include <memory>

#include "catalog/CatalogOpen.h"
#include "catalog/PrCatalog.h"
#include "cli/CatalogCommands.h"

namespace lumenta::cli {

namespace {

// Opens the catalog of --version, else of the running version.
std::unique_ptr<TCatalog> openCatalog(CliContext& c, const std::optional<std::string>& versionFlag) {
    // A missing --version is passed on as an empty string.
    return openProgramCatalog(c.program(), versionFlag ? *versionFlag : std::string());
}

// Positions the room's catalog and box construction given by abbreviation.
bool positionRoom(CliContext& c, TCatalog& cat, const std::optional<std::string>& catalog,
                  const std::optional<std::string>& box) {
    // Each option may be left out. An abbreviation that maps to no choice number (0 or below), or
    // whose choice cannot be positioned, stops the command with a message.
    if (catalog) {
        const int n = cat.fChoiceNoByAbbrev("CAT", *catalog);
        if (n <= 0 || !cat.fFindCatalogChoice(n)) {
            c.err << "No catalog choice \"" << *catalog << "\".\n";
            return false;
        }
    }
    if (box) {
        const int n = cat.fChoiceNoByAbbrev("CBX", *box);
        if (n <= 0 || !cat.fFindCabBoxConst(n)) {
            c.err << "No box construction \"" << *box << "\".\n";
            return false;
        }
    }
    return true;
}

int runTree(CliContext& c) {
    const auto version = c.args.option("version");
    const auto catalog = c.args.option("catalog");
    const auto box = c.args.option("box");
    // The options are read first, so positional() sees only what is left, and any leftover word is
    // refused.
    if (!c.args.positional().empty()) throw UsageError("tree takes no words besides its options.");
    auto cat = openCatalog(c, version);
    if (!cat) return 1;
    if (!positionRoom(c, *cat, catalog, box)) return 1;
    // The outline of the positioned catalog is printed line by line.
    for (const std::string& line : outlineLines(cat->CreateOutline())) c.out << line << "\n";
    return 0;
}

int runSearch(CliContext& c) {
    const auto version = c.args.option("version");
    const auto catalog = c.args.option("catalog");
    const auto box = c.args.option("box");
    const auto pos = c.args.positional();
    if (pos.size() > 1) throw UsageError("search takes at most one PREFIX.");
    auto cat = openCatalog(c, version);
    if (!cat) return 1;
    if (!positionRoom(c, *cat, catalog, box)) return 1;
    // With no PREFIX, an empty one is passed to the filter.
    for (const std::string& name : cat->fLoadSearchListBoxFiltered(pos.empty() ? "" : pos[0])) c.out << name << "\n";
    return 0;
}

int runChoices(CliContext& c) {
    const auto version = c.args.option("version");
    // --set may be given many times, and each one becomes one fixed choice of the room.
    const auto sets = c.args.options("set");
    const auto pos = c.args.positional();
    if (pos.size() != 1) throw UsageError("choices needs one parameter CODE.");
    auto cat = openCatalog(c, version);
    if (!cat) return 1;

    const std::string code = pos[0];
    const int parmNo = cat->GetParmNo(code);
    if (parmNo <= 0) {
        c.err << "No room parameter \"" << code << "\".\n";
        return 1;
    }
    RoomChoices room;
    for (const std::string& s : sets) {
        const auto eq = s.find('=');
        // An "=" at the start, or no "=" at all, is a usage error; e.g. "CAT=STD" splits into the
        // code CAT and the abbreviation STD.
        if (eq == std::string::npos || eq == 0) throw UsageError("--set takes CODE=ABBREV, not \"" + s + "\".");
        const std::string setCode = s.substr(0, eq);
        const std::string abbrev = s.substr(eq + 1);
        const int setParm = cat->GetParmNo(setCode);
        if (setParm <= 0) {
            c.err << "No room parameter \"" << setCode << "\".\n";
            return 1;
        }
        const int choice = cat->fChoiceNoByAbbrev(setCode, abbrev);
        if (choice <= 0) {
            c.err << "No choice \"" << abbrev << "\" for \"" << setCode << "\".\n";
            return 1;
        }
        // The room keeps each choice both by parameter number and by code with its abbreviation; a
        // repeated code overwrites the earlier entry.
        room.choiceNo[setParm] = choice;
        room.abbrev[setCode] = abbrev;
    }
    // The room's parameters are set before the lists are created and the rule context is built.
    // The parameter's choices are then filtered by DisableItems against that room.
    cat->pSetRoomCatalogParms(room);
    cat->CreateLists();
    const RoomRuleContext rc = cat->fRoomRuleContext(room);
    const ChoiceList kept = cat->DisableItems(parmNo, rc, room, cat->ParmsList(parmNo));
    for (const ChoiceEntry& e : kept)
        c.out << e.choiceNo() << "\t" << cat->ChoiceAbbrev(parmNo, e.choiceNo()) << "\t" << e.name << "\n";
    return 0;
}

const CatalogSubcommandRegistrar treeCommand(
    "tree", "catalog tree [--version V] [--catalog CAT] [--box CBX]\n"
            "  The catalog tree (root, groups, classes, parts) a room with these choices shows.",
    runTree);
const CatalogSubcommandRegistrar searchCommand(
    "search", "catalog search [PREFIX] [--version V] [--catalog CAT] [--box CBX]\n"
              "  Part names starting with PREFIX (case ignored), in part-name order.",
    runSearch);
const CatalogSubcommandRegistrar choicesCommand(
    "choices", "catalog choices CODE [--version V] [--set CODE=ABBREV]...\n"
               "  The choices of parameter CODE a room with these choices may take: number, abbreviation, name.",
    runChoices);

}  // namespace

}  // namespace lumenta::cli
