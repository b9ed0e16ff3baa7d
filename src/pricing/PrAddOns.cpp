/*
 * Splits each add-on's price into a taxable part, a non-taxable part and its tax, and runs the
 * add-ons dialog as a two-state machine. Add and Edit enter Editing. Save, when the quote accepts
 * the record, and Cancel return to Browsing. The field setters and the room list act only while
 * editing. An incomplete Done disables Done until a successful save or FormShow clears the flag.
 */
#include "pricing/PrAddOns.h"

#include "quote/PrQuote.h"

namespace lumenta {

void pCalculateAddonTaxes(TQuote& q) {
    const double salesTax = q.SalesTax();
    Rows rows = q.addOnRows();
    // With no add-ons, no transaction is begun.
    if (rows.empty()) return;
    TableEngine& e = q.engine();
    auto tx = e.begin({"QuoteAddOns"});
    for (const auto& r : rows) {
        const double price = r.d("AddOnPrice");
        const bool taxable = r.b("WithTax");
        const double tPrice = taxable ? price : 0;
        const double ntPrice = taxable ? 0 : price;
        // The rate is a percent. A rate of 8 and a taxable price of 50 give TPrice 50, NTPrice 0
        // and AddOnTax 4. A non-taxable 50 gives 0, 50 and 0.
        const double tax = taxable ? salesTax * price / 100 : 0;
        e.exec(
            "UPDATE QuoteAddOns SET TPrice = ?, NTPrice = ?, AddOnTax = ? WHERE QuoteNo = ? AND AddOnId = ? "
            "AND "
            "RoomId = ?",
            {tPrice, ntPrice, tax, r["QuoteNo"], r["AddOnId"], r["RoomId"]});
    }
    tx.commit();
}

void TdlgAddOns::FormShow() {
    rooms_.clear();
    // Entry 0 stands for the job, and lbRoomListClick hands the list index to pSetAddOnsRoomId as
    // it is.
    rooms_.push_back("0 - Job Add Ons");
    // The store's list is already "k - RoomName" in room order.
    for (const auto& entry : q_.fGetRoomList())
        rooms_.push_back(entry);
    q_.pAddOnsFirst();
    state_ = State::Browsing;
    doneDisabled_ = false;
}

TdlgAddOns::Controls TdlgAddOns::controls() const {
    const bool b = state_ == State::Browsing;
    // The order follows Controls. Add, edit, delete and the grid are live while browsing, and done
    // also needs doneDisabled_ clear. Save, cancel, the room list and the three fields are live
    // only while editing.
    return {b, b, b, b && !doneDisabled_, !b, !b, !b, !b, !b, !b, b};
}

Rows TdlgAddOns::grdAddOns() {
    return q_.addOnRows();
}

void TdlgAddOns::grdAddOnsSelect(int addOnId, int roomId) {
    if (state_ == State::Browsing) q_.FindAddOn(addOnId, roomId);
}

TdlgAddOns::Values TdlgAddOns::values() {
    // A new record shows the Values defaults (id 0, taxable) rather than the row the cursor is on.
    if (appending_) return {};
    const Row r = q_.addOnRow();
    if (r.empty()) return {};
    return {static_cast<int>(r.i("AddOnId")), static_cast<int>(r.i("RoomId")), r.s("AddOnName"),
            r.d("AddOnPrice"), r.b("WithTax")};
}

void TdlgAddOns::AddBtnClick() {
    if (state_ != State::Browsing) return;
    q_.pAppendNewAddOnRecord();
    appending_ = true;
    state_ = State::Editing;
}

void TdlgAddOns::EditBtnClick() {
    if (state_ != State::Browsing || q_.addOnRow().empty()) return;
    q_.pEditAddOnRecord();
    state_ = State::Editing;
}

void TdlgAddOns::lbRoomListClick(int index) {
    if (state_ != State::Editing || index < 0 || index >= static_cast<int>(rooms_.size())) return;
    q_.pSetAddOnsRoomId(index);
}

void TdlgAddOns::setDescription(const std::string& text) {
    if (state_ == State::Editing) q_.pSetAddOnField("AddOnName", text);
}
void TdlgAddOns::setPrice(double price) {
    if (state_ == State::Editing) q_.pSetAddOnField("AddOnPrice", price);
}
void TdlgAddOns::setTaxable(bool taxable) {
    if (state_ == State::Editing) q_.pSetAddOnField("WithTax", taxable);
}

bool TdlgAddOns::SaveBtnClick() {
    if (state_ != State::Editing) return false;
    if (!q_.fSaveAddOn()) {
        port_.info(kIncomplete);
        return false;
    }
    state_ = State::Browsing;
    appending_ = false;
    doneDisabled_ = false;
    return true;
}

void TdlgAddOns::CancelBtnClick() {
    q_.pCancelAddOn();
    appending_ = false;
    state_ = State::Browsing;
}

bool TdlgAddOns::DeleteBtnClick() {
    if (q_.NoAddOns() < 1) return false;
    // Delete works from either state. An edit in progress is cancelled first, and the current
    // add-on is deleted only after confirmation.
    if (state_ == State::Editing) q_.pCancelAddOn();
    appending_ = false;
    state_ = State::Browsing;
    if (q_.addOnRow().empty()) return false;
    if (!port_.confirm("Delete,  Are You Sure?")) return false;
    q_.pQuoteDeleteCurrAddOn();
    return true;
}

bool TdlgAddOns::DoneBtnClick() {
    if (state_ != State::Browsing || doneDisabled_) return false;
    if (q_.fAddOnsComplete()) return true;
    port_.info(kIncomplete);
    // Done stays refused until a successful save clears this flag.
    doneDisabled_ = true;
    return false;
}

}  // namespace lumenta
