// The main window's File menu archive entries and its Search menu.
#include "quote/PrQuote.h"
#include "ui/MainArchive.h"
#include "ui/PrMain.h"

namespace lumenta {

// Asks to show the Quotes page first, so the leave rules of the current page run; if they keep the
// page, no archive work is done and false comes back.
bool TMainForm::archiveEntryClick(ArchiveEntry entry,
                                  const std::function<void(int, const std::string&)>& meter) {
    if (!fRequestPage(kPageQuotes)) return false;
    ArchiveMenu menu(q_, d_.session, d_.port, d_.clientLog, d_.session.GlobalUserIdentity);
    struct Meter {
        TQuote& q;
        ~Meter() { q.meterHook = nullptr; }
    } watch{q_};
    // Each time the quote fires the hook, its current percentage and caption are read and passed
    // on, so the caller can redraw the progress meter.
    if (meter) q_.meterHook = [this, &meter] { meter(q_.fGetMeterPercentage(), q_.fGetMeterCaption()); };
    bool done = false;
    switch (entry) {
        case ArchiveEntry::Backup:
            done = menu.mnBackupQuoteClick();
            break;
        case ArchiveEntry::Restore:
            done = menu.mnRestoreQuotesClick(false);
            break;
        case ArchiveEntry::RestoreAppend:
            done = menu.mnRestoreQuotesClick(true);
            break;
        case ArchiveEntry::Export:
            done = menu.mnExportQuoteClick(q_.fActiveQuoteNo());
            break;
        case ArchiveEntry::Import:
            done = menu.mnImportQuoteClick();
            break;
    }
    // A restore or import changed which quote is current.
    QuoteManagerGridColEnter();
    CustLastNameChange();
    return done;
}

bool TMainForm::searchClick(SearchField field) {
    struct Box {
        const char* title;
        const char* prompt;
        const char* index;
        bool upper;
    };
    static const Box boxes[] = {
        {"Find Quote by Customer Last Name", "Enter Last Name:", "LastName", true},
        {"Find Quote by Quote Title", "Enter Quote Title:", "QuoteTitle", false},
        {"Find Quote by PO Number", "Enter PO Number:", "PONo", false},
    };
    // The table is read by the enum's value, so its order must follow SearchField: CustomerName,
    // QuoteTitle, PONo.
    const Box& b = boxes[static_cast<int>(field)];
    if (!fRequestPage(kPageQuotes)) return false;
    const auto text = d_.port.input(b.title, b.prompt);
    if (!text) return false;
    // The header table is searched on the chosen field's index; both the normal path and the
    // exception path switch it back to "PRIMARY".
    q_.pSetHeaderTableIndex(b.index);
    bool found = false;
    try {
        // Last names are upper-cased before the search, so "smith" is looked for as "SMITH";
        // titles and PO numbers are searched as typed.
        found = q_.pFindNearestQuote(b.upper ? upperAscii(*text) : *text);
    } catch (...) {
        q_.pSetHeaderTableIndex("PRIMARY");
        throw;
    }
    q_.pSetHeaderTableIndex("PRIMARY");
    if (found) {
        QuoteManagerGridColEnter();
        CustLastNameChange();
    }
    return found;
}

}  // namespace lumenta
