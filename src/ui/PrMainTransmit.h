#pragma once
// The "Transmit" menu: the record-lock test, the one list of everything that stops the order,
// then the transmission's checks, review and disclaimer and the order files. The network
// session runs wherever the window puts it (off its thread); the stamp is set here afterwards.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comms/Transmit.h"

namespace lumenta {

class TMainForm;
class TQuote;
class TQuoteDocuments;
class TCatalog;
class TCatalogPricing;
class TCatalogMods;
class TCL;
class UserPort;
class Clock;
struct Session;

inline constexpr const char* kMsgTransmitProblems = "This quote cannot be sent as a purchase order yet:\r\r";
inline constexpr const char* kMsgStillSending =
    "The purchase order is still being sent.\rWait until it is done, or cancel it from the Transmit menu.";

// The operating system as the quote keeps it: name, release and version of the kernel.
std::string fOperatingSystemText();
// The screen as the quote keeps it: width + " X " + height + " - " + pixels per inch.
std::string fScreenText(int width, int height, int pixelsPerInch);

struct MainTransmitDeps {
    TMainForm& main;
    TQuoteDocuments& documents;  // its purchase-order review and windows
    TQuote& quote;
    TCatalog& catalog;
    TCatalogPricing& pricing;
    TCatalogMods& mods;
    Session& session;
    UserPort& port;
    Clock& clock;
    TCL& clientLog;
    std::function<std::string()> outgoingFolder;  // known once the session's aliases are set
    std::vector<std::string> passwords;
    NetOptions net;
    std::function<std::string()> screenText;  // the screen now; "" when there is none
};

class TMainTransmit {
public:
    explicit TMainTransmit(MainTransmitDeps deps);

    // Every status line goes here (the status dialog).
    std::function<void(const std::string&)> status;
    // Runs on the window's thread after a confirmed transmission (the update check).
    std::function<void()> afterTransmission;

    // Opening the menu: the version and user settings read again; whether the entry is offered.
    bool pActivateTransmit();
    // The entry chosen: refused with its message while another workstation edits the quote.
    bool mnEMailClick();
    // "Send Current Quote as PO" up to the network session: the Quotes page, the list of
    // problems (shown; nothing else happens when there is one), the checks, the review, the
    // disclaimer and the files. Nothing when it stopped; the quote grid stays disabled otherwise.
    std::optional<TransmitDelivery> mnSendCurrentClick();
    // After the session: stamp or message, then the grid and header enabled again.
    bool pEndSend(const TransmitDelivery& d, const DeliveryOutcome& outcome);
    // A client-log line of the session (kind TRANSMIT).
    void pWriteTransmitLog(const std::string& line);
    // The problems that stop quote `quoteNo`, all at once; nothing of the check is kept.
    std::vector<std::string> fProblems(int quoteNo);

    // The operating system and the screen, kept with the current quote unless it is frozen.
    void pGatherComputerInformation();
    // Stores both texts with the current quote when either changed.
    void pStoreOSandSR(const std::string& os, const std::string& screen);

private:
    TTransmit::Wiring wiring();

    MainTransmitDeps d_;
};

}  // namespace lumenta
