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
constexpr int kLogTransmit = 6;
}

std::string transmitDisclaimer(const std::string& company) {
    std::string upper = company;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper + "  -  Transmitted Purchase Order Disclaimer" + "\r\r\r" +
           "You are about to send an ACTUAL Purchase Order for cabinets to" + "\r" + company +
           "  By choosing to Continue you are" + "\r" +
           "agreeing to purchase these cabinets ordered on this Purchase Order." + "\r\r\r" +
           "Any signed disclaimers, drawings or changes for this Purchase Order" + "\r" + "will need to be faxed to " +
           company + "\r\r\r" + "Press the YES button below to send!";
}

TTransmit::TTransmit(Wiring w) : w_(std::move(w)) {}

void TTransmit::logLine(const std::string& line) { w_.log->pWriteLog(w_.session->GlobalDealerId, line, kLogTransmit); }

void TTransmit::fDeleteSendEMailFiles() {
    if (!fs::is_directory(w_.outgoingFolder))
        throw std::runtime_error("The outgoing folder " + w_.outgoingFolder + " does not exist.");
    for (const auto& e : fs::directory_iterator(w_.outgoingFolder))
        if (e.is_regular_file()) fs::remove(e.path());
}

bool TTransmit::fTransmitPurchOrder() {
    TQuote& q = *w_.quote;
    // The order goes without the six-week lead time; the header returns to the dealer's default.
    q.pSetHeaderToDefaultSixWeekLeadTime();
    if (!q.fRoomSidesAllComplete()) {
        w_.port->info(kMsgFinishSides);
        return false;
    }
    if (w_.checks->poReview && !w_.checks->poReview()) return false;
    return w_.checks->fIsQuoteTransmittable();
}

bool TTransmit::pSendCurrentQuoteAsPO(int quoteNo) {
    TQuote& q = *w_.quote;
    UserPort& port = *w_.port;
    if (!q.FindQuote(quoteNo)) throw std::runtime_error("Quote " + std::to_string(quoteNo) + " does not exist.");
    std::string missing = q.fSetupInfoEntered();
    if (q.fIsItAReplacementOrder()) {
        if (!q.fAllReplacementDataEntered())
            missing += kMsgReplacementMissing;
        else if (!q.fIsOriginalOrderNoAndPONoGood())
            missing += kMsgOriginalNumbersMissing;
    }
    if (!missing.empty()) {
        port.info(kMsgRequiredBeforeTransmit + missing);
        return false;
    }
    if (const std::string status = q.fGetEMailStatus(); !status.empty()) {
        port.info(kMsgAlreadyTransmitted + status);
        return false;
    }
    if (!fTransmitPurchOrder()) {
        port.info(kMsgNotTransmittedCheck);
        return false;
    }
    if (!port.confirm(transmitDisclaimer(w_.session->GlobalCompanyName))) {
        port.info(kMsgNotTransmitted);
        return false;
    }
    q.FindQuote(quoteNo);
    fDeleteSendEMailFiles();
    // The list file carries the dealer's password for the maker: it leaves the outgoing folder
    // when the session ends, sent or not (a retry builds the files again).
    struct EmptyAfterwards {
        TTransmit& t;
        ~EmptyAfterwards() {
            try {
                t.fDeleteSendEMailFiles();
            } catch (...) {
            }
        }
    } emptyAfterwards{*this};
    const int files = w_.buildFiles(w_.outgoingFolder);
    if (files <= 0) {
        port.info(kMsgUnableToCreateFiles);
        return false;
    }
    auto status = [this](const std::string& l) {
        if (w_.status) w_.status(l);
    };
    status(kStatusPreparing);
    status(kStatusPrepared);
    status(kStatusForecast + std::to_string(files));

    Row dealer = q.dealerRow();
    FtpSendSettings s;
    s.logins = {{trim(dealer.s("EMailHostName")), trim(dealer.s("EMailUserId"))},
                {trim(dealer.s("EMailHostNameSec")), trim(dealer.s("EMailUserIdSec"))},
                {trim(dealer.s("EMailHostNameThird")), trim(dealer.s("EMailUserIdThird"))}};
    s.port = dealer.s("EMailSMTPPortId");
    s.passwords = w_.passwords;
    s.net = w_.net;
    FtpSender ftp(s, status, [this](const std::string& l) { logLine(l); });
    if (!ftp.fFTPConnectMultiple()) {
        port.info(kMsgUnableToConnectAny);
        return false;
    }
    const std::string number = std::to_string(quoteNo);
    if (!ftp.fSendFiles(w_.outgoingFolder, files, number)) {
        port.info(kMsgUnableToTransmitAll);
        return false;
    }
    // Every file is confirmed: only now is the quote marked, which freezes it.
    q.FindQuote(quoteNo);
    q.pSetEMailStatus(true);
    status(kMsgSuccessfullySent);
    logLine("X-mit Successful for Quote # " + number);
    ftp.disconnect();
    port.info(kMsgSuccessfullySent);
    if (w_.afterTransmission) w_.afterTransmission();
    logLine("Xmit - Sending Quote " + number);
    return true;
}

}  // namespace lumenta
