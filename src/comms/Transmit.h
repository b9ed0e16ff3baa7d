#pragma once
// Sending the current quote as a purchase order: the checks before, the order files, the FTP
// session, and the transmitted mark, set only once the server confirmed every file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comms/FtpSend.h"

namespace lumenta {

class Clock;
class DocumentChecks;
class TCL;
class TQuote;
class UserPort;
struct Session;

inline constexpr const char* kMsgRequiredBeforeTransmit =
    "The following information is required before you can Transmit:\r\r";
inline constexpr const char* kMsgAlreadyTransmitted = "Quote Already Transmitted: \r\r\r";
inline constexpr const char* kMsgNotTransmitted = "Purchase Order was NOT transmitted!";
inline constexpr const char* kMsgNotTransmittedCheck =
    "Purchase Order was NOT transmitted!\rYou may have a room that does not have any cabinets\ror the Side "
    "Selections are incomplete!";
inline constexpr const char* kMsgUnableToCreateFiles = "Unable to Create Quote Files for Transmit!";
inline constexpr const char* kMsgUnableToConnectAny = "Unable to connect to a FTP Server";
inline constexpr const char* kMsgUnableToTransmitAll = "Unable to Transmit All Quote Files!";
inline constexpr const char* kMsgSuccessfullySent = "Purchase Order successfully Sent!!!";
inline constexpr const char* kMsgFinishSides = "Please finish Side Selections for all Rooms!";
inline constexpr const char* kMsgReplacementMissing =
    "\rAll Replacement Data Not Entered\rReplacement Data can be entered using the E.R.D. button in the "
    "Cabinets Tab";
inline constexpr const char* kMsgOriginalNumbersMissing =
    "\rPlease make sure both Original Order No\r and Original PO No are entered!\rOriginal PO and Orginal "
    "Order "
    "No can be entered from the Customer Tab";
inline constexpr const char* kMsgTransmitCancelled =
    "Purchase Order was NOT transmitted!\rThe sending was cancelled.";
inline constexpr const char* kStatusPreparing = "Files Being Prepared. . .";
inline constexpr const char* kStatusPrepared = "Purchase Order Prepared for Delivery";
inline constexpr const char* kStatusForecast = "Forecast: ";

// The disclaimer asked before sending; `company` is the maker's name.
std::string transmitDisclaimer(const std::string& company);

// What the session on the network needs, taken from the store before it starts: the session
// itself touches no store, so it may run on another thread.
struct TransmitDelivery {
    int quoteNo = 0;
    int files = 0;  // data and memo files; the server must confirm one more (the list)
    std::string folder;
    FtpSendSettings settings;
};
enum class DeliveryResult { Sent, NoLogin, NotAll, Cancelled };
struct DeliveryOutcome {
    DeliveryResult result = DeliveryResult::NotAll;
    std::string error;
};
// Logs in over the hosts and passwords and uploads until every file is confirmed; `status`
// gets the status dialog's lines, `log` the client-log lines, both on the calling thread.
// The cancel flag of the settings' options stops it between and during transfers.
DeliveryOutcome fDeliverPurchaseOrder(const TransmitDelivery& d, const FtpSender::Line& status,
                                      const FtpSender::Line& log);

class TTransmit {
public:
    struct Wiring {
        TQuote* quote = nullptr;
        DocumentChecks* checks = nullptr;  // its poReview is the purchase-order review dialog
        Session* session = nullptr;
        UserPort* port = nullptr;
        TCL* log = nullptr;
        std::string outgoingFolder;  // the folder of the e-mail alias
        std::vector<std::string> passwords;
        NetOptions net;
        // Builds the order files of the quote into the folder; the number of data and memo files.
        std::function<int(const std::string& folder)> buildFiles;
        // A line of the status dialog (shown or not, every line comes here).
        std::function<void(const std::string&)> status;
        // Runs after a confirmed transmission (the update check).
        std::function<void()> afterTransmission;
        // Records the operating system and the screen with the quote.
        std::function<void()> recordComputerInfo;
    };
    explicit TTransmit(Wiring w);

    // The whole transmission of quote `quoteNo`; true only when it was stamped transmitted.
    bool pSendCurrentQuoteAsPO(int quoteNo);
    // Its parts, for a caller that runs the network session elsewhere: the checks, the
    // questions and the files (nothing when it stopped, with its message shown) ...
    std::optional<TransmitDelivery> fPrepareTransmission(int quoteNo);
    // ... and, once the session ended, the stamp or the message of what failed. The outgoing
    // folder is emptied either way. True when the quote was stamped.
    bool pFinishTransmission(const TransmitDelivery& d, const DeliveryOutcome& outcome);
    // The review and consistency check; true when the quote may be sent.
    bool fTransmitPurchOrder();
    // Empties the outgoing folder (its files; the folder itself must exist).
    void fDeleteSendEMailFiles();

private:
    void logLine(const std::string& line);

    Wiring w_;
};

}  // namespace lumenta
