/*
 * Builds one run of the window program. The constructor opens the program folder, then creates the
 * catalog, the quote store, the main-form rules, the pages and the window, passing each one
 * references to objects built before it. Objects are held in unique_ptr members. The destructor
 * resets them explicitly, window first and catalog last, so each user is gone before what it
 * refers to. start restores or maximizes the window and runs its first activation.
 * optionsFromArguments turns the command line into the options the constructor takes.
 */
#include "app/LumentaApp.h"
#include "pricing/QuoteCatalogAdapter.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <sstream>

#include "app/QtUserPort.h"
#include "app/QuoteVersionUpdater.h"
#include "app/data/ProgramFolder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "comms/ProgramUpdateCheck.h"
#include "core/DefaultSetup.h"
#include "quote/PrQuote.h"
#include "ui/PrMainCabinets.h"
#include "ui/PrMainDocuments.h"
#include "ui/PrMainRooms.h"
#include "ui/PrMainTransmit.h"
#include "ui/widgets/MainDialogsView.h"
#include "ui/widgets/MainFormView.h"
#include "ui/widgets/UpdateSession.h"

namespace lumenta {

LumentaApp::LumentaApp(LumentaAppOptions options) : opt_(std::move(options)) {
    // With no port supplied, the app owns a QtUserPort. port() in the header picks the same object
    // by the same test.
    UserPort* port = opt_.port;
    if (!port) {
        ownPort_ = std::make_unique<QtUserPort>("Lumenta");
        port = ownPort_.get();
    }
    // A first start creates what a new user gets; later starts open what is there, and a
    // missing piece ends the start with a message that names it.
    std::ostringstream report;
    // A failure to open the folder is shown to the user and then rethrown. The constructor ends
    // there and no app object exists.
    try {
        ctx_ = openProgramFolder(resolveProgramFolder(opt_.home), *port, report);
    } catch (const std::exception& e) {
        port->error(e.what());
        throw;
    }

    // Modules in their documented order: connections and routines (in the context), the
    // catalog with the program type, the quote store, then the window.
    catalog_ = std::make_unique<TCatalog>(ctx_->engine(), *port);
    // The program type "FA" is set on the catalog and the session before the quote store and the
    // form rules are built from them.
    catalog_->pSetPRGM("FA");
    TMainForm::pSetProgramType(ctx_->session(), "FA");
    catalog_->pSetCatalogTablesDBName("Lumenta");
    catalog_->pSetGlobalOEVTType("FA");
    catalog_->pSetGlobalEnabledType("FA");
    mainCatalog_ = std::make_unique<TCatalogForMain>(*catalog_);
    quote_ = std::make_unique<TQuote>(ctx_->engine(), ctx_->session(), *port, ctx_->clock());
    quoteCatalog_ = std::make_unique<TQuoteCatalogAdapter>(*catalog_, ctx_->engine(), *port);
    // The store gets the adapter as a raw pointer. The header declares quoteCatalog_ before
    // quote_, so the store is destroyed first.
    quote_->setCatalog(quoteCatalog_.get());
    registry_ = std::make_unique<IniDealerRegistry>(opt_.configHome);
    MainFormDialogs* dialogs = opt_.dialogs;
    // With no dialogs supplied, the real Qt dialogs are owned here; tests pass their own.
    if (!dialogs) {
        ownDialogs_ = std::make_unique<QtMainFormDialogs>();
        dialogs = ownDialogs_.get();
    }
    Settings* settings = &ctx_->settings();
    MainFormDeps deps{*quote_,
                      *mainCatalog_,
                      ctx_->session(),
                      *port,
                      ctx_->clock(),
                      ctx_->clientLog(),
                      *registry_,
                      *dialogs,
                      [settings](const std::string& letter) { return settings->driveMount(letter); },
                      readWorkstationInfo(),
                      opt_.args,
                      &ctx_->connections(),
                      &ctx_->routines()};
    // The version updater must exist before the form rules, because it travels in their deps.
    versionUpdater_ = std::make_unique<QuoteVersionUpdater>(*ctx_, *quote_, *port);
    deps.versionUpdate = versionUpdater_.get();
    logic_ = std::make_unique<TMainForm>(deps);
    pricing_ = std::make_unique<TCatalogPricing>(*catalog_, ctx_->engine(), *port);
    mods_ = std::make_unique<TCatalogMods>(*pricing_);
    roomsPage_ = std::make_unique<TRoomsPage>(*quote_, *pricing_, *port, ctx_->clock(), kCompanyName);
    cabinetsPage_ = std::make_unique<TCabinetsPage>(*quote_, *pricing_, *port);
    documents_ = std::make_unique<TQuoteDocuments>(QuoteDocumentsDeps{
        *logic_, *quote_, *catalog_, *pricing_, *mods_, ctx_->session(), *port, ctx_->clock(), ctx_->home()});
    // The transmit lambda keeps the raw context pointer and reads the e-mail alias from the
    // session at each call, not now.
    ProgramContext* ctx = ctx_.get();
    transmit_ = std::make_unique<TMainTransmit>(MainTransmitDeps{
        *logic_, *documents_, *quote_, *catalog_, *pricing_, *mods_, ctx_->session(), *port, ctx_->clock(),
        ctx_->clientLog(), [ctx] { return ctx->storeDirectory(ctx->session().GlobalEMailAlias); },
        ctx_->settings().ftpPasswords(), netOptions(ctx_->settings(), ctx_->home()),
        [] {
            // Without a primary screen, the screen text is an empty string.
            const QScreen* s = QGuiApplication::primaryScreen();
            return s ? fScreenText(s->size().width(), s->size().height(), qRound(s->logicalDotsPerInch()))
                     : std::string();
        }});
    setup_ = std::make_unique<MainFormSetup>(
        MainFormSetup{*quote_, ctx_->session(), ctx_->home(), [this] { return fPackageChoices(*catalog_); }});
    window_ = std::make_unique<MainFormView>(
        *logic_, MainFormPages{*roomsPage_,
                               {*cabinetsPage_, *quote_, *pricing_, *mods_, *port, ctx_->clientLog(),
                                ctx_->session(), ctx_->clock()},
                               documents_.get(),
                               setup_.get(),
                               transmit_.get()});
    // Gives the owned dialogs and the version updater the window as their Qt parent.
    if (ownDialogs_) ownDialogs_->setParent(window_.get());
    versionUpdater_->setParent(window_.get());
    // updates_ is a raw pointer whose Qt parent is the window. Its close callback shuts the window
    // when an update requires it.
    updates_ = new UpdateSession([this] { return fProgramUpdateEnvironment(*ctx_, *quote_); }, *port,
                                 window_.get(), [this] { window_->close(); });
    // Each session start gathers the computer information first, then runs the start-up update
    // check.
    window_->onSessionStarted = [this] {
        transmit_->pGatherComputerInformation();
        updates_->start(UpdateSession::Kind::StartUp);
    };
    transmit_->afterTransmission = [this] { updates_->start(UpdateSession::Kind::AfterTransmission); };
    logic_->onTerminate = [this] {
        // Closing is posted with a zero-delay timer. It then runs from the event loop after
        // onTerminate returns, not inside the code that raised it.
        QTimer::singleShot(0, window_.get(), [this] {
            window_->close();
            QApplication::quit();
        });
    };
}

LumentaApp::~LumentaApp() {
    window_.reset();
    setup_.reset();
    transmit_.reset();
    documents_.reset();
    logic_.reset();
    cabinetsPage_.reset();
    roomsPage_.reset();
    mods_.reset();
    pricing_.reset();
    quote_.reset();
    catalog_.reset();
}

bool LumentaApp::start() {
    // Where the user left the window; the first time it fills the screen.
    const std::string dir = registry_->path().substr(0, registry_->path().find_last_of('/') + 1);
    const bool restored = window_->restoreWindow(QString::fromStdString(dir + "Window.ini"));
    window_->show();
    if (!restored) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    return window_->activate();
}

// {"--home", "/x", "P1"} gives home "/x" and args {"P1"}, and "--home=/y" gives "/y". A later
// --home overrides an earlier one. A final "--home" with no following word stays an argument.
LumentaAppOptions optionsFromArguments(const std::vector<std::string>& words) {
    LumentaAppOptions o;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--home" && i + 1 < words.size())
            o.home = words[++i];
        else if (words[i].rfind("--home=", 0) == 0)
            o.home = words[i].substr(7);
        else
            o.args.push_back(words[i]);
    }
    return o;
}

}  // namespace lumenta
