/*
 * Runs the Transmit menu for the main window. The version is reread to decide whether sending is
 * offered, and every problem that stops a quote is gathered in a trial run that is rolled back.
 * Only a quote with no problems gets the full valuation, document checks and purchase-order
 * review, which TTransmit uses to prepare a delivery. mnSendCurrentClick re-enables the quote grid
 * when it stops without a delivery, and pEndSend re-enables it after finishing one. Computer
 * information reaches the quote through the wiring's recordComputerInfo hook.
 */
#include "ui/PrMainTransmit.h"

#include <sys/utsname.h>

#include "app/data/ClientLog.h"
#include "catalog/PrCatalogModRules.h"
#include "comms/TransmitCheck.h"
#include "comms/TransmitFiles.h"
#include "core/Text.h"
#include "core/Utf8.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/DocumentChecks.h"
#include "pricing/Valuation.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"
#include "ui/PrMainDocuments.h"

namespace lumenta {

namespace {
constexpr int kLogTransmit = 6;
constexpr std::size_t kComputerInfoWidth = 20;  // WinVersion and ScreenRes of the header
}  // namespace

std::string fOperatingSystemText() {
    struct utsname u {};
    // Empty text when uname fails, otherwise the kernel name and release, trimmed.
    if (::uname(&u) != 0) return {};
    return trim(std::string(u.sysname) + " " + u.release);
}

std::string fScreenText(int width, int height, int pixelsPerInch) {
    // For example, 1920, 1080 and 96 give "1920 X 1080 - 96".
    return std::to_string(width) + " X " + std::to_string(height) + " - " + std::to_string(pixelsPerInch);
}

TMainTransmit::TMainTransmit(MainTransmitDeps deps) : d_(std::move(deps)) {}

bool TMainTransmit::pActivateTransmit() {
    d_.main.pGetVersionNo();
    return d_.main.state().sendAsPoOffered;
}

bool TMainTransmit::mnEMailClick() {
    // Returns false without rereading the version when fCheckForRecordBeingEdited reports an edit.
    if (d_.main.fCheckForRecordBeingEdited()) return false;
    return pActivateTransmit();
}

void TMainTransmit::pWriteTransmitLog(const std::string& line) {
    d_.clientLog.pWriteLog(d_.session.GlobalDealerId, line, kLogTransmit);
}

std::vector<std::string> TMainTransmit::fProblems(int quoteNo) {
    TQuote& q = d_.quote;
    TCatalogValuationSource source(d_.catalog, d_.pricing, d_.mods);
    // The valuation's own messages are replaced by the list.
    CollectingPort quiet;
    // Everything the checks write to the detail tables is rolled back. The quote is then sought
    // again so its cursor ends on quoteNo.
    auto tx = q.beginWrite(TQuote::detailTables());
    TValuation valuation(q, source, d_.session, quiet, d_.clock);
    CustomCabinetStore customs(q.engine(), q.storeDirectory());
    valuation.setCustomCabinets(&customs);
    DocumentChecks checks(q, source, valuation, d_.session, quiet);
    std::vector<std::string> problems = fTransmitProblems(q, source, checks, quoteNo);
    tx.rollback();
    q.FindQuote(quoteNo);
    return problems;
}

TTransmit::Wiring TMainTransmit::wiring() {
    TTransmit::Wiring w;
    w.quote = &d_.quote;
    w.session = &d_.session;
    w.port = &d_.port;
    w.log = &d_.clientLog;
    w.outgoingFolder = d_.outgoingFolder();
    w.passwords = d_.passwords;
    w.net = d_.net;
    // These hooks forward to the public callbacks only when set, so the callbacks may be assigned
    // after the wiring is built.
    w.status = [this](const std::string& line) {
        if (status) status(line);
    };
    w.afterTransmission = [this] {
        if (afterTransmission) afterTransmission();
    };
    w.recordComputerInfo = [this] { pGatherComputerInformation(); };
    return w;
}

std::optional<TransmitDelivery> TMainTransmit::mnSendCurrentClick() {
    TMainForm& main = d_.main;
    TQuote& q = d_.quote;
    // Stops with no result when the Quotes page cannot be shown or there is no current quote
    // (number 0).
    if (!main.fRequestPage(kPageQuotes)) return std::nullopt;
    const int quoteNo = q.fGetQuoteNo();
    if (!quoteNo) return std::nullopt;
    // All problems go into one message, each ending in "\r", and nothing else happens.
    if (const auto problems = fProblems(quoteNo); !problems.empty()) {
        std::string text = kMsgTransmitProblems;
        for (const auto& p : problems)
            text += p + "\r";
        d_.port.info(text);
        return std::nullopt;
    }
    main.pDisplayLeadTimeMessages();
    // The guard re-enables the quote grid on every exit, including an exception. Only when a
    // delivery is produced is the grid left for pEndSend.
    struct EnableUnlessSending {
        TMainForm& main;
        bool sending = false;
        ~EnableUnlessSending() {
            if (!sending) main.mutableState().quoteGridEnabled = true;
        }
    } enable{main};

    TCatalogValuationSource source(d_.catalog, d_.pricing, d_.mods);
    TValuation valuation(q, source, d_.session, d_.port, d_.clock);
    CustomCabinetStore customs(q.engine(), q.storeDirectory());
    valuation.setCustomCabinets(&customs);
    DocumentChecks checks(q, source, valuation, d_.session, d_.port);
    TPoReview& review = d_.documents.poReview();
    // The review is shown with its six-week lead-time line hidden.
    checks.poReview = [this, &review] {
        review.pSetPOSixWeekLeadTimeVisible(false);
        return d_.documents.views().showPoReview(review);
    };
    TTransmit::Wiring w = wiring();
    w.checks = &checks;
    // The order files are named after the quote number and built in whatever folder TTransmit
    // passes in.
    w.buildFiles = [this, &q, quoteNo](const std::string& folder) {
        return fCreateEMailFiles(q, folder, std::to_string(quoteNo), d_.session.GlobalProgramType);
    };
    std::optional<TransmitDelivery> d = TTransmit(w).fPrepareTransmission(quoteNo);
    enable.sending = d.has_value();
    return d;
}

bool TMainTransmit::pEndSend(const TransmitDelivery& d, const DeliveryOutcome& outcome) {
    // The guard re-enables the grid and refreshes the e-mail status even if pFinishTransmission
    // throws.
    struct Enable {
        TMainForm& main;
        ~Enable() {
            main.mutableState().quoteGridEnabled = true;
            main.dbtxtEmailStatusChange();  // a stamped quote is frozen
        }
    } enable{d_.main};
    return TTransmit(wiring()).pFinishTransmission(d, outcome);
}

void TMainTransmit::pGatherComputerInformation() {
    // A sent or faxed quote is frozen: it keeps what it was sent with.
    if (!d_.quote.fActiveQuoteNo() || !d_.quote.fGetEMailStatus().empty()) return;
    pStoreOSandSR(fOperatingSystemText(), d_.screenText ? d_.screenText() : std::string());
}

void TMainTransmit::pStoreOSandSR(const std::string& os, const std::string& screen) {
    // Compared as the header keeps them: cut to the fields' width.
    const std::string newOs = utf8Prefix(trim(os), kComputerInfoWidth);
    const std::string newScreen = utf8Prefix(trim(screen), kComputerInfoWidth);
    std::string storedOs, storedScreen;
    d_.quote.pGet_OS_SR(storedOs, storedScreen);
    // Stored values that differ only by surrounding spaces count as unchanged. When either value
    // differs, both are written together.
    if (trim(storedOs) != newOs || trim(storedScreen) != newScreen) d_.quote.pUpDate_OS_SR(newOs, newScreen);
}

}  // namespace lumenta
