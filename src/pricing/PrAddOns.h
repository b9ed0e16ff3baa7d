#pragma once
// Add-ons: the tax split every document runs first, and the logic of the add-ons dialog
// ("Quote Add Ons") without its window.

#include <string>
#include <vector>

#include "app/data/TableEngine.h"
#include "core/UserPort.h"

namespace lumenta {

class TQuote;

// For every add-on the quote store's add-on set shows (its filter honoured): the taxable
// and non-taxable parts and the tax, from the dealer's sales tax rate. One write.
void pCalculateAddonTaxes(TQuote& q);

class TdlgAddOns {
public:
    TdlgAddOns(TQuote& q, UserPort& port) : q_(q), port_(port) {}

    static constexpr const char* kIncomplete =
        "Incomplete Information: Make sure all AddOn Information is entered.";

    enum class State { Browsing, Editing };
    // What each control allows in the current state.
    struct Controls {
        bool add, edit, del, done, save, cancel, roomList, description, price, taxable, grid;
    };

    void FormShow();
    const std::vector<std::string>& roomList() const { return rooms_; }
    State state() const { return state_; }
    Controls controls() const;

    // The grid: the quote's add-ons in order; picking a row makes it the current add-on.
    Rows grdAddOns();
    void grdAddOnsSelect(int addOnId, int roomId);
    // What the edit fields show: the current add-on, or a new one's starting values.
    struct Values {
        int addOnId = 0;  // 0 for a new one
        int roomId = 0;
        std::string name;
        double price = 0;
        bool taxable = true;
    };
    Values values();
    UserPort& port() { return port_; }

    void AddBtnClick();
    void EditBtnClick();
    // While editing: the k-th entry of the room list (0 = job add-on).
    void lbRoomListClick(int index);
    void setDescription(const std::string& text);
    void setPrice(double price);
    void setTaxable(bool taxable);
    bool SaveBtnClick();
    void CancelBtnClick();
    // Asks "Delete,  Are You Sure?"; true when a record was deleted.
    bool DeleteBtnClick();
    // True when the dialog may close.
    bool DoneBtnClick();

private:
    TQuote& q_;
    UserPort& port_;
    State state_ = State::Browsing;
    bool doneDisabled_ = false;
    bool appending_ = false;
    std::vector<std::string> rooms_;
};

}  // namespace lumenta
