#pragma once
// The Cabinets page's rules, without a screen: the catalog tree and the search list with their
// colour marks, the description and price of a highlighted cabinet in the current room, adding
// a cabinet (the notices, the questions and the availability check), and the editing of the
// room's part list (quantity, sides, order, delete, move to another room, custom dimensions).
// The window draws `rows()`, `outline()`, `searchList()` and `controls()` and forwards events;
// it opens the Modify, custom-size and add-on windows when a rule here says so.

#include <map>
#include <string>
#include <vector>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "core/UserPort.h"
#include "ui/PrMainRooms.h"

namespace lumenta {

class TQuote;

// How a cabinet is drawn in the tree, the search list and the grid's part-name cell.
enum class CabinetMark {
    Plain,   // black on white, also for a part the catalog does not have
    Green,   // white on green: a stock item
    Yellow,  // black on yellow: may need the extended custom lead time
    Red,     // red on white: not available in this room
};

// One row of the cabinet grid.
struct CabinetRow {
    int partId = 0;
    int qty = 0;
    std::string partName;
    std::string finishSide, hingeSide, blindSide;  // "Choose" while a decision is missing
    int modCount = 0;
    CabinetMark mark = CabinetMark::Plain;
};

// What an add did; the window opens the custom-size dialog or the designer when told.
struct CabinetAddResult {
    bool added = false;
    int partId = 0;
    bool needsDimensions = false;  // a part priced by its size (square inch, square foot, metric)
    bool customCabinet = false;    // a custom cabinet, for the designer
};

// The controls beside the grid that follow the current part.
struct CabinetPartControls {
    bool hasParts = false;
    bool dimensionsVisible = false;  // "M.C.D.D." and the dimension label
    std::string dimensions;
    bool customCabinetVisible = false;  // "M.C.C."
};

class TCabinetsPage {
public:
    static constexpr const char* kHazardous =
        "ATTENTION:\r\rThe item that you have chosen is considered hazardous material\rand requires an "
        "additional "
        "shipping charge.";
    static constexpr const char* kColorBlocks =
        "Attention:  Color blocks are not available in all color combinations.  Before ordering, please "
        "review "
        "the list of available color blocks provided in your Drovik binder or the list provided on our "
        "website.\r\rClick Yes to add this item.  Click No to cancel";
    static constexpr const char* kCustomCabinetDesigner =
        "Attention:  You are about to launch the Custom Cabinet Designer.   \r\rIf you decide to change the "
        "Style that does not allow a Custom Cabinet (IE BO1 or BO2 ) after you have created a Custom "
        "Cabinet, "
        "please be mindful that the Custom Cabinet will be deleted and you will have to recreate "
        "it!\r\rClick "
        "Yes to launch Designer.  Click No to cancel";
    static constexpr const char* kTallMarvessa =
        "ATTENTION:\r\rCabinetry greater than 96\u201d in Marvessa will be\rconstructed using two-sided "
        "materials. Textured\rMarvessa will be the same on both sides. Supermatte\rMarvessa are very similar "
        "on "
        "both sides.\rGloss Marvessa are gloss on the exterior and\rmatte on the interior.\r\rFor finished "
        "interior, please contact our custom department\rfor pricing.";
    static constexpr const char* kTallVeneer =
        "ATTENTION:\r\rCabinetry greater than 96\" high will be constructed using two\rsided veneered "
        "plywood.  These ends will automatically be\rfinished 2sided, leaving all other interior parts "
        "standard.\r\rIf a fully finished interior is preferred, please add the \r\"Finished Interior\".";
    static constexpr const char* kCannotMoveUp = "This Part cannot be moved up.";
    static constexpr const char* kCannotMoveDown = "This Part cannot be moved down.";
    static constexpr const char* kNoPartToMove = "This room does not have a part to move.";
    static constexpr const char* kNoRoomForMove = "This quote does not have an available room for a move.";
    static constexpr const char* kQtyCaption = "Quantity Override";
    static constexpr const char* kQtyPrompt = "Enter a new Quantity";
    static constexpr const char* kQtyRange = "InValid Value: value must be between 1 and 999";
    static constexpr const char* kOnlyForCustomDimensions =
        "This button is only for modifying the dimensions of \rCustom Dimensions: Doors/DrwFronts";

    TCabinetsPage(TQuote& quote, TCatalogPricing& pricing, UserPort& port);

    // ---- the room
    std::vector<RoomEntry> rooms() { return fQuoteRooms(q_); }
    // The navigator moved to another room of the quote.
    void RoomNavigatorClick(int roomId);
    std::string roomCaption();
    std::string pUpdatetxtStyleName();  // the room's door style name, "" without a style
    // The room or its choices may have changed: the marks are asked again. True when the
    // catalog's allow-automatic-custom setting differs from the one last seen (the tree and
    // the search list are built again, the lead-time legend follows).
    bool fRoomChanged();
    bool extLeadTimeVisible() const { return autoCustom_; }

    // ---- the catalog tree and the search list
    CatalogTreeNode outline();
    // The full list for an empty text, else the part names starting with it (case ignored).
    std::vector<std::string> searchList(const std::string& text);
    CabinetMark fCabinetMark(const std::string& partName);
    // The description with the price in the room; "" with the "Not Found" error for a part
    // the catalog does not have.
    std::string pShowCabinetDesc(const std::string& partName);

    // ---- adding
    // A double click, "Append" or "Insert": every notice and question, then the add.
    CabinetAddResult pPreAppendOrInsertCabinet(const std::string& partName, bool AppendIt);
    // The add itself: catalog and availability checks, position, the part, forced finish side.
    CabinetAddResult pAppendOrInsertCabinet(const std::string& CabinetName, bool AppendIt);
    // Enter on a part of the tree: appended at the end without the notices and questions.
    CabinetAddResult CatalogOutlineKeyPress(const std::string& partName);

    // ---- the room's parts
    std::vector<CabinetRow> rows();
    int currentPartId();
    // A grid row became current.
    void CabinetGridCellClick(int partId);
    CabinetPartControls dbPartTypeChange();
    // The spin button: +1 or -1 (at 1 down only beeps).
    void CabQtyBtnClick(int upDown);
    // "Q" in the grid: asks for the quantity; false when nothing was stored.
    bool pQuantityOverride();
    // "FinishSType", "HingeSType" or "BlindSType" of the current part; false without parts.
    bool pQuoteToggleSide(const std::string& TypeName);
    bool CabDelBtnClick();
    bool btnMovePartUpClick();
    bool btnMovePartDownClick();
    // Whether the current part may go to another room (else the refusal is shown), and where.
    bool fMayMoveCabinet();
    std::vector<RoomEntry> fGetAvailRooms();
    bool pMoveCabinetToADifferentRoom(int roomId);
    // The Modify button: true when the room has a part for the Modify window.
    bool fMayModifyCabinet();
    // "M.C.D.D.": true when the custom-size window is to open for the current part.
    bool btnModifyCustomOrderedDoorsClick();

    // The price of the current catalog cabinet (positioned by FindPart) in the room: -1 when
    // the room rules it out. Fills `ctx` with the price context it was asked with.
    double fCabinetPriceInRoom(PartPriceContext& ctx);

private:
    RoomChoices roomChoices();
    int fCurrentPartType();
    void notFound(const std::string& name);
    bool fAvailableInRoom(const std::string& name, const PartPriceContext& ctx);
    CabinetAddResult append(const std::string& name, int position);
    bool swapWith(int delta, const char* refusal);

    TQuote& q_;
    TCatalogPricing& pricing_;
    TCatalog& cat_;
    UserPort& port_;
    bool autoCustom_ = false;
    bool autoCustomSeen_ = false;
    std::map<std::string, CabinetMark> marks_;
};

}  // namespace lumenta
