/*
 * Sends a quote as a purchase order in three stages. fPrepareTransmission runs the checks and the
 * questions, empties the outgoing folder, builds the order files and copies the FTP logins from
 * the dealer row. fDeliverPurchaseOrder runs the FTP session, which reads no store.
 * pFinishTransmission empties the folder again and either shows what failed or stamps the quote.
 * pSendCurrentQuoteAsPO runs the three in that order on one thread. All collaborators come from
 * the Wiring handed to the constructor, and the outgoing folder is emptied when building fails,
 * when delivery throws and in pFinishTransmission.
 */
#include "comms/Transmit.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/data/ClientLog.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserPort.h"
#include "pricing/DocumentChecks.h"
#include "quote/PrQuote.h"

namespace lumenta {

namespace fs = std::filesystem;

namespace {
// Passed as the last argument of pWriteLog for every line this file writes to the client log.
constexpr int kLogTransmit = 6;
}

// Builds the confirmation text with "\r" as the line break. The company name is uppercased only in
// the title and stays as given in the body, so "abc" gives "ABC  -  Transmitted Purchase Order
// Disclaimer" followed by "...cabinets to\rabc  By choosing...".
std::string transmitDisclaimer(const std::string& company) {
    std::string upper = company;
    // The cast to unsigned char keeps std::toupper defined for characters with the high bit set.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper + "  -  Transmitted Purchase Order Disclaimer" + "\r\r\r" +
           "You are about to send an ACTUAL Purchase Order for cabinets to" + "\r" + company +
           "  By choosing to Continue you are" + "\r" +
           "agreeing to purchase these cabinets ordered on this Purchase Order." + "\r\r\r" +
           "Any signed disclaimers, drawings or changes for this Purchase Order" + "\r" +
           "will need to be faxed to " + company + "\r\r\r" + "Press the YES button below to send!";
}

TTransmit::TTransmit(Wiring w) : w_(std::move(w)) {}

void TTransmit::logLine(const std::string& line) {
    // Every line is filed under the session's dealer id.
    w_.log->pWriteLog(w_.session->GlobalDealerId, line, kLogTransmit);
}

// Throws when the folder is missing. Only regular files directly in the folder are removed;
// subfolders and their contents stay.
void TTransmit::fDeleteSendEMailFiles() {
    if (!fs::is_directory(w_.outgoingFolder))
        throw std::runtime_error("The outgoing folder " + w_.outgoingFolder + " does not exist.");
    for (const auto& e : fs::directory_iterator(w_.outgoingFolder))
        if (e.is_regular_file()) fs::remove(e.path());
}

// The header is reset before any check, so it stays reset even when the quote is refused. The
// checks run in this order: sides, then the review dialog, then the consistency check, and the
// first refusal ends it.
bool TTransmit::fTransmitPurchOrder() {
    TQuote& q = *w_.quote;
    // The order goes without the six-week lead time; the header returns to the dealer's default.
    q.pSetHeaderToDefaultSixWeekLeadTime();
    if (!q.fRoomSidesAllComplete()) {
        w_.port->info(kMsgFinishSides);
        return false;
    }
    // An unset poReview counts as passed. A false from the dialog stops here without the
    // consistency check.
    if (w_.checks->poReview && !w_.checks->poReview()) return false;
    return w_.checks->fIsQuoteTransmittable();
}

namespace {

// The list file carries the dealer's password for the maker: the outgoing folder is emptied
// whenever a transmission ends, sent or not (a retry builds the files again).
void emptyQuietly(TTransmit& t) {
    // Every exception is swallowed, so a failed emptying never replaces the exception being
    // rethrown or the outcome message the caller shows.
    try {
        t.fDeleteSendEMailFiles();
    } catch (...) {
    }
}

}  // namespace

// Any failure is reported as Cancelled when the sender was cancelled, so a stop by the user is not
// shown as a login or upload failure. The error text always comes from lastError.
DeliveryOutcome fDeliverPurchaseOrder(const TransmitDelivery& d, const FtpSender::Line& status,
                                      const FtpSender::Line& log) {
    FtpSender ftp(d.settings, status, log);
    const auto failed = [&ftp](DeliveryResult r) {
        return DeliveryOutcome{ftp.cancelled() ? DeliveryResult::Cancelled : r, ftp.lastError()};
    };
    if (!ftp.fFTPConnectMultiple()) return failed(DeliveryResult::NoLogin);
    // The quote number goes to fSendFiles as text.
    if (!ftp.fSendFiles(d.folder, d.files, std::to_string(d.quoteNo))) return failed(DeliveryResult::NotAll);
    ftp.disconnect();
    return {DeliveryResult::Sent, {}};
}

// The stops come in this order: the quote is missing (throws), then missing setup or replacement
// data (gathered into one message), an existing transmitted status, a failed review or check, and
// a declined disclaimer. Each stop except the first shows one message and returns nothing.
std::optional<TransmitDelivery> TTransmit::fPrepareTransmission(int quoteNo) {
    TQuote& q = *w_.quote;
    UserPort& port = *w_.port;
    if (!q.FindQuote(quoteNo))
        throw std::runtime_error("Quote " + std::to_string(quoteNo) + " does not exist.");
    std::string missing = q.fSetupInfoEntered();
    // For a replacement order only one of the two problems is appended: the missing data if there
    // is any, otherwise the original numbers.
    if (q.fIsItAReplacementOrder()) {
        if (!q.fAllReplacementDataEntered())
            missing += kMsgReplacementMissing;
        else if (!q.fIsOriginalOrderNoAndPONoGood())
            missing += kMsgOriginalNumbersMissing;
    }
    if (!missing.empty()) {
        port.info(kMsgRequiredBeforeTransmit + missing);
        return std::nullopt;
    }
    // A non-empty e-mail status means the quote was already sent, and that status text is shown
    // with the message.
    if (const std::string status = q.fGetEMailStatus(); !status.empty()) {
        port.info(kMsgAlreadyTransmitted + status);
        return std::nullopt;
    }
    if (!fTransmitPurchOrder()) {
        port.info(kMsgNotTransmittedCheck);
        return std::nullopt;
    }
    if (!port.confirm(transmitDisclaimer(w_.session->GlobalCompanyName))) {
        port.info(kMsgNotTransmitted);
        return std::nullopt;
    }
    // Selected again after the checks and dialogs, so that the recording and the files below start
    // from quoteNo.
    q.FindQuote(quoteNo);
    if (w_.recordComputerInfo) w_.recordComputerInfo();
    // Emptied before building so that leftovers of an earlier attempt are neither counted nor
    // sent. This throws when the folder does not exist.
    fDeleteSendEMailFiles();
    TransmitDelivery d;
    d.quoteNo = quoteNo;
    d.folder = w_.outgoingFolder;
    try {
        d.files = w_.buildFiles(w_.outgoingFolder);
    } catch (...) {
        emptyQuietly(*this);
        throw;
    }
    // A count of zero or less means there is nothing to send. The folder is emptied because a
    // partial build may have left files.
    if (d.files <= 0) {
        emptyQuietly(*this);
        port.info(kMsgUnableToCreateFiles);
        return std::nullopt;
    }
    // Three lines in order; with 5 files the last one is "Forecast: 5".
    if (w_.status) {
        w_.status(kStatusPreparing);
        w_.status(kStatusPrepared);
        w_.status(kStatusForecast + std::to_string(d.files));
    }
    Row dealer = q.dealerRow();
    // The three host and user pairs are trimmed, while the port is taken as stored.
    d.settings.logins = {{trim(dealer.s("EMailHostName")), trim(dealer.s("EMailUserId"))},
                         {trim(dealer.s("EMailHostNameSec")), trim(dealer.s("EMailUserIdSec"))},
                         {trim(dealer.s("EMailHostNameThird")), trim(dealer.s("EMailUserIdThird"))}};
    d.settings.port = dealer.s("EMailSMTPPortId");
    d.settings.passwords = w_.passwords;
    d.settings.net = w_.net;
    return d;
}

// The folder is emptied first, on every outcome, because the list file holds the dealer's
// password. Each failure shows its own message and returns false without touching the quote.
bool TTransmit::pFinishTransmission(const TransmitDelivery& d, const DeliveryOutcome& outcome) {
    emptyQuietly(*this);
    UserPort& port = *w_.port;
    switch (outcome.result) {
        case DeliveryResult::Cancelled:
            port.info(kMsgTransmitCancelled);
            return false;
        case DeliveryResult::NoLogin:
            port.info(kMsgUnableToConnectAny);
            return false;
        case DeliveryResult::NotAll:
            port.info(kMsgUnableToTransmitAll);
            return false;
        case DeliveryResult::Sent:
            break;
    }
    // Every file is confirmed: only now is the quote marked, which freezes it.
    TQuote& q = *w_.quote;
    const std::string number = std::to_string(d.quoteNo);
    q.FindQuote(d.quoteNo);
    q.pSetEMailStatus(true);
    if (w_.status) w_.status(kMsgSuccessfullySent);
    logLine("X-mit Successful for Quote # " + number);
    port.info(kMsgSuccessfullySent);
    // afterTransmission runs after the success message and before the second log line.
    if (w_.afterTransmission) w_.afterTransmission();
    logLine("Xmit - Sending Quote " + number);
    return true;
}

// Returns false when preparation stopped. Status lines are forwarded only when a status sink is
// wired, and log lines always go to the client log.
bool TTransmit::pSendCurrentQuoteAsPO(int quoteNo) {
    const std::optional<TransmitDelivery> d = fPrepareTransmission(quoteNo);
    if (!d) return false;
    DeliveryOutcome outcome;
    try {
        outcome = fDeliverPurchaseOrder(
            *d,
            [this](const std::string& l) {
                if (w_.status) w_.status(l);
            },
            [this](const std::string& l) { logLine(l); });
    } catch (...) {
        emptyQuietly(*this);
        throw;
    }
    return pFinishTransmission(*d, outcome);
}

}  // namespace lumenta
