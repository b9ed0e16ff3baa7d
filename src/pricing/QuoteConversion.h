#pragma once
// Moving a quote priced with an older price version onto the running catalog. What survives
// between versions are the abbreviations a room keeps, part names and modification codes;
// choice, group, class and modification numbers are looked up again in the running catalog.

#include <string>
#include <vector>

#include "pricing/ReportModel.h"

namespace lumenta {

class CustomCabinetStore;
class ProgramContext;
class TCatalog;
class TCatalogMods;
class TQuote;
class UserPort;
struct PricedCatalog;

// The room parameters converted one by one, in this order, before the others ("CAT" last).
const std::vector<std::string>& conversionParmCodes();

// What the conversion changed, or would change, in the records of a quote.
struct ConversionNote {
    int roomId = 0;
    int partId = 0;  // 0: the room's choices
    std::string text;
};

// Converts the current quote's records against `current` (opened at the running version);
// messages through `port`. Each step changes only what differs.
class TQuoteConversion {
public:
    TQuoteConversion(TQuote& q, TCatalog& current, TCatalogMods& mods, UserPort& port);
    // Every room from the first: each part's modifications, then the part; then the room.
    // Ends on the first room.
    void pConvertQuoteInfo();
    void pConvertQuoteMods();
    void pConvertQuoteParts();
    void pConvertQuoteRooms();
    const std::vector<ConversionNote>& notes() const { return notes_; }

private:
    struct RoomNumbers;
    // Converts parameter `code` of the current room with style abbreviation `style`; the new
    // choice number (0 when the running catalog does not offer it).
    int convertFixedParm(const std::string& code, const std::string& style, const std::string& stored);
    void note(int partId, const std::string& text);

    TQuote& q_;
    TCatalog& cat_;
    TCatalogMods& mods_;
    UserPort& port_;
    std::vector<ConversionNote> notes_;
};

// One part of the quote before and after the conversion.
struct ConversionLine {
    int roomId = 0, partId = 0;
    std::string roomName, partName;
    long long qty = 0;
    double oldList = 0, newList = 0, oldTotal = 0, newTotal = 0;
    bool oldAvailable = true, newAvailable = true;
    std::vector<std::string> notes;  // what changes for this part or drops out
};

struct ConversionReport {
    int quoteNo = 0;
    std::string fromVersion, toVersion;
    // False when the quote's own price version is not on this workstation: the old prices are
    // those last stored with the parts.
    bool oldValued = false;
    std::vector<ConversionNote> roomNotes;  // partId 0 only
    std::vector<ConversionLine> lines;      // rooms in order, parts in order
    double oldJobTotal = 0, newJobTotal = 0;
    bool oldJobTotalKnown = false;
    std::vector<std::string> messages;  // what the conversion said, in order
};

// Values quote `quoteNo` with its own price version (when here), converts it to `current`'s
// version and values it again, then undoes everything: the store is left as it was.
ConversionReport reportQuoteConversion(ProgramContext& ctx, TQuote& q, int quoteNo, PricedCatalog& current,
                                       const std::string& toVersion, UserPort& port, CustomCabinetStore* customs);

// Updates quote `quoteNo` to price version `version` (`current` opened at it): the stamp and
// every converted record in one change, then the client-log line and the conversion's
// messages through `port`.
void updateQuoteToVersion(ProgramContext& ctx, TQuote& q, int quoteNo, PricedCatalog& current,
                          const std::string& version, const std::string& versionDate, UserPort& port);

// The report as a printed document: per room its changed choices, per part the old and the new
// list price and total and what changes or drops out, the job totals, the conversion's messages.
ReportDocument conversionReportDocument(const ConversionReport& r);

}  // namespace lumenta
