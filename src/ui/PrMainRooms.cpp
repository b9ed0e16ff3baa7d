// The Rooms page's rules: parameter grid, choice lists with the rules' verdicts, automatic
// picks, resets, defaults and notices.
#include "ui/PrMainRooms.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/NumberText.h"
#include "pricing/CatalogValuationSource.h"
#include "quote/PrQuote.h"

namespace lumenta {

namespace {

// The unsigned char cast keeps toupper defined for characters above 127. Used for the case-blind
// name tests in notices and finishNotices.
std::string upper(std::string s) {
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Exact, case-sensitive match against each listed code.
bool isOneOf(const std::string& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

// Choices whose selection shows the room's custom colour code.
const std::initializer_list<const char*> kCustomColourChoices = {
    "CCSample",           "CCApproved",          "CStainSample",
    "CustStainApproved",  "CustMelApprove",      "CustMelGrainApprove",
    "CustMelSample",      "CustMelGrainSample",  "NonSTD PaintApprove",
    "NonSTD PaintSample", "NonSTD StainApprove", "NonSTD StainSample"};

// Ends with two spaces because finishNotices appends the company sentence directly after it.
constexpr const char* kNaturalFinish =
    "Caution:  You have chosen a natural finish.  Many homeowners do not realize wood color differences that "
    "appear "
    "when no stain is applied.  Please make sure your customer understands these variations and has viewed "
    "samples "
    "of natural finishes on the specific wood species that they are purchasing.  ";
constexpr const char* kCustomColour =
    "Attention: The Custom Color option has an extended lead-time.  Please allow additional time for the "
    "color to be "
    "matched and approved, and contact Customer Service with any questions.";
constexpr const char* kNonStandardColour =
    "Attention: The order will only be considered complete for processing when we have received both the "
    "order and "
    "the signed sample.  Please send the signed sample to Customer Service.";
constexpr const char* kPaintOnPanels =
    "Warning:  You have chosen a paint for a door style which features wooden center panels.  Wooden panels "
    "expand "
    "and contract with the seasons, which can show as unpainted lines at the panel edges.  We cannot be held "
    "responsible for this natural movement; please contact Customer Service with any questions.";
constexpr const char* kBasicsFinishOptions =
    "IMPORTANT NOTE:  When finish options are chosen for cabinets with our Basics cabinet box, the ends of "
    "the "
    "cabinets will not receive the finish options chosen.  Please contact Customer Service with any "
    "questions.";
constexpr const char* kLowSheen =
    "Note:  You have selected to receive our LOW Sheen topcoat on this order.  This is considered a FLAT "
    "finish.  "
    "Please contact Customer Service with any questions.";
constexpr const char* kHighSheen =
    "Note:  You have selected to receive our Standard Sheen topcoat on this order.  This is considered a "
    "SATIN "
    "finish.  Please contact Customer Service with any questions.";
constexpr const char* kKnotty =
    "Knotty Woods Warning: In this series, not only are the doors knotty and rugged looking, but the frames, "
    "ends, "
    "mouldings and accessories are as well.  Please contact Customer Service with any questions.";
constexpr const char* kNonStandardCombo =
    "Attention: Non-Standard Finish Combinations may result in splotchy and/or uneven colors and may also "
    "show wild "
    "wood grain patterns.  We cannot be held responsible for these results; please contact Customer Service "
    "with "
    "any questions.";
constexpr const char* kInsetDepth =
    "Note:  The standard depth for our wall cabinets is 12\".  A discounted 13\" inset depth modification "
    "can be "
    "chosen with the Modify button of the Cabinets page; please read the inset disclaimer and contact "
    "Customer "
    "Service with any questions.";
constexpr const char* kPlainWhiteOak =
    "You have selected Plain Slice White Oak - its grain and color vary from piece to piece more than other "
    "species.  Please contact Customer Service with any questions.";
constexpr const char* kRiftWhiteOak =
    "You have selected Rift Cut White Oak - it has an extended lead-time and a straight, linear grain.  "
    "Please "
    "contact Customer Service with any questions.";

}  // namespace

// cat_ is the catalog held by pricing, so rule checks through cat_ and prices through pricing_ see
// the same catalog state.
TRoomsPage::TRoomsPage(TQuote& quote, TCatalogPricing& pricing, UserPort& port, Clock& clock,
                       std::string companyName)
    : q_(quote),
      pricing_(pricing),
      cat_(pricing.catalog()),
      port_(port),
      clock_(clock),
      companyName_(std::move(companyName)) {}

// Direct resets only: applyChoice walks one list and does not follow it further. Choosing "FCB"
// resets FIN and FOP, but not FIN's own FSN and EXT. A code with no entry gets the shared empty
// list.
const std::vector<std::string>& TRoomsPage::resetsOf(const std::string& code) {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"FCB", {"FIN", "FOP"}},
        {"FIN", {"FSN", "EXT"}},
        {"FN1", {"FS1"}},
        {"FN2", {"FS2"}},
        {"CBX", {"DRA", "HIN", "FIN", "FOP", "FSN", "FN1", "FO1", "FS1", "FN2", "FO2", "FS2"}},
        {"SPC",
         {"FIN",  "FOP",   "FSN",   "FN1",   "FO1",   "FS1",   "FN2",   "FO2",   "FS2",   "FCB",   "EXT",
          "CBX",  "CUPD",  "COE-U", "CIE-U", "CSW-U", "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L",
          "CDFS", "COE-S", "CIE-S", "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D"}},
        {"CUPD", {"COE-U", "CIE-U", "CSW-U", "CPN-U"}},
        {"CIE-U", {"CSW-U", "CPN-U"}},
        {"CLOD", {"COE-L", "CIE-L", "CSW-L", "CPN-L"}},
        {"CIE-L", {"CSW-L", "CPN-L"}},
        {"CDFS", {"COE-S", "CIE-S", "CSW-S", "CPN-S"}},
        {"CIE-S", {"CSW-S", "CPN-S"}},
        {"CDFD", {"COE-D", "CIE-D", "CSW-D", "CPN-D"}},
        {"CIE-D", {"CSW-D", "CPN-D"}},
        {"DRF", {"SPC"}},
    };
    static const std::vector<std::string> none;
    auto it = table.find(code);
    return it == table.end() ? none : it->second;
}

// Reads the current room's choices and hands them to the catalog before anything asks it a
// question. Nearly every method calls this, so each one sees the room as stored at that moment.
// Lists are rebuilt only when the room's duo-tone flag differs from the catalog's or the lists
// were never built.
RoomChoices TRoomsPage::roomChoices() {
    RoomChoices room = roomChoicesOf(q_.roomRow());
    cat_.pSetRoomCatalogParms(room);
    // The duo-tone families exist only for duo-tone rooms.
    const bool duoTone = q_.fGetRoomsDuoTone();
    if (duoTone != cat_.fGetGlobalDuoTone() || !cat_.listsBuilt()) {
        cat_.pSetGlobalDuoTone(duoTone);
        cat_.CreateLists();
    }
    return room;
}

// Empty for a parameter the catalog lacks, which callers use as the not-found test.
std::string TRoomsPage::codeOf(int parmNo) const {
    return cat_.fParmCode(parmNo);
}

void TRoomsPage::pUpdateRoomScreen() {
    const RoomChoices room = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    // Enabled only when the room has a style, the catalog finds it and that style allows duo-tone.
    duoToneEnabled_ = styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fCabStyleAllowDuoTone();
}

std::string TRoomsPage::roomPanelCaption() {
    return "Room " + q_.RoomNo() + "  -  " + q_.RoomName();
}

// One row per catalog parameter, in ParmNames order. A custom-colour choice shows its abbreviation
// and the code typed for it, read from the room field "Custom" plus the parameter code
// ("CustomFIN" for FIN). Any other choice, including none, goes through fChoiceNameSpecies.
std::vector<RoomParmRow> TRoomsPage::rows() {
    const RoomChoices room = roomChoices();
    std::vector<RoomParmRow> out;
    const auto names = cat_.ParmNames();
    for (const auto& [name, parmNo] : names) {
        RoomParmRow r;
        r.parmNo = parmNo;
        r.code = codeOf(parmNo);
        r.name = name;
        const int choice = room.choice(parmNo);
        const std::string choiceText = choice > 0 ? cat_.ChoiceName(parmNo, choice) : std::string();
        if (choice > 0 && isOneOf(choiceText, kCustomColourChoices))
            r.selection =
                cat_.ChoiceAbbrev(parmNo, choice) + ": " + q_.fGetCurrRoomParmValue("Custom" + r.code);
        else
            r.selection = cat_.fChoiceNameSpecies(parmNo, choice);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RoomChoiceItem> TRoomsPage::choices(int parmNo) {
    std::vector<RoomChoiceItem> out;
    if (parmNo <= 0) return out;
    const RoomChoices room = roomChoices();
    const std::string code = codeOf(parmNo);
    const ChoiceList list = cat_.ParmsList(parmNo);
    std::vector<ChoiceVerdict> verdicts;
    // Only FIN and FOP are opened for non-standard finishes. Every entry gets an empty reason, so
    // all are allowed.
    if ((code == "FIN" || code == "FOP") && pricing_.fIsNonStandardFinishes(room)) {
        // Non-standard finishes may take any finish and option.
        for (const ChoiceEntry& e : list)
            verdicts.push_back({e, {}});
    } else {
        verdicts = cat_.fChoiceVerdicts(parmNo, cat_.fRoomRuleContext(room), room, list);
    }
    out.reserve(verdicts.size());
    for (ChoiceVerdict& v : verdicts) {
        const int n = v.entry.choiceNo();
        // The entry's name and reason are moved out, so verdicts is spent after this loop.
        out.push_back({n, cat_.ChoiceAbbrev(parmNo, n), std::move(v.entry.name), std::move(v.reason)});
    }
    return out;
}

// Returns -1 for an unknown parameter or for CAT, which is never picked by itself. Otherwise
// returns the single allowed choice under the room's rules if there is one, else whatever
// fOnlyOneParmOptionAvailable returns for the allowed list.
int TRoomsPage::automaticChoice(int parmNo) {
    const std::string code = codeOf(parmNo);
    if (code.empty() || code == "CAT") return -1;
    ChoiceList allowed;
    for (const RoomChoiceItem& item : choices(parmNo))
        if (item.allowed()) allowed.push_back({item.name, item.choiceNo});
    const RoomChoices room = roomChoices();
    const int single = cat_.fSingleAllowedChoice(parmNo, cat_.fRoomRuleContext(room), allowed);
    if (single > 0) return single;
    return cat_.fOnlyOneParmOptionAvailable(parmNo, room, allowed);
}

void TRoomsPage::store(int parmNo, int choiceNo) {
    const std::string code = codeOf(parmNo);
    // Choice 0 clears the parameter and stores an empty abbreviation.
    q_.SetChoice(parmNo, choiceNo, code, choiceNo > 0 ? cat_.ChoiceAbbrev(parmNo, choiceNo) : std::string());
}

void TRoomsPage::pResetLusteriParm(int parmNo) {
    // Stores the automatic pick, or 0 when there is none (-1 becomes 0), so a reset either
    // re-derives the parameter or clears it.
    store(parmNo, std::max(automaticChoice(parmNo), 0));
}

void TRoomsPage::pResetExpandedParm(const std::string& code) {
    const int parmNo = cat_.GetParmNo(code);
    // Clears without trying an automatic pick, and does nothing when the catalog lacks the code.
    if (parmNo > 0) q_.SetChoice(parmNo, 0, code, "");
}

// Copies this parameter's choice into the parameter the catalog names as its populate target. The
// target keeps its own choice only when it has one and the style allows lusteri. Otherwise it is
// overwritten, with 0 if this parameter has no choice.
void TRoomsPage::pSetDefaultLusteriParms(int parmNo) {
    const int target = cat_.fGetPopulateParmNo(parmNo);
    if (target <= 0) return;
    const RoomChoices room = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    const bool lusteri = styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fCabStyleAllowLusteri();
    if (room.choice(target) > 0 && lusteri) return;
    store(target, room.choice(parmNo));
}

void TRoomsPage::pCopyChoiceFromTo(const std::string& from, const std::string& to) {
    const int fromParm = cat_.GetParmNo(from), toParm = cat_.GetParmNo(to);
    if (fromParm <= 0 || toParm <= 0) return;
    // A source with no choice copies 0 and so clears the target.
    store(toParm, roomChoices().choice(fromParm));
}

// Returns whether the choice list is still to be shown. An automatic pick is stored with its
// default and hides the list, and a lusteri option under a style without lusteri hides it too. For
// CLOD and CDFD the user may copy the matching upper-door or shallow-DF choices; the copy includes
// the group's own door choice and overwrites any automatic pick made above.
bool TRoomsPage::pRoomParmSelected(int parmNo) {
    const std::string code = codeOf(parmNo);
    if (code.empty()) return false;
    bool listShown = true;
    const int automatic = automaticChoice(parmNo);
    if (automatic > 0) {
        store(parmNo, automatic);
        pSetDefaultLusteriParms(parmNo);
        listShown = false;
    }
    const RoomChoices room = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    const bool lusteri = styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fCabStyleAllowLusteri();
    if (!lusteri && cat_.fParmLusteriOption(parmNo)) listShown = false;
    // Each target lists its copies as (from, to) pairs; only the entry whose target equals code is
    // used.
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> copies[] = {
        {"CLOD",
         {{"CUPD", "CLOD"}, {"COE-U", "COE-L"}, {"CIE-U", "CIE-L"}, {"CSW-U", "CSW-L"}, {"CPN-U", "CPN-L"}}},
        {"CDFD",
         {{"CDFS", "CDFD"}, {"COE-S", "COE-D"}, {"CIE-S", "CIE-D"}, {"CSW-S", "CSW-D"}, {"CPN-S", "CPN-D"}}}};
    for (const auto& [target, pairs] : copies) {
        if (code != target) continue;
        if (!port_.confirm(code == "CLOD" ? kCopyUpperDoor : kCopyShallowDF)) continue;
        for (const auto& [from, to] : pairs)
            pCopyChoiceFromTo(from, to);
        listShown = false;
    }
    return listShown;
}

bool TRoomsPage::pRoomParmChoiceSelected(int parmNo, int choiceNo) {
    // Choice 0 or below is refused without a beep.
    if (choiceNo <= 0) return false;
    bool allowed = false;
    // The choice must be in the current list with no reason; a number not listed counts as
    // blocked.
    for (const RoomChoiceItem& item : choices(parmNo))
        if (item.choiceNo == choiceNo) allowed = item.allowed();
    if (!allowed) {
        port_.beep();
        return false;
    }
    const std::string code = codeOf(parmNo);
    {
        // The choice and everything it resets are stored together; the messages follow.
        auto tx = q_.engine().begin({"QuoteRooms"});
        store(parmNo, choiceNo);
        applyChoice(parmNo, code);
        tx.commit();
    }
    afterChoiceMessages(code);
    return true;
}

// Order matters. For FIN, FN1 and FN2 the next-numbered parameter is reset first (only if the
// catalog has one), then the table's resets, then the STY or CAT re-derivation or the populate
// default. CAT clears UPD, DRF and SPC, rebuilds the lists, clears EXT and runs CheckParms. STY
// runs CheckParms, which leaves STY itself alone.
void TRoomsPage::applyChoice(int parmNo, const std::string& code) {
    // What the choice resets.
    if (isOneOf(code, {"FIN", "FN1", "FN2"}) && !codeOf(parmNo + 1).empty()) pResetLusteriParm(parmNo + 1);
    for (const std::string& reset : resetsOf(code))
        if (cat_.fFindParmCode(reset)) pResetLusteriParm(cat_.GetParmNo(reset));

    if (code == "STY") {
        CheckParms("STY");
    } else if (code == "CAT") {
        for (const char* c : {"UPD", "DRF", "SPC"})
            pResetExpandedParm(c);
        roomChoices();  // the optional groups follow the new catalog
        pResetExpandedParm("EXT");
        CheckParms("CAT");
    } else {
        pSetDefaultLusteriParms(parmNo);
    }
}

void TRoomsPage::afterChoiceMessages(const std::string& code) {
    // STY and CAT both ran CheckParms, hence the defaults notice. Style abbreviation "ALVJ" adds
    // the finger-pull note, and any abbreviation starting with '8' adds the inset-depth note.
    if (code == "STY" || code == "CAT") port_.info(kDefaultsSelected);
    if (code == "STY") {
        const std::string abbrev = q_.fGetCurrRoomCabStyle();
        if (abbrev == "ALVJ") port_.info(kFingerPull);
        if (!abbrev.empty() && abbrev[0] == '8') port_.info(kInsetDepth);
    }
    notices(code);
}

// Re-picks every parameter except CAT, and except STY when InSelection is "STY"; each gets its
// automatic choice or 0. PAK instead takes its single allowed choice, else the user's default
// package when it is in the allowed list, else 0. Duo-tone is first switched off on the room when
// the style does not allow it. Ends with one beep.
void TRoomsPage::CheckParms(const std::string& InSelection) {
    const RoomChoices first = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(first, "STY");
    duoToneEnabled_ = styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fCabStyleAllowDuoTone();
    if (!duoToneEnabled_ && q_.fGetRoomsDuoTone()) q_.pSetRoomsDuoTone(false);
    const auto names = cat_.ParmNames();  // a copy: the lists may be rebuilt on the way
    for (const auto& entry : names) {
        const int parmNo = entry.second;
        const std::string code = codeOf(parmNo);
        if (code == "CAT" || (InSelection == "STY" && code == "STY")) continue;
        int choice = 0;
        if (code == "PAK") {
            ChoiceList allowed;
            for (const RoomChoiceItem& item : choices(parmNo))
                if (item.allowed()) allowed.push_back({item.name, item.choiceNo});
            // roomChoices() is read again rather than using first, since earlier iterations have
            // already stored new choices.
            choice = cat_.fSingleAllowedChoice(parmNo, cat_.fRoomRuleContext(roomChoices()), allowed);
            if (choice <= 0) {
                const int preferred = q_.fGetPackageUserDefault();
                choice = 0;
                for (const ChoiceEntry& e : allowed)
                    if (e.choiceNo() == preferred) choice = preferred;
            }
        } else {
            choice = std::max(automaticChoice(parmNo), 0);
        }
        store(parmNo, choice);
    }
    port_.beep();
}

// Stops at the first parameter without a choice, with one beep and one message.
bool TRoomsPage::ParmSelectionComplete() {
    const RoomChoices room = roomChoices();
    for (const auto& [name, parmNo] : cat_.ParmNames()) {
        if (room.choice(parmNo) > 0) continue;
        port_.beep();
        port_.info(kSelectionIncomplete);
        return false;
    }
    return true;
}

// Empty when the catalog lacks the code or the room has no choice for it.
std::string TRoomsPage::choiceName(const std::string& code) {
    const int parmNo = cat_.GetParmNo(code);
    if (parmNo <= 0) return {};
    const int choice = roomChoices().choice(parmNo);
    return choice > 0 ? cat_.ChoiceName(parmNo, choice) : std::string();
}

// Shows the notices tied to the changed code; one choice can show several. Name tests use the
// upper-cased choice name: sheen names match by prefix, species names by substring.
void TRoomsPage::notices(const std::string& code) {
    const RoomChoices room = roomChoices();
    const std::string name = upper(choiceName(code));
    if (isOneOf(code, {"FIN", "FN1", "FN2"})) finishNotices(code);
    if (isOneOf(code, {"FOP", "FO1", "FO2"}) && q_.fBasicsBox()) port_.info(kBasicsFinishOptions);
    if (isOneOf(code, {"FSN", "FS1", "FS2"})) {
        if (name.rfind("LOW", 0) == 0) port_.info(kLowSheen);
        if (name.rfind("STANDARD", 0) == 0) port_.info(kHighSheen);
    }
    if (code == "SPC") {
        if (name.find("RUSTIC") != std::string::npos) port_.info(kRustic);
        if (name.find("KNOTTY") != std::string::npos) port_.info(kKnotty);
    }
    if (code == "FCB" && pricing_.fIsNonStandardFinishes(room)) port_.info(kNonStandardCombo);
    if (code == "FPR" && pricing_.fIsFrameProfileBeading(room)) port_.info(kBeading);
    if (code == "CBX" && name.find("WOODGRAIN") != std::string::npos) port_.info(kWoodgrainBox);
    if (code == "DRA" && q_.fRoomIsTandem()) port_.info(kTandem);
    // The room's species wins; the style's species abbreviation is used only when the room has
    // none.
    if (code == "STY" || code == "SPC") {
        std::string species = q_.fGetCurrRoomCabSpecie();
        const int styleNo = pricing_.roomChoiceNo(room, "STY");
        if (species.empty() && styleNo > 0 && cat_.FindStyle(styleNo))
            species = cat_.fGetCurrStyleSpecieAbbrev();
        if (species == "OWP") port_.info(kPlainWhiteOak);
        if (species == "OWR") port_.info(kRiftWhiteOak);
    }
    // For a frameless box, kind is "" for a PLY end type and "EU" otherwise, with "EU" forced for
    // a style in the MEL column. The notice shows only when fCycleThruPartsAndResetFinishSide
    // returns more than zero and neither automatic finished-side mode is on.
    if (code == "CBX" || code == "CAT") {
        const int boxNo = pricing_.roomChoiceNo(room, "CBX");
        if (boxNo > 0 && cat_.fFindCabBoxConst(boxNo) && cat_.fCabBoxConstFrameless()) {
            std::string kind = cat_.fGetText(CatTable::CabBoxConstruction, "EndType") == "PLY" ? "" : "EU";
            const int styleNo = pricing_.roomChoiceNo(room, "STY");
            if (styleNo > 0 && cat_.FindStyle(styleNo) && cat_.fGetCabStyleSpecieColumn() == "MEL")
                kind = "EU";
            const bool automatic = pricing_.AutoFinishedSides() || pricing_.AutoUNFinishedSides();
            if (q_.fCycleThruPartsAndResetFinishSide(kind) > 0 && !automatic) port_.info(kFinishSidesReset);
        }
    }
}

// The natural-finish test is case-blind; the custom-colour tests use exact names or case-sensitive
// prefixes. Standard custom and NonSTD choices ask for a code in the yearly range, and CustMel
// choices ask for one in the melamine range.
void TRoomsPage::finishNotices(const std::string& code) {
    const std::string chosen = choiceName(code);
    const std::string name = upper(chosen);
    if (name.find("NATURAL") != std::string::npos)
        port_.info(std::string(kNaturalFinish) + companyName_ + " cannot be held responsible for customer " +
                   "dissatisfaction that results from the characteristics mentioned " +
                   "above.  Upon request, we will be happy to provide you with " +
                   "consumer Wood Disclaimers");
    if (isOneOf(chosen, {"CCSample", "CCApproved", "CStainSample", "CustStainApproved"})) {
        port_.info(kCustomColour);
        pEnterCustomColor(code, false);
    }
    if (chosen.rfind("NonSTD", 0) == 0) {
        port_.info(kNonStandardColour);
        pEnterCustomColor(code, false);
    }
    if (chosen.rfind("CustMel", 0) == 0) {
        port_.info(kCustomColour);
        pEnterCustomColor(code, true);
    }
    const RoomChoices room = roomChoices();
    const int styleNo = pricing_.roomChoiceNo(room, "STY");
    if (styleNo > 0 && cat_.FindStyle(styleNo)) {
        // A discontinued style in the MDF column is exempt from the paint-on-panels warning.
        const bool customOrderedMdf =
            cat_.fGetBool(CatTable::CabStyles, "Discontinued") && cat_.fGetCabStyleSpecieColumn() == "MDF";
        if (!customOrderedMdf && cat_.fCabStylePanelShrinks() &&
            cat_.fGetFinishIsPaint(q_.fGetCurrRoomParmValue(code)))
            port_.info(kPaintOnPanels);
    }
    if (name.find("COLOR MATCH") != std::string::npos) port_.info(kColorMatch);
}

void TRoomsPage::pEnterCustomColor(const std::string& code, bool melamine) {
    // Non-melamine codes must fall in [yy * 10000 - 10000, yy * 10000 + 10000); for yy = 5 that is
    // 40000 to 59999. Melamine codes take 0 to 9998, because the upper bound is excluded.
    const int yy = clock_.now().year % 100;
    const long low = melamine ? 0 : yy * 10000L - 10000, high = melamine ? 9999 : yy * 10000L + 10000;
    for (;;) {
        const auto text = port_.input("Enter Custom Color Code", "Enter a Color Code", "0");
        // Cancelling clears the stored custom code and ends the prompt.
        if (!text) {
            q_.pSetRoomsCustomFin(code, "");
            return;
        }
        const std::optional<long> parsed = parseInteger<long>(*text);
        if (!parsed) {
            port_.info("\"" + *text + "\"  Is Not A Valid Number");
            // Text that is not a whole number is reported, and the prompt repeats until a valid
            // value or a cancel.
            continue;
        }
        const long value = *parsed;
        if (value < low || value >= high) {
            port_.info("InValid Value: value must be between " + std::to_string(low) + " and " +
                       std::to_string(high));
            continue;
        }
        q_.pSetRoomsCustomFin(code, std::to_string(value));
        return;
    }
}

}  // namespace lumenta
