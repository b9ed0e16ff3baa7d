// lumenta-cli settings ...: the program setup's values, taken through the setup dialog's own
// logic so the command line refuses what the dialog refuses.
#include "catalog/CatalogOpen.h"
#include "catalog/PrCatalog.h"
#include "cli/QuoteCommands.h"
#include "core/Text.h"
#include "ui/SetupDialog.h"

namespace lumenta::cli::quotecmd {

namespace {

void showSettings(CliContext& c, TSetupDialog& setup, TQuote& q) {
    // Every field of setupFieldInfos, by key, with its value escaped, as the shown dialog holds
    // it.
    for (const auto& f : setupFieldInfos())
        c.out << f.key << ": " << escapedField(setup.fieldText(f.key)) << "\n";
    c.out << "PkgDefault: " << setup.fieldText("PkgDefault") << "\n";
    // "YES" is printed as True; any other text as False.
    c.out << "LogonRequired: " << (setup.fLogonRequiredText() == "YES" ? "True" : "False") << "\n";
    // A secret: only whether it is set.
    c.out << "PassWord: " << (q.dealerRow().s("PassWord").empty() ? "" : "********") << "\n";
}

// The package default is one of the catalog's "PAK" choices that is not marked unavailable.
bool setPackage(CliContext& c, TSetupDialog& setup, const std::string& text) {
    // The number is parsed before the catalog is opened, so a bad number opens nothing.
    const int wanted = number(text, "PkgDefault");
    auto cat = openProgramCatalog(c.program(), std::string());
    if (!cat) throw DbError("The catalog cannot be opened; nothing was changed.");
    // The lists are built before the package choices are read from the catalog.
    cat->CreateLists();
    setup.pSetPackageChoices(fPackageChoices(*cat));
    const auto& choices = setup.packageChoices();
    // Found by choice number but chosen by position: choice 7 at index 2 is chosen with
    // PackageChoose(2). An unavailable match warns and returns false without choosing.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].choiceNo() != wanted) continue;
        if (choices[i].unavailable()) {
            c.port().warning("Package choice " + text + " (" + choices[i].name + ") is not available.");
            return false;
        }
        setup.PackageChoose(static_cast<int>(i));
        return true;
    }
    c.port().warning("The catalog has no package choice " + escapedField(text) + ".");
    return false;
}

int runSettings(CliContext& c) {
    const auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    // The dialog is built and shown before show or set, so fieldText and pSetField work on the
    // values it loaded.
    TSetupDialog setup(q, c.port(), c.program().session(), c.program().home());
    setup.FormShow();
    if (w.size() == 1 && w[0] == "show") {
        showSettings(c, setup, q);
        return 0;
    }
    if (w.size() == 3 && w[0] == "set") {
        const std::string& key = w[1];
        const std::string& value = w[2];
        // The password is never set here.
        if (iequals(key, "PassWord"))
            throw UsageError("The customer password is set with \"dealer password FILE\".");
        // LogonRequired is checked as a check box by fSetupFieldProblem, which may rewrite v, and
        // is written straight away through pUpdateVersionInfo, without the dialog's OK.
        if (iequals(key, "LogonRequired")) {
            std::string v = value;
            const SetupFieldInfo check{"LogonRequired", "Administration", "Login Required?",
                                       SetupStore::Dealer, SetupKind::Check};
            if (const std::string problem = fSetupFieldProblem(check, v); !problem.empty()) {
                c.port().warning(problem);
                return 1;
            }
            q.pUpdateVersionInfo("LogonRequired", v);
            return 0;
        }
        if (iequals(key, "PkgDefault")) {
            if (!setPackage(c, setup, value)) return 1;
        } else {
            if (!findSetupField(key))
                throw UsageError("\"" + escapedField(key) +
                                 "\" is not a setting; \"settings show\" lists them.");
            // A refused value returns 1 before the OK, so nothing is saved.
            if (!setup.pSetField(key, value)) return 1;
        }
        // Both PkgDefault and the other fields are saved by the dialog's OK, and its result is the
        // exit code.
        return setup.btnOkClick() ? 0 : 1;
    }
    throw UsageError("Expected \"settings show\" or \"settings set KEY VALUE\".");
}

const CommandRegistrar settingsCommand(
    "settings",
    "settings show\n"
    "settings set KEY VALUE\n"
    "The program setup: every setting with its key (dealer record fields by name, report preferences\n"
    "as SECTION.KEY of dvk.ini, PkgDefault, LogonRequired; the customer password only as set or not),\n"
    "or change one with the setup dialog's checks (check boxes take True or False).",
    runSettings);

}  // namespace

}  // namespace lumenta::cli::quotecmd
