#pragma once
// The Modify Cabinet dialog's logic without its window: the part's available and selected
// modifications, picking with the modification rules, the entry each needs, Add, Edit,
// Delete, the Done confirmation and the mask words written back; plus the entry points the
// cabinet list import drives it through.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/PrCatalogModRules.h"
#include "core/UserPort.h"
#include "quote/FractionTable.h"

namespace lumenta {

class TQuote;

class TModsDialog {
public:
    TModsDialog(TQuote& q, TCatalog& catalog, TCatalogPricing& pricing, TCatalogMods& mods, UserPort& port);

    static constexpr const char* kIncompleteExit =
        "The current Modification is incomplete.\rAre you sure you want to exit the Modification Screen?";

    // Before opening: false when the dialog must not open (with its message).
    bool fPartHasMods(int groupNo, const std::string& partName);
    // The same for the current part of the quote store.
    bool fCurrentPartHasMods();

    // Opening on the current part of the quote store.
    void FormActivate();
    // Writes the mask words and the modification count back to the part.
    void FormDeactivate();

    struct Item {
        std::string text;
        int modNo = 0;
        bool grey = false;  // not offered, or already selected
    };
    const std::string& caption() const { return caption_; }
    const std::string& cabinetName() const { return partName_; }
    std::vector<Item> availableList() const;
    const std::vector<Item>& selectedList() const { return selected_; }
    const std::string& errorText() const { return error_; }
    bool addEnabled() const { return addEnabled_; }
    bool editEnabled() const { return editEnabled_; }
    bool deleteEnabled() const { return deleteEnabled_; }
    std::uint32_t mask1() const { return mask1_; }
    std::uint32_t mask2() const { return mask2_; }

    // Quarter inches: the fraction bar runs 0 ... 3.
    static constexpr int kFractionIncrement = 4;
    // A dimension is entered with two bars, whole inches and a fraction; the number follows
    // them and cannot be typed.
    struct DimensionEntry {
        bool shown = false;          // prompts 2 ... 4
        bool fractionShown = false;  // the fraction bar and the step; not for the sister line's boxes
        int inchesMin = 0, inchesMax = 0, inches = 0;
        int fraction = 0;          // bar position, in quarter inches
        std::string fractionText;  // "1/4", "1/2", "3/4"; "" at 0
    };

    // The entry of the picked modification.
    struct Entry {
        int prompt = -1;    // -1: no entry shown
        std::string label;  // what the dealer is asked for ("Enter Quantity", "Width", ...)
        double number = 0;
        std::string side;  // "Left", "Right", "Both"
        std::string comment;
        double listPrice = 0;
        std::string door, insert;
        DimensionBounds bounds;
        int maxQty = 0;
        std::vector<std::string> sides, doors, inserts;
        DimensionEntry dimension;
    };
    Entry& entry() { return entry_; }
    const Entry& entry() const { return entry_; }
    // The question above the entry of a modification type and its prompt.
    static std::string fPromptText(int modType, int prompt);
    // Choosing a mullion door reloads the inside edges and clears the one chosen.
    void cbMtlDoorChange(const std::string& door);
    // Moving the inch bar; at its maximum a fraction that would pass Max is cleared.
    void sbModInchesChange(int position);
    // Moving the fraction bar; at the inch maximum it stops at Max (at 0 for a whole Max).
    void sbModFractionsChange(int position);
    UserPort& port() { return port_; }

    // Picks an available modification: runs the rules; false with the reason when refused.
    bool ModsAvailListClick(int modNo);
    // Picks a selected modification by its list position.
    bool ModsSelectedListClick(int index);
    bool SelectBtnClick();    // Add
    bool UpBtnClick();        // Edit
    bool UnSelectBtnClick();  // Delete
    // True when the dialog may close.
    bool DoneBtnClick();

    // ---- import of a design-program line
    void pSetImport2020(bool v) { import_ = v; }
    void pSetGroupAndMod(int groupNo, int modNum) {
        importGroup_ = groupNo;
        importModNo_ = modNum;
    }
    // Remembers the line's modification name for fDo2020Mods.
    void pProcessCabModNo(const std::string& InCabMod, std::string& InMod, std::string& InSides,
                          std::string& InNote, std::string& InNum, std::string& CabNum, bool& ItIsAMod,
                          bool& ExcludeRec);
    // The same without remembering anything.
    static void pProcessCabModNoText(const std::string& InCabMod, std::string& InMod, std::string& InSides,
                                     std::string& InNote, std::string& InNum, std::string& CabNum,
                                     bool& ItIsAMod, bool& ExcludeRec);
    // "" when the line's modification was added, else the error text for the import report.
    std::string fDo2020Mods(const std::string& InNum, const std::string& InSide, const std::string& InNote,
                            const std::string& InStyle, const std::string& InColor);
    static void pGetMtlDoorStyleColor(const std::string& InModCode, const std::string& InComment,
                                      std::string& OutStyle, std::string& OutColor);

private:
    RoomChoices room() const;
    PartModState partState() const;
    void hideEntry();
    bool entryValid();
    void fail(const std::string& text);
    std::string textOf(int modNo, const std::string& name);
    Fields entryFields() const;
    // The sides, doors and inserts the entry of the current modification offers.
    void loadEntryLists();
    // Sets both bars from a stored or starting value.
    void showDimension(double value);
    void numberFromBars();
    // The largest fraction bar position at that many inches that keeps the number within Max.
    int maxFractionAt(int inches) const;
    void setFraction(int position);
    bool sisterLineBox();
    const TFractionTable& fractions();

    TQuote& q_;
    TCatalog& cat_;
    TCatalogPricing& pricing_;
    TCatalogMods& mods_;
    UserPort& port_;

    int groupNo_ = 0;
    std::string partName_, caption_;
    std::uint32_t mask1_ = 0, mask2_ = 0;
    std::vector<Item> selected_;
    int selectedIndex_ = -1;
    int modNo_ = 0;
    std::string modCode_, modName_;
    bool modAllOk_ = false;
    bool addEnabled_ = false, editEnabled_ = false, deleteEnabled_ = false;
    std::string error_;
    Entry entry_;
    bool import_ = false;
    int importGroup_ = 0, importModNo_ = 0;
    std::string importName_;
    std::unique_ptr<TFractionTable> fractions_;
};

}  // namespace lumenta
