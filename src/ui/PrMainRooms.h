#pragma once
// The Rooms page's rules, without a screen: the parameter grid of the current room, each
// parameter's choice list with the catalog rules' verdict (allowed, or blocked and why),
// automatic picks, what a choice resets, the defaults it sets and the notices it shows, the
// whole-room check after a catalog or style change, and the completeness test. The window
// draws `rows()` and `choices()` and forwards picks.

#include <string>
#include <vector>

#include "app/data/Value.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "core/Clock.h"
#include "core/UserPort.h"

namespace lumenta {

class TQuote;

// One row of the parameter grid: "Room Parameter" and "Selection".
struct RoomParmRow {
    int parmNo = 0;
    std::string code;
    std::string name;
    std::string selection;
};

// One item of a parameter's choice list: blocked items are listed greyed with their reason.
struct RoomChoiceItem {
    int choiceNo = 0;
    std::string abbrev;
    std::string name;
    std::string reason;  // empty: the choice may be taken
    bool allowed() const { return reason.empty(); }
};

// A room of the quote as the rooms grid, the room navigator and the move dialog list it.
struct RoomEntry {
    int roomId = 0;
    std::string roomNo;
    std::string name;
    std::string text() const { return roomNo + " - " + name; }
};
// The rooms of the current quote in order; the current room and part stay current.
std::vector<RoomEntry> fQuoteRooms(TQuote& quote);

class TRoomsPage {
public:
    static constexpr const char* kDefaultsSelected =
        "Defaults have been selected for you.  Please check these selections!";
    static constexpr const char* kSelectionIncomplete =
        "Room Parameter Selection is not complete. Please complete all selections before continuing.";
    static constexpr const char* kCopyUpperDoor =
        "Would you like to copy Room Parameter choices from Upper Door?";
    static constexpr const char* kCopyShallowDF =
        "Would you like to copy Room Parameter choices from Shallow DF?";
    static constexpr const char* kTandem =
        "Attention: Tandem Drawer Parts have an extended lead-time. If this is not what you were expecting, "
        "please "
        "choose a different Drawer Box type.";
    static constexpr const char* kBeading =
        "Attention: We do NOT offer Beaded Frames for cabinets greater than 96 inches tall.\r\r\rAttention: "
        "The "
        "Beaded Face Frame Option carries an upcharge, please see final quote for pricing.";
    static constexpr const char* kWoodgrainBox =
        "Note:  You have chosen the woodgrain laminate box, which features wood grain laminate over "
        "particleboard.  "
        "This is NOT one of our plywood boxes.";
    static constexpr const char* kRustic =
        "Rustic Woods Warning: Doors in this series feature more knots and a greater degree of color "
        "variation, while "
        "frames, ends, mouldings and accessories are from CLEARER LUMBER AND VENEERS.";
    static constexpr const char* kFinishSidesReset =
        "Attention: The Finish Side selections have been reset based on your Cabinet Box "
        "selection.\r\rPlease make "
        "sure that your Finish Side selections are complete.";
    static constexpr const char* kFingerPull =
        "Note: The Finger Pull Door Style has an additional extended lead time. Please contact Customer "
        "Service for "
        "further details.";
    static constexpr const char* kColorMatch =
        "Attention: This option is for replacement issues where we will require a component off of the "
        "original job "
        "to proceed with the order.  Orders for Color Match replacements will not be considered complete "
        "until we "
        "have received the match.  Please provide all customer and job information on the match before "
        "sending it to "
        "our customer service department.";

    // `companyName` is the maker's, named in the natural-finish caution.
    TRoomsPage(TQuote& quote, TCatalogPricing& pricing, UserPort& port, Clock& clock,
               std::string companyName);

    // The room's catalog switches the optional parameter groups; the grid follows.
    void pUpdateRoomScreen();
    std::vector<RoomParmRow> rows();
    std::string roomPanelCaption();
    bool duoToneEnabled() const { return duoToneEnabled_; }

    // Every choice of a parameter with its verdict for the current room (the filtering the
    // page applies: "CAT" and, for a room with non-standard finishes, "FIN" and "FOP" are not
    // filtered).
    std::vector<RoomChoiceItem> choices(int parmNo);
    std::vector<RoomChoiceItem> choices(const std::string& code) { return choices(cat_.GetParmNo(code)); }
    // The choice the page takes by itself (one allowed choice, else one allowed option), or -1.
    int automaticChoice(int parmNo);

    // A parameter row was picked: stores the automatic choice when there is one; true when
    // the choice list is to be shown.
    bool pRoomParmSelected(int parmNo);
    // A choice was taken from the list: false (with a beep) when the rules block it.
    bool pRoomParmChoiceSelected(int parmNo, int choiceNo);
    // Re-derives every dependent parameter after the catalog or the style changed.
    void CheckParms(const std::string& InSelection);
    // Every catalog parameter has a choice; else the message (with a beep) and false.
    bool ParmSelectionComplete();

    // ---- the rooms of the quote (PrMainRoomsList.cpp)
    static constexpr const char* kRoomBoxHint = "Type or Select a Room Name.";
    // A room with the typed name: the first available catalog, the room re-derived from it,
    // and the defaults notice. False (nothing added) for an empty name.
    bool AddRoomBtnClick(const std::string& name);
    bool ChangeRoomBtnClick(const std::string& name);
    // Asks "  Delete <name> ?"; the last room is never deleted.
    bool DelRoomBtnClick();
    // "&Delete Room" is offered only while the name box is empty and more than one room is left.
    bool fDeleteRoomEnabled(const std::string& boxText);
    void RoomNameGridSelect(int roomId);
    std::vector<RoomEntry> rooms();
    int currentRoomId();
    std::vector<std::string> fLoadRoomNames();  // the names the quote store knows
    bool duoTone();
    // The duo-tone box was clicked.
    void xbDuoToneClick(bool checked);
    // The style picture of the room (a JPEG or PNG) and its caption ("[comment]"); empty when
    // the room has no style or the catalog no picture for it.
    Bytes fStyleImage(std::string& caption);
    static constexpr const char* kImageDisclaimer =
        "Note: Photos are provided only for verifying the profile and the door style.  Grain direction, wood "
        "specie, overlay, finish and/or foil color will likely vary from the photo.";

    // What a choice of `code` resets (codes the catalog lacks are skipped when applied).
    static const std::vector<std::string>& resetsOf(const std::string& code);

private:
    RoomChoices roomChoices();
    std::string codeOf(int parmNo) const;
    void store(int parmNo, int choiceNo);
    void pResetLusteriParm(int parmNo);
    void pResetExpandedParm(const std::string& code);
    void pSetDefaultLusteriParms(int parmNo);
    void pCopyChoiceFromTo(const std::string& from, const std::string& to);
    void applyChoice(int parmNo, const std::string& code);
    void afterChoiceMessages(const std::string& code);
    void notices(const std::string& code);
    void finishNotices(const std::string& code);
    void pEnterCustomColor(const std::string& code, bool melamine);
    std::string choiceName(const std::string& code);

    TQuote& q_;
    TCatalogPricing& pricing_;
    TCatalog& cat_;
    UserPort& port_;
    Clock& clock_;
    std::string companyName_;
    bool duoToneEnabled_ = false;
};

}  // namespace lumenta
