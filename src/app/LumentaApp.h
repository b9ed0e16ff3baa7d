#pragma once
// One run of the window program: the program folder, the stores, the main window's rules and
// the window itself, built in the documented order. Tests build it with their own user port
// and dialogs.

#include <memory>
#include <string>
#include <vector>

#include "ui/PrMain.h"

namespace lumenta {

class ProgramContext;
class TCatalog;
class TQuote;
class QuoteCatalog;
class MainFormView;
class QtMainFormDialogs;
class TCatalogPricing;
class TCatalogMods;
class TRoomsPage;
class TCabinetsPage;
class TQuoteDocuments;
class TMainTransmit;
class UpdateSession;
class QuoteVersionUpdater;
struct MainFormSetup;

struct LumentaAppOptions {
    std::string home;                    // program folder; "" = the default
    std::vector<std::string> args;       // command-line arguments after the program name
    std::string configHome;              // where VTW/Version.ini lives; "" = $XDG_CONFIG_HOME
    UserPort* port = nullptr;            // nullptr = message boxes
    MainFormDialogs* dialogs = nullptr;  // nullptr = the real dialogs
};

// The words after the program name: "--home DIR" (or "--home=DIR") chooses the program
// folder as for lumenta-cli; the other words stay arguments (the first names a price version).
LumentaAppOptions optionsFromArguments(const std::vector<std::string>& words);

class LumentaApp {
public:
    explicit LumentaApp(LumentaAppOptions options);
    ~LumentaApp();
    LumentaApp(const LumentaApp&) = delete;
    LumentaApp& operator=(const LumentaApp&) = delete;

    // Shows the window and runs the first activation; false when the start failed.
    bool start();
    MainFormView& window() { return *window_; }
    TMainForm& logic() { return *logic_; }
    TQuote& quote() { return *quote_; }
    ProgramContext& context() { return *ctx_; }
    UserPort& port() { return opt_.port ? *opt_.port : *ownPort_; }
    // The update check at start-up and after a transmission.
    UpdateSession& updates() { return *updates_; }

private:
    LumentaAppOptions opt_;
    std::unique_ptr<UserPort> ownPort_;
    std::unique_ptr<ProgramContext> ctx_;
    std::unique_ptr<TCatalog> catalog_;
    std::unique_ptr<TCatalogForMain> mainCatalog_;
    std::unique_ptr<QuoteCatalog> quoteCatalog_;  // before the store: it outlives it
    std::unique_ptr<TQuote> quote_;
    std::unique_ptr<IniDealerRegistry> registry_;
    std::unique_ptr<QtMainFormDialogs> ownDialogs_;
    std::unique_ptr<TCatalogPricing> pricing_;
    std::unique_ptr<TCatalogMods> mods_;
    std::unique_ptr<TRoomsPage> roomsPage_;
    std::unique_ptr<TCabinetsPage> cabinetsPage_;
    std::unique_ptr<QuoteVersionUpdater> versionUpdater_;
    std::unique_ptr<TMainForm> logic_;
    std::unique_ptr<TQuoteDocuments> documents_;
    std::unique_ptr<TMainTransmit> transmit_;
    std::unique_ptr<MainFormSetup> setup_;
    std::unique_ptr<MainFormView> window_;
    UpdateSession* updates_ = nullptr;  // a child of the window
};

}  // namespace lumenta
