// The Quotes page: the quote manager grid and its marks, Delete, Copy, Faxed, and the
// active-quote panel.
#include <cstdio>
#include <map>

#include "quote/PrQuote.h"
#include "ui/PrMain.h"

namespace lumenta {

// Built on first call and shared by every caller. Its order is both the column order of the SELECT
// in quoteGridRows and the index of each row's cells, so moving an entry moves both. Only the
// first two entries carry true as their third value, and the seven trailing entries have 0 as
// their fourth.
const std::array<QuoteGridColumn, 12>& quoteGridColumns() {
    static const std::array<QuoteGridColumn, 12> cols = {{{"QuoteNo", "QuoteNo", true, 0.09},
                                                          {"QuoteDate", "Date", true, 0.13},
                                                          {"LastName", "Customer Name", false, 0.20},
                                                          {"PONo", "PONo", false, 0.20},
                                                          {"QuoteTitle", "QuoteTitle", false, 0.54},
                                                          {"InstallDate", "InstallDate", false, 0},
                                                          {"EmailStatus", "EmailStatus", false, 0},
                                                          {"OrderType", "OrderType", false, 0},
                                                          {"RushOrder", "RushOrder", false, 0},
                                                          {"Replacement", "Replacement", false, 0},
                                                          {"OriginalOrderNo", "OriginalOrderNo", false, 0},
                                                          {"OriginalPONo", "OriginalPONo", false, 0}}};
    return cols;
}

// Exact comparison. An empty status is plain and exactly "FAXED" is fuchsia. Every other non-empty
// status is green, including one that only begins with "FAXED".
RowColour fRowColour(const std::string& emailStatus) {
    if (emailStatus.empty()) return RowColour::Plain;
    return emailStatus == "FAXED" ? RowColour::Fuchsia : RowColour::Green;
}

// Returns {transmitted, faxed}. Unlike fRowColour this is a prefix test: a status whose first five
// characters are "FAXED" counts as faxed, any other non-empty status as transmitted, and an empty
// status shows neither.
std::pair<bool, bool> fStatusLabels(const std::string& emailStatus) {
    if (emailStatus.empty()) return {false, false};
    if (emailStatus.compare(0, 5, "FAXED") == 0) return {false, true};
    return {true, false};
}

// Only the first ten characters are parsed, so a stored value with a time part after the date
// still converts. Text that does not parse is shown unchanged rather than dropped.
std::string fIsoToUsDate(const std::string& iso) {
    auto t = parseIsoDate(std::string_view(iso).substr(0, 10));
    return t ? t->usDate() : iso;
}

// Unlike fIsoToUsDate, a failed parse yields an empty string, not the input.
std::string fUsToIsoDate(const std::string& us) {
    auto t = parseUsDate(us);
    return t ? t->isoDate() : std::string();
}

// Turns the date into a day count, adds the offset and turns the count back, so month ends, year
// ends and leap days need no special cases. Only year, month and day of t change. Adding 1 to day
// 28 of month 2 gives day 29 in a leap year and day 1 of month 3 otherwise.
DateTime fAddDays(DateTime t, int days) {
    // Days from the civil date and back (proleptic Gregorian).
    auto toDays = [](int y, int m, int d) {
        // Years are counted from March, so January and February belong to the year before and the
        // leap day falls last in the year.
        y -= m <= 2;
        // Rounds toward minus infinity, so negative years land in the right 400-year era.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        // Day of the March-based year. For m = 3, d = 1 it is (0 + 2) / 5 = 0; for m = 2, d = 1 it
        // is (153 * 11 + 2) / 5 = 337.
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    // Adding 719468 back moves the count to the era-based origin that the inverse steps below use.
    int z = toDays(t.year, t.month, t.day) + days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Year of the era, 0 to 399, with the leap-day corrections taken out before dividing by 365.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 0..9 map to 3..12 and 10..11 to 1..2. The year step
    // then adds one for January and February.
    t.month = mp + (mp < 10 ? 3 : -9);
    t.year = yoe + era * 400 + (t.month <= 2);
    return t;
}

namespace {
// Null values show empty, the two date fields show as US dates and the two flags as "True" or
// "False". Everything else shows as its own text.
std::string cellText(const std::string& field, const Value& v) {
    if (v.isNull()) return {};
    if (field == "QuoteDate" || field == "InstallDate") return fIsoToUsDate(v.toString());
    if (field == "RushOrder" || field == "Replacement") return v.toBool() ? "True" : "False";
    return v.toString();
}
}  // namespace

// Reads every quote header in one query, keyed by QuoteNo, then emits rows in the order
// quoteNumbers() gives. A number with no header row is skipped, and a header not in that list is
// not shown. On a duplicate QuoteNo the first row read is kept.
std::vector<QuoteGridRow> TMainForm::quoteGridRows() {
    std::vector<QuoteGridRow> out;
    std::map<std::int64_t, Row> rows;
    std::string cols;
    // Builds "QuoteNo, QuoteDate, ..., OriginalPONo" from the column table.
    for (const auto& c : quoteGridColumns()) cols += std::string(cols.empty() ? "" : ", ") + c.field;
    for (auto& r : q_.engine().query("SELECT " + cols + " FROM QuoteHeaders", {}))
        rows.emplace(r.i("QuoteNo"), std::move(r));
    for (std::int64_t n : q_.quoteNumbers()) {
        auto it = rows.find(n);
        if (it == rows.end()) continue;
        QuoteGridRow g;
        g.quoteNo = static_cast<int>(n);
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            const char* f = quoteGridColumns()[i].field;
            g.cells[i] = cellText(f, it->second[f]);
        }
        // The raw status is kept beside the formatted cells.
        g.status = it->second.s("EmailStatus");
        out.push_back(std::move(g));
    }
    return out;
}

int TMainForm::currentQuoteNo() { return q_.fActiveQuoteNo(); }
int TMainForm::roomCount() { return q_.NoRooms(); }

// At most the first six characters of the active number; used in every log entry and prompt on
// this page.
std::string TMainForm::logQuoteNo() { return std::to_string(q_.fActiveQuoteNo()).substr(0, 6); }

// A std::exception thrown while writing the log is shown through the port instead of propagating,
// so a logging failure does not abort the action that logged.
void TMainForm::log(const std::string& text, int kind) {
    try {
        d_.clientLog.pWriteLog(d_.session.GlobalDealerId, text, kind);
    } catch (const std::exception& e) {
        d_.port.error(e.what());
    }
}

void TMainForm::pSetQuoteCaptions() {
    // With no active quote (0) the status is taken as empty, which hides both labels.
    auto [transmitted, faxed] = fStatusLabels(q_.fActiveQuoteNo() ? q_.fGetEMailStatus() : std::string());
    st_.transmittedVisible = transmitted;
    st_.faxedVisible = faxed;
}

void TMainForm::dbtxtEmailStatusChange() {
    pSetQuoteCaptions();
    pRefreshCustomerAccess();
}

// Rebuilds the panel text as " Active Quote:  <no>(<price version>) - <last name> - <title>", or
// clears it when no quote is active. It then resets askedToUpdate_ and refreshes the captions; the
// catalog is reopened on every activation but the first.
void TMainForm::CustLastNameChange() {
    const int n = q_.fActiveQuoteNo();
    if (n) {
        st_.activeQuoteText = " Active Quote:  " + std::to_string(n) + "(" + q_.fGetQuotePriceVers() + ") - " +
                              q_.fGetHeaderField("LastName").toString() + " - " +
                              q_.fGetHeaderField("QuoteTitle").toString();
    } else {
        st_.activeQuoteText.clear();
    }
    pSetRmCabPagesEnabled(true);
    askedToUpdate_ = false;
    if (!GlobalFirstActivation) openCatalogAt(d_.session.GlobalVersionData);
    pSetQuoteCaptions();
    pRefreshCustomerAccess();
}

void TMainForm::QuoteManagerGridSelect(int quoteNo) {
    // Ignored while Accept is enabled or when the picked quote is already active. A quote that
    // FindQuote cannot find leaves everything as it was.
    if (st_.acceptEnabled || quoteNo == q_.fActiveQuoteNo()) return;
    if (!q_.FindQuote(quoteNo)) return;
    CustLastNameChange();
    QuoteManagerGridColEnter();
}

void TMainForm::QuoteManagerGridColEnter() {
    // Deleting a room needs at least two rooms. A quote header recording fewer than one room has
    // its count recomputed.
    st_.deleteRoomEnabled = q_.NoRooms() > 1;
    if (q_.fActiveQuoteNo() && q_.fGetHeadersRoomCount() < 1) q_.pUpdateRoomCount();
}

void TMainForm::QuoteManagerGridKeyPress(char key) {
    // Only Enter acts: it moves to the Rooms page if that page is enabled, then runs
    // pCanChangesBeMade either way.
    if (key != '\r') return;
    if (st_.pageEnabled[kPageRooms]) pShowPage(kPageRooms);
    pCanChangesBeMade();
}

// Checks run in order: a locked record (networked only), then the protected cases (quote 1 or the
// last quote left), then the user's confirmation. Every refusal except a declined confirmation is
// logged with kind 3.
void TMainForm::QuoteDeleteBtnClick() {
    const int n = q_.fActiveQuoteNo();
    if (!n) return;
    const std::string no = logQuoteNo();
    const std::string& identity = d_.session.GlobalUserIdentity;
    if (d_.session.GlobalNetwork && q_.fIsRecordLocked(identity)) {
        d_.port.info(kMsgCannotDeleteLocked);
        log("Locked Quote Delete Attempt. Quote # " + no, 3);
        return;
    }
    // The test above took the quote; a delete that does not happen gives it back, as the
    // Quotes page holds no quote.
    if (q_.NoHeaders() < 2 || n == 1) {
        d_.port.info(kMsgUnableToDelete);
        log("Protected Quote Delete Attempt. Quote # " + no, 3);
        q_.pClearRecordLock(identity);
        return;
    }
    if (!d_.port.confirm("Delete Quote " + no + " ?")) {
        q_.pClearRecordLock(identity);
        return;
    }
    // After the delete, the active-quote caption and room controls are refreshed from whichever
    // quote is then active.
    q_.pQuoteDeleteQuote(n);
    log("Quote # " + no + " deleted.", 3);
    CustLastNameChange();
    QuoteManagerGridColEnter();
}

void TMainForm::btnCopyClick() {
    // Nothing happens without an active quote or while Accept is enabled.
    if (!q_.fActiveQuoteNo() || st_.acceptEnabled) return;
    d_.port.beep();
    BusyScope busy(d_.port);
    // Read before fCopyCurrentQuote, so the log line names the source quote even once the copy is
    // shown.
    const std::string from = logQuoteNo();
    const int to = q_.fCopyCurrentQuote();
    // The copy's Customer page as a click on its tab shows it: the copy is taken by this
    // workstation and its fields follow its order type.
    pShowPage(kPageCustomer);
    QuoteBookTabClick();
    log("Quote # " + from + " copied as Quote # " + std::to_string(to), 2);
    CustLastNameChange();
    st_.focusQuoteTitle = true;
}

void TMainForm::btnMarkAsFaxedClick() {
    if (!q_.fActiveQuoteNo()) return;
    // A quote that is read-only already (transmitted, faxed, out of date) is not asked about:
    // the mark would change nothing, or overwrite its transmission stamp.
    if (const std::string why = q_.fNoChangesReason(d_.session.GlobalVersionData); !why.empty()) {
        d_.port.info(why);
        return;
    }
    if (!d_.port.confirm(kMsgFaxWarning)) return;
    // The new status is then pushed to the labels and customer access by the same handler a change
    // of the status field runs.
    q_.pSetEMailStatus(false);
    dbtxtEmailStatusChange();
}

}  // namespace lumenta
