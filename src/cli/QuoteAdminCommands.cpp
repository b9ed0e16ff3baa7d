// lumenta-cli user ..., lock ..., dealer ...: users of the store, record locks and the dealer record.

#include "cli/QuoteCommands.h"
#include "core/FileUtil.h"
#include "core/Text.h"
#include "quote/PrShipToViewer.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"
#include "quote/Workstation.h"
#include "ui/DealerRegistry.h"
#include "ui/SetupDialog.h"
#include "ui/VersionIdentity.h"

namespace lumenta::cli::quotecmd {

namespace {

// ---- user -------------------------------------------------------------------------------

// The entry and its repeat, one a line, as the window asks for a password twice; nothing
// (with the message) when the two differ.
std::optional<std::string> passwordFromFile(CliContext& c, const std::string& path) {
    // An unreadable file is an exception, not a return of nothing. Nothing only ever means the two
    // entries differ.
    const auto text = readWholeFile(path);
    if (!text) throw std::runtime_error("Cannot read the password file " + escapedField(path) + ".");
    std::vector<std::string> lines;
    // Reading stops at three lines, which is enough to tell "exactly two" from "more". A final
    // newline adds no empty line: "ab\nab\n" gives "ab" and "ab", and then `at` equals the size.
    // "ab\n\nab" gives three lines.
    for (std::size_t at = 0; at < text->size() && lines.size() < 3;) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        // A trailing CR is dropped, so a file saved with CRLF endings yields the same password as
        // one with LF endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    // An empty file gives zero lines and also ends up here, as does a single line or a third line.
    if (lines.size() != 2)
        throw std::invalid_argument("The password file holds the password twice, one a line.");
    // A mismatch is not an error. The warning goes through the port, and every caller turns the
    // empty result into exit code 1.
    if (lines[0] != lines[1]) {
        c.port().warning(kMsgCustPassWordsDiffer);
        return std::nullopt;
    }
    return lines[0];
}

// The user the workstation runs as cannot be deleted; with a logon required, that is the
// workstation's own dealer ID.
Session userSession(CliContext& c) {
    // `s` is a copy, so the dealer ID filled in below stays local to this command and does not
    // change the program's session.
    Session s = c.program().session();
    // When the session has no dealer ID, the dealer registry is read instead. The setup dialog
    // then still knows which user belongs to this workstation.
    if (s.GlobalDealerId.empty()) s.GlobalDealerId = IniDealerRegistry().readDealerId();
    return s;
}

// The setup calls that follow (pChangeUserStatus, pDeleteUser) take no ID. Each command branch
// runs this first, so those calls act on the user selected here.
void findUser(TSetupDialog& setup, const std::string& id) {
    if (!setup.pSelectUser(id)) throw DbError("There is no user " + escapedField(id) + ".");
}

int runUser(CliContext& c) {
    // w[0] is the subcommand word. The branches below match on it together with the exact word
    // count.
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    Session session = userSession(c);
    TSetupDialog setup(q, c.port(), session, c.program().home());
    // Each user is one tab-separated line: ID, name, machine, then the three rights as Yes/No.
    if (w.size() == 1 && w[0] == "list") {
        for (const auto& u : q.userRows())
            c.out << escapedField(u.s("SalesmanId")) << "\t" << escapedField(u.s("UserName")) << "\t"
                  << escapedField(u.s("MachineName")) << "\tSAQ=" << (u.b("SeeAllQuotes") ? "Yes" : "No")
                  << "\tSR=" << (u.b("ShowReports") ? "Yes" : "No")
                  << "\tUCS=" << (u.b("UseClientSettings") ? "Yes" : "No") << "\n";
        return 0;
    }
    if (w.size() == 3 && w[0] == "add") {
        // The password comes from a file, like every password: never on a command line.
        const std::string& name = w[1];
        // The name is checked before the password file is read, so a bad name fails without the
        // file being opened.
        if (const std::string problem = fUserEntryProblem("UserName", name); !problem.empty()) {
            c.port().info(problem);
            return 1;
        }
        const auto entry = passwordFromFile(c, w[2]);
        if (!entry) return 1;
        const std::string& pw = *entry;
        if (const std::string problem = fUserEntryProblem("Password", pw); !problem.empty()) {
            c.port().info(problem);
            return 1;
        }
        std::string id;
        {
            // The unused ID is chosen and the row added under one write transaction on UserInfo.
            // The check for a free ID and the insert therefore see the same table.
            auto tx = q.beginWrite({"UserInfo"});
            std::uint64_t seed = dealerIdSeedFromClock();
            id = fUnusedDealerId(q, seed);
            // The machine name recorded for the new user is this workstation's computer name.
            q.fAddUser(id, name, pw, readWorkstationInfo().computerName, true, true, true);
            tx.commit();
        }
        // The client field is created after the commit, outside the transaction.
        q.pCreateClientField(id);
        // Only the new ID goes to standard output, so a script can capture it.
        c.out << id << "\n";
        return 0;
    }
    if (w.size() == 4 && w[0] == "set") {
        findUser(setup, w[1]);
        const std::string& field = w[2];
        // The field name is compared case-insensitively, so "password" is refused too. This keeps
        // passwords off the command line.
        if (iequals(field, "Password"))
            throw UsageError("A user's password is set with \"user password ID FILE\".");
        if (iequals(field, "UserName")) {
            if (const std::string problem = fUserEntryProblem("UserName", w[3]); !problem.empty()) {
                c.port().info(problem);
                return 1;
            }
            q.pToggleUserInfoString("UserName", w[3]);
            return 0;
        }
        // The field is matched case-insensitively, and the schema spelling in `right` is what gets
        // used. Any other field falls through to the usage error.
        for (const char* right : {"SeeAllQuotes", "ShowReports", "UseClientSettings"}) {
            if (!iequals(field, right)) continue;
            // The text is parsed through the UserInfo schema, so the Logical parsing of the column
            // applies. Fields kept by the program are refused there.
            const bool wanted = fieldInput("UserInfo", right, w[3]).toBool();
            // pChangeUserStatus flips a right rather than setting it, so it is called only when
            // the stored value differs. Asking for the value already held changes nothing and
            // still returns 0.
            if (q.fGetUserBooleanStatus(right) != wanted) setup.pChangeUserStatus(right);
            return 0;
        }
        throw UsageError("A user's FIELD is UserName, SeeAllQuotes, ShowReports or UseClientSettings.");
    }
    if (w.size() == 3 && w[0] == "password") {
        findUser(setup, w[1]);
        const auto entry = passwordFromFile(c, w[2]);
        if (!entry) return 1;
        if (const std::string problem = fUserEntryProblem("Password", *entry); !problem.empty()) {
            c.port().info(problem);
            return 1;
        }
        // The store is positioned on the user as well as the dialog before the password is
        // written.
        q.FindUser(w[1]);
        q.pToggleUserInfoString("Password", *entry);
        return 0;
    }
    if (w.size() == 2 && w[0] == "delete") {
        findUser(setup, w[1]);
        // A false result from pDeleteUser, for example a refused or declined deletion, becomes
        // exit code 1.
        return setup.pDeleteUser() ? 0 : 1;
    }
    throw UsageError(
        "Expected \"user list\", \"user add NAME FILE\", \"user set ID FIELD VALUE\", "
        "\"user password ID FILE\" or \"user delete ID\".");
}

// The registrar is a namespace-scope constant, so the command is registered during static
// initialization with this help text.
const CommandRegistrar userCommand(
    "user",
    "user list\n"
    "user add NAME FILE\n"
    "user set ID UserName|SeeAllQuotes|ShowReports|UseClientSettings VALUE\n"
    "user password ID FILE\n"
    "user delete ID\n"
    "List the users of the quote store, add one with the password from FILE (prints the new dealer\n"
    "ID), rename one or change a\n"
    "right, set a password from FILE (twice, one a line), or delete one with its client settings\n"
    "(asks first; the last user and this workstation's user are kept).",
    runUser);

// ---- lock -------------------------------------------------------------------------------

int runLock(CliContext& c) {
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    if (w.size() == 1 && w[0] == "show") {
        // A lock row shows "editing" when its Editing flag is set and "held" otherwise, followed
        // by the editor name.
        for (const auto& r : s->lockRows())
            c.out << r.s("QuoteNo") << "\t" << (r.b("Editing") ? "editing" : "held") << "\t"
                  << escapedField(r.s("CurrentEditor")) << "\n";
        return 0;
    }
    if (w.size() == 1 && w[0] == "clear-all") {
        // No confirmation is asked before every editing lock in the headers table is cleared.
        s->pClearHeadersTableOfEditingLocks();
        return 0;
    }
    throw UsageError("Expected \"lock show\" or \"lock clear-all\".");
}

const CommandRegistrar lockCommand(
    "lock",
    "lock show\n"
    "lock clear-all\n"
    "Show the quotes held by workstations, or free them all (Restore Record Lock).",
    runLock);

// ---- dealer -----------------------------------------------------------------------------

// The customer password is a secret: listings only say whether it is set.
const std::vector<std::string> kSecretDealerFields = {"PassWord"};

int runDealer(CliContext& c) {
    // The --json flag is read before the positional words.
    bool json = c.args.flag("json");
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    if (w.size() == 1 && w[0] == "show") {
        Row d = q.dealerRow();
        // Only whether the password is empty is kept, and that alone is printed.
        bool pwSet = !d.s("PassWord").empty();
        if (json) {
            bool first = true;
            c.out << "{";
            // `first` tracks whether any field was written. With no other field written the result
            // is {"PassWord": ""}, with no leading comma.
            jsonFields(c.out, "Dealer", d, first, kSecretDealerFields);
            // The mask has a fixed length, so the length of the real password is not shown.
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
        // The schema definition is preferred for parsing the value. A field that exists only in
        // the store falls back to the table's own definition.
        const FieldDef* def = quoteSchema("Dealer").field(field->name);
        q.pSetDealerField(field->name, fieldInput("Dealer", def ? *def : *field, w[2]));
        return 0;
    }
    if (w.size() == 2 && w[0] == "password") {
        const auto entry = passwordFromFile(c, w[1]);
        if (!entry) return 1;
        // The customer password is checked by its own rule (TCustPassWord::fProblem), not the
        // user-password check. A problem is reported as a warning with exit code 1.
        if (const std::string problem = TCustPassWord::fProblem(*entry); !problem.empty()) {
            c.port().warning(problem);
            return 1;
        }
        q.pSetCustNoPassword(*entry);
        return 0;
    }
    throw UsageError(
        "Expected \"dealer show [--json]\", \"dealer set FIELD VALUE\" or \"dealer password FILE\".");
}

const CommandRegistrar dealerCommand(
    "dealer",
    "dealer show [--json]\n"
    "dealer set FIELD VALUE\n"
    "dealer password FILE\n"
    "Show the dealer record, change one of its fields by name, or set the customer\n"
    "password from FILE (the password twice, one a line; /dev/stdin reads it from a pipe).",
    runDealer);

}  // namespace

}  // namespace lumenta::cli::quotecmd
