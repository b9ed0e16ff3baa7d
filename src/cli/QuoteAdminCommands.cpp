// lumenta-cli user ..., lock ..., dealer ...: users of the store, record locks and the dealer record.
#include <random>

#include "cli/QuoteCommands.h"
#include "core/FileUtil.h"
#include "core/Text.h"
#include "quote/PrShipToViewer.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"
#include "quote/Workstation.h"

namespace lumenta::cli::quotecmd {

namespace {

// ---- user -------------------------------------------------------------------------------

std::string newDealerId(TQuote& q) {
    static const char alphabet[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<int> pick(0, 34);
    for (;;) {
        std::string id;
        for (int i = 0; i < 6; ++i) id += alphabet[pick(gen)];
        if (!q.FindUser(id)) return id;
    }
}

int runUser(CliContext& c) {
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    if (w.size() == 1 && w[0] == "list") {
        for (const auto& u : q.userRows())
            c.out << escapedField(u.s("SalesmanId")) << "\t" << escapedField(u.s("UserName")) << "\t"
                  << escapedField(u.s("MachineName")) << "\tSAQ=" << (u.b("SeeAllQuotes") ? "Yes" : "No")
                  << "\tSR=" << (u.b("ShowReports") ? "Yes" : "No")
                  << "\tUCS=" << (u.b("UseClientSettings") ? "Yes" : "No") << "\n";
        return 0;
    }
    if (w.size() == 3 && w[0] == "add") {
        const std::string& name = w[1];
        const std::string& pw = w[2];
        // Sizes count characters; a name or password is one line of printable text.
        const std::size_t nameLength = utf8Length(name), pwLength = utf8Length(pw);
        for (const auto& [field, value] : {std::pair{"UserName", &name}, std::pair{"Password", &pw}})
            if (!isValidUtf8(*value) || hasControlCharacter(*value))
                throw std::invalid_argument(std::string(field) + " must be printable UTF-8 text.");
        if (nameLength < 4 || nameLength > 20 || pwLength < 6 || pwLength > 10) {
            c.port().info("You input is either too short or too long.\rPlease try again and note the size requirements.");
            return 1;
        }
        std::string id = newDealerId(q);
        q.fAddUser(id, name, pw, readWorkstationInfo().computerName, true, true, true);
        q.pCreateClientField(id);
        c.out << id << "\n";
        return 0;
    }
    throw UsageError("Expected \"user list\" or \"user add NAME PASSWORD\".");
}

const CommandRegistrar userCommand("user",
                                   "user list\n"
                                   "user add NAME PASSWORD\n"
                                   "List the users of the quote store, or add one (prints the new dealer ID).",
                                   runUser);

// ---- lock -------------------------------------------------------------------------------

int runLock(CliContext& c) {
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    if (w.size() == 1 && w[0] == "show") {
        for (const auto& r : s->lockRows())
            c.out << r.s("QuoteNo") << "\t" << (r.b("Editing") ? "editing" : "held") << "\t"
                  << escapedField(r.s("CurrentEditor")) << "\n";
        return 0;
    }
    if (w.size() == 1 && w[0] == "clear-all") {
        s->pClearHeadersTableOfEditingLocks();
        return 0;
    }
    throw UsageError("Expected \"lock show\" or \"lock clear-all\".");
}

const CommandRegistrar lockCommand("lock",
                                   "lock show\n"
                                   "lock clear-all\n"
                                   "Show the quotes held by workstations, or free them all (Restore Record Lock).",
                                   runLock);

// ---- dealer -----------------------------------------------------------------------------

// The customer password is a secret: listings only say whether it is set.
const std::vector<std::string> kSecretDealerFields = {"PassWord"};

int runDealer(CliContext& c) {
    bool json = c.args.flag("json");
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    if (w.size() == 1 && w[0] == "show") {
        Row d = q.dealerRow();
        bool pwSet = !d.s("PassWord").empty();
        if (json) {
            bool first = true;
            c.out << "{";
            jsonFields(c.out, "Dealer", d, first, kSecretDealerFields);
            c.out << (first ? "" : ", ") << "\"PassWord\": " << (pwSet ? "\"********\"" : "\"\"") << "}\n";
        } else {
            textFields(c.out, "Dealer", d, "", false, kSecretDealerFields);
            c.out << "PassWord: " << (pwSet ? "********" : "") << "\n";
        }
        return 0;
    }
    if (w.size() == 3 && w[0] == "set") {
        // The dealer table of an older or newer store may have other fields than the schema.
        Table t = q.engine().table("Dealer");
        std::optional<FieldDef> field;
        for (const auto& f : t.fields())
            if (iequals(f.name, w[1])) field = f;
        if (!field) throw DbError("Dealer has no field \"" + escapedField(w[1]) + "\".");
        // Never on a command line, where other users of the machine could read it.
        if (iequals(field->name, "PassWord"))
            throw UsageError("The customer password is set with \"dealer password FILE\".");
        const FieldDef* def = quoteSchema("Dealer").field(field->name);
        q.pSetDealerField(field->name, fieldInput("Dealer", def ? *def : *field, w[2]));
        return 0;
    }
    if (w.size() == 2 && w[0] == "password") {
        // The entry and its repeat, one a line, as the window asks for it twice.
        const auto text = readWholeFile(w[1]);
        if (!text) throw std::runtime_error("Cannot read the password file " + escapedField(w[1]) + ".");
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text->size() && lines.size() < 3;) {
            std::size_t end = text->find('\n', at);
            if (end == std::string::npos) end = text->size();
            std::string line = text->substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            at = end + 1;
        }
        if (lines.size() != 2) throw std::invalid_argument("The password file holds the password twice, one a line.");
        if (lines[0] != lines[1]) {
            c.port().warning(kMsgCustPassWordsDiffer);
            return 1;
        }
        if (const std::string problem = TCustPassWord::fProblem(lines[0]); !problem.empty()) {
            c.port().warning(problem);
            return 1;
        }
        q.pSetCustNoPassword(lines[0]);
        return 0;
    }
    throw UsageError(
        "Expected \"dealer show [--json]\", \"dealer set FIELD VALUE\" or \"dealer password FILE\".");
}

const CommandRegistrar dealerCommand("dealer",
                                     "dealer show [--json]\n"
                                     "dealer set FIELD VALUE\n"
                                     "dealer password FILE\n"
                                     "Show the dealer record, change one of its fields by name, or set the customer\n"
                                     "password from FILE (the password twice, one a line; /dev/stdin reads it from a pipe).",
                                     runDealer);

}  // namespace

}  // namespace lumenta::cli::quotecmd
