// lumenta-cli shipto ...: the dealer's saved ship-to addresses, checked as the editor checks them.
#include "cli/QuoteCommands.h"
#include "core/Text.h"
#include "ui/ShipTo.h"

namespace lumenta::cli::quotecmd {

namespace {

// The option of `shipto add` for each address field, in the editor's order.
struct ShipToOption {
    // The option name without dashes, as in --city.
    const char* option;
    // The field name in the ship-to store.
    const char* field;
};
// "name" must stay first: runShipTo reads given.front() as the --name option.
const ShipToOption kOptions[] = {{"name", "ShipName"},         {"address1", "ShipAddress1"},
                                 {"address2", "ShipAddress2"}, {"city", "ShipCity"},
                                 {"state", "ShipState"},       {"zip", "ShipZip"},
                                 {"phone", "ShipPhone"},       {"cellular", "ShipCellular"},
                                 {"phone2", "ShipBeeper"},     {"contact", "ShipContact"}};

// FIELD of `shipto set`: the store's name (ShipCity) or the option's (city).
const char* addressField(const std::string& word) {
    // Case-insensitive on either name: "CITY" and "shipcity" both give ShipCity.
    for (const auto& o : kOptions)
        if (iequals(word, o.option) || iequals(word, o.field)) return o.field;
    throw std::invalid_argument(
        "\"" + escapedField(word) +
        "\" is not an address field (name, address1, address2, city, state, zip, phone, "
        "cellular, phone2, contact).");
}

// A typed value as the store keeps it: the editor's check (which also completes a phone and
// puts a state in upper case), then the field's own (text that is not UTF-8 or holds control
// characters).
std::string checkedValue(const std::string& field, const std::string& text) {
    // Copied because the editor's check may rewrite the value, completing a phone or upper-casing
    // a state.
    std::string value = text;
    if (const std::string problem = fShipToFieldProblem(field, value); !problem.empty())
        throw std::invalid_argument(problem);
    // The field's own check may throw too; the stored form comes back as text.
    return fieldInput("QuoteShipTo", field, value).toString();
}

void findAddress(TQuote& q, const std::string& word) {
    const int recNo = number(word, "address number");
    if (!q.FindShipTo(recNo)) throw DbError("Ship-to address " + std::to_string(recNo) + " does not exist.");
}

void listAddresses(CliContext& c, TQuote& q) {
    // Walks every saved address from first to last; each line has the number, "default" or "-",
    // then the fields of shipToFieldInfos, tab-separated.
    for (bool more = q.pShipToFirst(); more; more = q.pShipToNext()) {
        const Row r = q.shipToRow();
        c.out << r.s("RecNo") << "\t" << (r.b("Default") ? "default" : "-");
        for (const auto& f : shipToFieldInfos())
            c.out << "\t" << escapedField(r.s(f.field));
        c.out << "\n";
    }
}

int runShipTo(CliContext& c) {
    // Every option is read before the subcommand is known, so any address option given outside
    // "shipto add" is refused.
    std::vector<std::pair<std::string, std::optional<std::string>>> given;
    for (const auto& o : kOptions)
        given.emplace_back(o.field, c.args.option(o.option));
    auto w = c.args.positional();
    const bool adding = w.size() == 1 && w[0] == "add";
    for (const auto& [field, value] : given)
        if (value && !adding) throw UsageError("Address options belong to \"shipto add\".");
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    TShipToViewer viewer(q, c.port());
    TShipToEditor editor(q);
    if (w.size() == 1 && w[0] == "list") {
        listAddresses(c, q);
        return 0;
    }
    if (adding) {
        // --name must be present and not empty.
        if (!given.front().second || given.front().second->empty())
            throw UsageError("\"shipto add\" needs --name.");
        // Every value is checked before the address is begun: a refused one adds nothing.
        ShipToEntries entries;
        // checkedValue throws on the first refused value, before AddNewClick begins the address.
        for (const auto& [field, value] : given)
            if (value) entries.emplace_back(field, checkedValue(field, *value));
        viewer.AddNewClick();
        // A non-negative result counts as refused and ends with 1; only a negative one goes on to
        // print the number.
        if (fPostShipToEntries(editor, c.port(), entries) >= 0) return 1;
        // Prints the number of the address now current, the new one.
        c.out << q.shipToRow().s("RecNo") << "\n";
        return 0;
    }
    if (w.size() == 4 && w[0] == "set") {
        findAddress(q, w[1]);
        const char* field = addressField(w[2]);
        ShipToEntries entries{{field, checkedValue(field, w[3])}};
        // EditClick works on the address findAddress made current.
        viewer.EditClick();
        if (fPostShipToEntries(editor, c.port(), entries) >= 0) return 1;
        return 0;
    }
    if (w.size() == 2 && w[0] == "default") {
        findAddress(q, w[1]);
        viewer.SetDefaultClick();
        return 0;
    }
    if (w.size() == 2 && w[0] == "delete") {
        findAddress(q, w[1]);
        // The default address is never deleted.
        if (viewer.CurrentIsDefault()) {
            c.port().error(kMsgDefaultAddressKept);
            return 1;
        }
        // The number is kept before the delete so the address can be looked up again afterwards.
        const std::string recNo = q.shipToRow().s("RecNo");
        viewer.DeleteClick();
        // Still found means the delete did not happen, e.g. a declined confirmation, and the exit
        // is 1.
        return q.FindShipTo(number(recNo, "address number")) ? 1 : 0;
    }
    throw UsageError(
        "Expected \"shipto list\", \"shipto add --name NAME [FIELDS]\", \"shipto set N FIELD VALUE\", "
        "\"shipto default N\" or \"shipto delete N\".");
}

const CommandRegistrar shipToCommand(
    "shipto",
    "shipto list\n"
    "shipto add --name NAME [--address1 T] [--address2 T] [--city T] [--state ST] [--zip Z] [--phone P]\n"
    "           [--cellular P] [--phone2 P] [--contact T]\n"
    "shipto set N FIELD VALUE\n"
    "shipto default N\n"
    "shipto delete N\n"
    "The dealer's saved ship-to addresses: list them (number, default mark, the ten fields), add one\n"
    "(prints its number), change a field, make one the default (copied into the dealer record) or\n"
    "delete one (asks first; the default address is kept).",
    runShipTo);

}  // namespace

}  // namespace lumenta::cli::quotecmd
