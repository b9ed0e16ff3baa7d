// Visibility of room parameters, the choice rules, the room page's filtering, the pickers,
// names, dealer restrictions and lookups by abbreviation.

#include "catalog/PrCatalogFixture.h"

namespace lumenta::test {
namespace {

// Collects each entry's stored choice number in list order, so a filtered list can be compared
// with a plain vector of numbers.
std::vector<int> numbers(const ChoiceList& l) {
    std::vector<int> out;
    for (const auto& e : l) out.push_back(e.choiceNo());
    return out;
}

// Collects each entry's display name in list order, for comparing whole lists at once.
std::vector<std::string> names(const ChoiceList& l) {
    std::vector<std::string> out;
    for (const auto& e : l) out.push_back(e.name);
    return out;
}

// Parameter numbers of the fixture.
enum : int { STY = 1, CAT = 2, CBX = 3, UPD = 4, DRF = 5, SPC = 6, FIN = 7, FOP = 8, FN1 = 9, HAN = 10, DRA = 11,
             CIES = 12, CDFS = 13 };

// Visibility of a parameter code depends on two switches: the duo-tone switch and the expanded
// (DODFSpecie) switch. The cases show that an empty duo-tone column keeps the default selection,
// that a true or false duo-tone column overrides it only while the switch is on, and that an
// unknown code is never visible.
TEST_F(TCatalogTest, VisibilityFollowsTheSwitchedOnColumns) {
    open();
    struct Case {
        const char* what;
        bool duo, expanded;
        const char* code;
        bool visible;
    } cases[] = {
        {"default selection", false, false, "STY", true},
        {"hidden by default", false, false, "UPD", false},
        {"expanded shows it", false, true, "UPD", true},
        {"duo-tone column empty keeps default", true, false, "STY", true},
        {"duo-tone true shows", true, false, "FN1", true},
        {"duo-tone false hides", true, false, "HAN", false},
        {"switch off ignores column", false, false, "FN1", false},
        {"unknown code", false, false, "ZZZ", false},
    };
    // Both switches are set in every case, so no case inherits the switch state of the one before
    // it.
    for (const auto& c : cases) {
        cat->pSetGlobalDuoTone(c.duo);
        cat->pSetGlobalDODFSpecie(c.expanded);
        EXPECT_EQ(cat->fFindParmCodeEnabled(c.code), c.visible) << c.what;
    }
    // With duo-tone on and expanded off, UPD (hidden by default) and HAN (duo-tone false) drop out
    // of the built list. CAT comes before STY because open() chose the VTSort index.
    cat->pSetGlobalDuoTone(true);
    cat->pSetGlobalDODFSpecie(false);
    cat->CreateLists();
    std::vector<int> shown;
    // ParmNo is indexed from 1 through NoParms; ParmNo(0) answers 0, as the next test shows.
    for (int i = 1; i <= cat->NoParms(); ++i) shown.push_back(cat->ParmNo(i));
    EXPECT_EQ(shown, (std::vector<int>{CAT, STY, CBX, DRF, SPC, FIN, FOP, FN1, DRA, CIES, CDFS}));

    // Without a DefaultSelection column the visibility is ParmEnabled.
    open("X2");
    // X2 has no DefaultSelection column, so the ParmEnabled flag decides: STY is enabled there and
    // FIN is not.
    EXPECT_TRUE(cat->fFindParmCodeEnabled("STY"));
    EXPECT_FALSE(cat->fFindParmCodeEnabled("FIN"));
}

// Lookups by code and by number. An unknown code gives 0, and ParmsList for an unknown number
// gives an empty list rather than failing.
TEST_F(TCatalogTest, ParameterLookups) {
    open();
    EXPECT_EQ(cat->GetParmNo("CIE-S"), CIES);
    EXPECT_EQ(cat->GetParmNo("XYZ"), 0);
    EXPECT_TRUE(cat->fFindParmCode("UPD"));
    EXPECT_EQ(cat->fGetRoomParmCode(FIN), "FIN");
    // The finish parameter points at the option parameter that populates it. Only that option
    // parameter is marked as a Lusteri option; the unknown number 99 is not.
    EXPECT_EQ(cat->fGetPopulateParmNo(FIN), FOP);
    EXPECT_TRUE(cat->fParmLusteriOption(FOP));
    EXPECT_FALSE(cat->fParmLusteriOption(99));
    EXPECT_EQ(cat->ParmNo(0), 0);
    EXPECT_TRUE(cat->ParmsList(999).empty());
}

// ParmsList keeps only enabled choices, in stored order, and choiceNo() is the stored number
// rather than the list position. A choice flagged unavailable stays in the list with its flag set.
TEST_F(TCatalogTest, ChoiceListsHoldEnabledChoicesWithTheStoredNumber) {
    open();
    EXPECT_EQ(names(cat->ParmsList(FIN)), (std::vector<std::string>{"Natural", "White Paint", "Stain", "Cherry Only"}));
    EXPECT_EQ(names(cat->ParmsList(CAT)), (std::vector<std::string>{"Full Access", "Custom Line"}));
    // CIE-S has its choices filled from the custom inside-edge detail table, numbered 1 and 2.
    EXPECT_EQ(numbers(cat->ParmsList(CIES)), (std::vector<int>{1, 2}));  // detail table feeds its parameter
    const ChoiceList& han = cat->ParmsList(HAN);
    ASSERT_EQ(han.size(), 2u);
    EXPECT_FALSE(han[0].unavailable());
    EXPECT_TRUE(han[1].unavailable());
    EXPECT_EQ(han[1].choiceNo(), 2);
}

// One row per rule check; ctx is the room state the rule is judged against, and expanded sets the
// DODFSpecie switch before the check.
struct AllowedCase {
    const char* what;
    int parmNo;
    const char* code;
    int choice;
    RoomRuleContext ctx;
    bool expanded;
    const char* refusal;  // "" = allowed
};

// Every field left at its default of 0 means nothing is chosen for that parameter. The cases show
// that a zero field skips the mask test it would feed.
RoomRuleContext ctx(int style, int cbx = 0, int upd = 0, int drf = 0, int spc = 0, int cat = 0, int cdfs = 0) {
    RoomRuleContext c;
    c.StyleNo = style;
    c.CabBoxConst = cbx;
    c.UpperDoorNo = upd;
    c.DrawerFrontNo = drf;
    c.SpecieNo = spc;
    c.CatalogNo = cat;
    c.CustShallowDFNo = cdfs;
    return c;
}

// Each refusal names the room parameter and choice the refusing mask is read at.
TEST_F(TCatalogTest, ChoiceAllowedAppliesTheMasksOfEachSourceAndSaysWhichRefuses) {
    open();
    // The position in each message is the number of the context's choice. For example, ctx(2) puts
    // style 2 at position 2, and a mask too short for it refuses with "has no position 2". An
    // empty mask allows every choice, as the second box case shows.
    const AllowedCase cases[] = {
        {"style: catalog mask N", STY, "STY", 1, ctx(0, 0, 0, 0, 0, 3), false,
         "Blocked by Catalog CUS: catalog mask position 3 is N"},
        {"style: catalog mask Y", STY, "STY", 1, ctx(0, 0, 0, 0, 0, 2), false, ""},
        {"style: no catalog, no test", STY, "STY", 2, ctx(0), false, ""},
        {"box: empty catalog mask allows every catalog", CBX, "CBX", 1, ctx(1, 0, 0, 0, 0, 3), false, ""},
        {"box: style past the end of the mask", CBX, "CBX", 2, ctx(2), false,
         "Blocked by Door Style BET: catalog mask has no position 2"},
        {"box: catalog mask N", CBX, "CBX", 2, ctx(1, 0, 0, 0, 0, 1), false,
         "Blocked by Catalog STD: catalog mask position 1 is N"},
        {"box: catalog mask Y", CBX, "CBX", 2, ctx(1, 0, 0, 0, 0, 2), false, ""},
        {"box: species mask N", CBX, "CBX", 3, ctx(1, 0, 0, 0, 2), false,
         "Blocked by Species CHR: catalog mask position 2 is N"},
        {"box: no species, no test", CBX, "CBX", 3, ctx(1), false, ""},
        {"species: upper door 2 refused by YN", SPC, "SPC", 2, ctx(1, 0, 2), false,
         "Blocked by Upper Door FP: catalog mask position 2 is N"},
        {"species: no upper door chosen", SPC, "SPC", 2, ctx(1, 0, 0), false, ""},
        {"species: upper door 1", SPC, "SPC", 2, ctx(1, 0, 1), false, ""},
        {"upper door: style mask N", UPD, "UPD", 2, ctx(1), false,
         "Blocked by Door Style ALP: catalog mask position 1 is N"},
        {"upper door: style mask Y", UPD, "UPD", 2, ctx(2), false, ""},
        {"room choice: hidden UPD does not restrict", FIN, "FIN", 2, ctx(1, 0, 2), false, ""},
        {"room choice: visible UPD restricts", FIN, "FIN", 2, ctx(1, 0, 2), true,
         "Blocked by Upper Door FP: catalog mask position 2 is N"},
        {"room choice: species mask N", FIN, "FIN", 5, ctx(1, 0, 0, 0, 1), false,
         "Blocked by Species MAP: catalog mask position 1 is N"},
        {"room choice: species mask Y", FIN, "FIN", 5, ctx(1, 0, 0, 0, 2), false, ""},
        {"room choice: style mask past end", FIN, "FIN", 3, ctx(3), false,
         "Blocked by Door Style GAM: catalog mask has no position 3"},
        {"room choice: stored with unavailable flag", HAN, "HAN", 2, ctx(1), false, ""},
        {"inside edge DF: plain mask", CIES, "CIE-S", 1, ctx(1, 0, 0, 0, 0, 3, 1), false, ""},
        {"inside edge DF: full-access mask", CIES, "CIE-S", 1, ctx(1, 0, 0, 0, 0, 2, 1), false,
         "Blocked by Custom Shallow DF SHK: catalog mask position 1 is N"},
        {"inside edge DF: no shallow DF, no test", CIES, "CIE-S", 1, ctx(1, 0, 0, 0, 0, 2, 0), false, ""},
    };
    // The switch is set per case because the upper-door restriction on a room choice applies only
    // while UPD is visible. UPD is visible only with the expanded switch on, which is why the two
    // FIN cases with the same context differ.
    for (const auto& c : cases) {
        cat->pSetGlobalDODFSpecie(c.expanded);
        // Both forms are checked: ChoiceAllowed is true exactly when fChoiceRefusal returns an
        // empty text.
        EXPECT_EQ(cat->fChoiceRefusal(c.parmNo, c.choice, c.ctx, c.code), c.refusal) << c.what;
        EXPECT_EQ(cat->ChoiceAllowed(c.parmNo, c.choice, c.ctx, c.code), std::string(c.refusal).empty())
            << c.what;
    }
    // No case above shows a message to the user; only the unknown-choice lookup below does.
    EXPECT_TRUE(port.texts().empty());
    // An unknown room choice is refused with the lookup's message.
    EXPECT_EQ(cat->fChoiceRefusal(FIN, 42, ctx(1), "FIN"), "Blocked: choice 42 is not in the catalog");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Parameter/Choice: \"7/42\"  Not Found "});
}

// An option's masks are indexed by the finish number. The species column is tested before the
// style column, so in the third case SPC-CHR "NY" refuses at position 1 even though STY-ALP "YN"
// would allow it. A finish of 0 skips the test.
TEST_F(TCatalogTest, OptionRulesTestTheSpeciesThenTheStyleColumn) {
    open();
    struct Case {
        int choice, finish;
        const char *style, *species;
        const char* refusal;  // "" = allowed
    } cases[] = {
        {1, 1, "ALP", "MAP", ""},  // STY-ALP "YN" at 1
        {1, 2, "ALP", "MAP", "Blocked by Door Style ALP with Finish PNT: option mask position 2 is N"},
        // SPC-CHR "NY" refuses first.
        {1, 1, "ALP", "CHR", "Blocked by Species CHR with Finish NAT: option mask position 1 is N"},
        {1, 2, "BET", "CHR", ""},  // no STY-BET column
        {1, 0, "ALP", "CHR", ""},  // no finish chosen: no test
        {2, 2, "ALP", "CHR", ""},  // empty columns do not restrict
        {9, 1, "ALP", "MAP", ""},  // no option row
    };
    // Unlike fChoiceRefusal, the option rules take the style and species as abbreviations, not as
    // a rule context.
    for (const auto& c : cases) {
        EXPECT_EQ(cat->fOptionRefusal(FOP, c.choice, c.finish, c.style, c.species), c.refusal)
            << c.choice << "/" << c.finish << " " << c.style << " " << c.species;
        EXPECT_EQ(cat->OptionAllowed(FOP, c.choice, c.finish, c.style, c.species),
                  std::string(c.refusal).empty());
    }

    // The custom-door option is read at the custom shallow front itself: no second name.
    EXPECT_EQ(cat->fCustDoorOptionRefusal(CIES, 2, 1, "SHK"),
              "Blocked by Custom Shallow DF SHK: door option mask position 1 is N");
    EXPECT_FALSE(cat->fCustDoorOptionAllowed(CIES, 2, 1, "SHK"));
    EXPECT_TRUE(cat->fCustDoorOptionAllowed(CIES, 2, 2, "SHK"));
    EXPECT_TRUE(cat->fCustDoorOptionAllowed(CIES, 2, 1, "SLB"));  // no DO-SLB column
    EXPECT_TRUE(cat->fCustDoorOptionAllowed(CIES, 1, 1, "SHK"));  // no option row
    // Finding the option row positions it, so the two getters that follow read that row: its
    // related code and the parameter number that code stands for.
    ASSERT_TRUE(cat->FindCustDoorParmOption(CIES, 2));
    EXPECT_EQ(cat->fGetCustDoorOptionRelatedCode(), "CDFS");
    EXPECT_EQ(cat->fGetCustDoorOptionAssocParmNo(), CDFS);
}

// DisableItems is checked against the same room state the room page would pass. fChoiceVerdicts is
// checked alongside it to agree with that filter entry by entry.
TEST_F(TCatalogTest, DisableItemsFiltersAsTheRoomPageDoes) {
    open();
    struct Case {
        const char* what;
        int parmNo;
        std::vector<std::tuple<int, std::string, int>> room;  // parmNo, abbreviation, choice
        std::vector<int> kept;
    } cases[] = {
        {"species derived from the style (MAP)", FIN, {{STY, "ALP", 1}}, {1, 2, 3}},
        {"room species", FIN, {{STY, "ALP", 1}, {SPC, "CHR", 2}}, {1, 2, 3, 5}},
        {"style refuses stain; no species, no species test", FIN, {{STY, "BET", 2}}, {1, 2, 5}},
        {"option by style and finish 2", FOP, {{STY, "ALP", 1}, {FIN, "PNT", 2}}, {2}},
        {"option by style and finish 1", FOP, {{STY, "ALP", 1}, {FIN, "NAT", 1}}, {1, 2}},
        {"option by species of the style", FOP, {{STY, "ALP", 1}, {SPC, "CHR", 2}, {FIN, "NAT", 1}}, {2}},
        {"custom-door option refuses", CIES, {{STY, "ALP", 1}, {CAT, "CUS", 3}, {CDFS, "SHK", 1}}, {1}},
        {"custom-door option without column", CIES, {{STY, "ALP", 1}, {CAT, "CUS", 3}, {CDFS, "SLB", 2}}, {1, 2}},
        {"full-access catalog mask", CIES, {{STY, "ALP", 1}, {CAT, "ECS", 2}, {CDFS, "SLB", 2}}, {2}},
        {"catalog is not filtered", CAT, {{STY, "GAM", 3}}, {2, 3}},
        {"unavailable entries are filtered like others", HAN, {{STY, "ALP", 1}}, {1, 2}},
    };
    for (const auto& c : cases) {
        RoomChoices r;
        // The choice map is keyed by parameter number, while the abbreviation map is keyed by the
        // parameter's code, obtained through fGetRoomParmCode.
        for (const auto& [parmNo, abbrev, no] : c.room) {
            r.choiceNo[parmNo] = no;
            r.abbrev[cat->fGetRoomParmCode(parmNo)] = abbrev;
        }
        // The context is derived from the room choices, so a species can come from the chosen
        // style when the room has none (first case).
        const RoomRuleContext rc = cat->fRoomRuleContext(r);
        // DisableItems returns the displayed list minus the refused entries, in the original
        // order.
        EXPECT_EQ(numbers(cat->DisableItems(c.parmNo, rc, r, cat->ParmsList(c.parmNo))), c.kept) << c.what;
        // The verdicts list every choice, in order; exactly the kept ones have no reason.
        std::vector<int> all, allowed;
        // There is one verdict per displayed entry, in list order; each refused verdict's reason
        // starts with "Blocked by ".
        for (const ChoiceVerdict& v : cat->fChoiceVerdicts(c.parmNo, rc, r, cat->ParmsList(c.parmNo))) {
            all.push_back(v.entry.choiceNo());
            if (v.allowed())
                allowed.push_back(v.entry.choiceNo());
            else
                EXPECT_EQ(v.reason.rfind("Blocked by ", 0), 0u) << c.what << ": " << v.reason;
        }
        EXPECT_EQ(all, numbers(cat->ParmsList(c.parmNo))) << c.what;
        EXPECT_EQ(allowed, c.kept) << c.what;
    }
    // Filtering never shows messages, even for choices it refuses.
    EXPECT_TRUE(port.texts().empty());
}

// Style 1 (Alpha) carries species number 1, which is MAP. A species chosen in the room takes
// precedence over it. After the room species is removed, style 2 supplies none, so SpecieNo
// becomes 0.
TEST_F(TCatalogTest, ContextTakesTheSpeciesFromTheStyleOnlyWhenTheRoomHasNone) {
    open();
    RoomChoices r;
    r.choiceNo[STY] = 1;
    EXPECT_EQ(cat->fRoomRuleContext(r).SpecieNo, 1);  // Alpha's MAP
    r.choiceNo[SPC] = 3;
    EXPECT_EQ(cat->fRoomRuleContext(r).SpecieNo, 3);
    r.choiceNo.erase(SPC);
    r.choiceNo[STY] = 2;  // Beta has no species
    EXPECT_EQ(cat->fRoomRuleContext(r).SpecieNo, 0);
}

// Pickers over a displayed list. fSingleAllowedChoice returns the lone allowed number, or -1 when
// none or several are allowed. fFirstAllowedChoice returns the first allowed number or -1. Under
// style 1 only UPD 1 passes; style 2 allows two choices and style 3 allows none.
TEST_F(TCatalogTest, PickersOverADisplayedList) {
    open();
    const ChoiceList& upd = cat->ParmsList(UPD);
    EXPECT_EQ(cat->fSingleAllowedChoice(UPD, ctx(1), upd), 1);
    EXPECT_EQ(cat->fSingleAllowedChoice(UPD, ctx(2), upd), -1);  // two allowed
    EXPECT_EQ(cat->fSingleAllowedChoice(UPD, ctx(3), upd), -1);  // none allowed
    EXPECT_EQ(cat->fFirstAllowedChoice(UPD, ctx(2), upd), 1);
    EXPECT_EQ(cat->fFirstAllowedChoice(UPD, ctx(3), upd), -1);
    EXPECT_FALSE(cat->fChoiceStillAllowed(UPD, 2, ctx(1), upd));
    EXPECT_TRUE(cat->fChoiceStillAllowed(UPD, 2, ctx(2), upd));
    EXPECT_EQ(cat->fFirstAllowedChoiceNoFinish(FIN, ctx(1), cat->ParmsList(FIN)), -1);
    EXPECT_EQ(cat->fFirstAllowedChoiceNoFinish(FOP, ctx(1), cat->ParmsList(FOP)), 1);
    // Every picker reports nothing for the catalog list under ctx(1), not even choice 2, although
    // DisableItems leaves that list unfiltered.
    const ChoiceList& cats = cat->ParmsList(CAT);
    EXPECT_EQ(cat->fSingleAllowedChoice(CAT, ctx(1), cats), -1);
    EXPECT_EQ(cat->fFirstAllowedChoice(CAT, ctx(1), cats), -1);
    EXPECT_FALSE(cat->fChoiceStillAllowed(CAT, 2, ctx(1), cats));

    // The finish is read by number and the style by abbreviation. Finish 2 with ALP leaves only
    // option 2, matching the DisableItems case; finish 1 leaves options 1 and 2, so the answer is
    // -1.
    RoomChoices r;
    r.choiceNo[FIN] = 2;
    r.abbrev["STY"] = "ALP";
    EXPECT_EQ(cat->fOnlyOneParmOptionAvailable(FOP, r, cat->ParmsList(FOP)), 2);
    r.choiceNo[FIN] = 1;
    EXPECT_EQ(cat->fOnlyOneParmOptionAvailable(FOP, r, cat->ParmsList(FOP)), -1);
}

// Choice 0 yields empty strings. The name with species appends " - " and the species name only
// when the choice has a species that has a name.
TEST_F(TCatalogTest, ChoiceNamesAndAbbreviations) {
    open();
    struct Case {
        int parmNo, choice;
        std::string name, abbrev, withSpecies;
    } cases[] = {
        {STY, 1, "Alpha", "ALP", "Alpha - Maple"},
        {STY, 2, "Beta", "BET", "Beta"},  // MIX has no species name
        {CBX, 2, "Frameless", "EUR", "Frameless"},
        {FIN, 3, "Stain", "STN", "Stain"},
        {CIES, 2, "Square", "SQ", "Square"},
        {FIN, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cat->ChoiceName(c.parmNo, c.choice), c.name);
        EXPECT_EQ(cat->ChoiceAbbrev(c.parmNo, c.choice), c.abbrev);
        EXPECT_EQ(cat->fChoiceNameSpecies(c.parmNo, c.choice), c.withSpecies);
    }
    // Unknown choice 42: fChoiceNameSpecies stays silent, while ChoiceName shows exactly one
    // not-found message.
    EXPECT_TRUE(port.texts().empty());
    EXPECT_EQ(cat->fChoiceNameSpecies(FIN, 42), "");
    EXPECT_TRUE(port.texts().empty());
    EXPECT_EQ(cat->ChoiceName(FIN, 42), "");
    EXPECT_EQ(port.texts().size(), 1u);
    // fSpecies is static and maps a species abbreviation to its display name; MIX has none, so it
    // gives "".
    EXPECT_EQ(TCatalog::fSpecies("OWR"), "Oak - White Rift");
    EXPECT_EQ(TCatalog::fSpecies("MIX"), "");
}

// Client defaults are set first and the enabled type is switched to Client, so the disables that
// follow restrict the client flags. Running check on a second object opened from the same files
// shows those disables were written to disk.
TEST_F(TCatalogTest, DealerRestrictionsAreWrittenToTheFiles) {
    open();
    cat->pSetRmParmChoicesClientDefaults();
    cat->pSetCabConstClientDefaults();
    cat->pSetSpecieChoicesClientDefaults();
    cat->pSetCatalogChoicesClientDefaults();
    cat->pSetCabStylesClientDefaults();
    cat->pSetGlobalEnabledType("Client");
    cat->pDisableRoomParmChoices("DRA", "###");
    cat->pDisableRoomParmChoices("FIN", "STN");
    cat->pDisableCabBoxConst("SETA");
    cat->pDisableStylesBySpecie("MAP");
    cat->pDisableCatalogChoice("ECS");
    cat->pDisableSpecieChoice("MAP' OR '1'='1");  // a value, never SQL

    // Lists are rebuilt from the tables before being read, so they reflect the flags just written.
    auto check = [&](TCatalog& c) {
        c.CreateLists();
        EXPECT_EQ(names(c.ParmsList(DRA)), (std::vector<std::string>{"Not Applicable", "Finish Grade",
                                                                     "Finish Grade Upgrade"}));
        EXPECT_EQ(names(c.ParmsList(FIN)), (std::vector<std::string>{"Natural", "White Paint", "Cherry Only"}));
        EXPECT_EQ(names(c.ParmsList(CBX)), (std::vector<std::string>{"Frameless"}));
        EXPECT_EQ(names(c.ParmsList(STY)), (std::vector<std::string>{"Beta"}));
        EXPECT_EQ(names(c.ParmsList(SPC)).size(), 3u);
        // ECS (catalog 2) is disabled, so 3 is the first catalog still available.
        EXPECT_EQ(c.fGetFirstAvailableCatalog(), 3);
    };
    check(*cat);
    auto other = reopened();
    // The second object starts with its own enabled type, so it is switched to Client before its
    // lists are compared.
    other->pSetGlobalEnabledType("Client");
    check(*other);

    // Client defaults start again from the program type's flags.
    cat->pSetRmParmChoicesClientDefaults();
    cat->CreateLists();
    EXPECT_EQ(cat->ParmsList(DRA).size(), 5u);
}

// pSetStyleEnabledClient("AB") points the dealer tables at AB and resets their flags. The earlier
// MAP disable therefore no longer hides Alpha, and only Gamma, disabled for the program type,
// stays out.
TEST_F(TCatalogTest, StyleEnabledClientRepointsTheDealerTablesAndResetsThem) {
    open();
    cat->pSetCabStylesClientDefaults();
    cat->pDisableStylesBySpecie("MAP");
    cat->pSetStyleEnabledClient("AB");
    cat->pSetGlobalEnabledType("Client");
    cat->CreateLists();
    EXPECT_EQ(names(cat->ParmsList(STY)), (std::vector<std::string>{"Alpha", "Beta"}));
    // The tables without a dealer column are left alone.
    cat->pSetStyleEnabledClient("X2");
    EXPECT_EQ(cat->fGetCabStylesTableName(), "CabStylesX2.ADT");
    EXPECT_EQ(cat->fGetCabinetsTableName(), "CabinetsAB.ADT");
}

// X2 starts with FIN disabled. pResetLusteriRmParms enables it, and a fresh object on the same
// files sees the change, so the reset is stored.
TEST_F(TCatalogTest, FinishParametersAreResetAndPersist) {
    open("X2");
    EXPECT_FALSE(cat->fFindParmCodeEnabled("FIN"));
    cat->pResetLusteriRmParms();
    EXPECT_TRUE(cat->fFindParmCodeEnabled("FIN"));
    EXPECT_TRUE(reopened("X2")->fFindParmCodeEnabled("FIN"));
    // pSetRmParmEnabled is stored as well, and an unknown code changes nothing.
    cat->pSetRmParmEnabled("FIN", false);
    cat->pSetRmParmEnabled("NOPE", true);  // ignored
    EXPECT_FALSE(reopened("X2")->fFindParmCodeEnabled("FIN"));
}

// The pGetNew...Info calls write the found choice number into n and write 0 when nothing matches.
// pGetNewChoiceInfo also applies the rules for the given context and skips disabled choices: style
// 2 refuses Stain, and OLD is disabled.
TEST_F(TCatalogTest, LookupsByAbbreviation) {
    open();
    int n = -1;
    cat->pGetNewSPCInfo("CHR", n);
    EXPECT_EQ(n, 2);
    cat->pGetNewSPCInfo("ZZZ", n);
    EXPECT_EQ(n, 0);
    cat->pGetNewCIEInfo("SQ", n);
    EXPECT_EQ(n, 2);
    cat->pGetNewChoiceInfo("FIN", "STN", ctx(1), n);
    EXPECT_EQ(n, 3);
    cat->pGetNewChoiceInfo("FIN", "STN", ctx(2), n);  // refused by the rules
    EXPECT_EQ(n, 0);
    cat->pGetNewChoiceInfo("FIN", "OLD", ctx(1), n);  // disabled
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cat->fChoiceNoByAbbrev("DRA", "DOV"), 5);
    EXPECT_EQ(cat->fChoiceNoByAbbrev("CAT", "ECS"), 2);
    // An unknown finish abbreviation counts as not paint.
    EXPECT_TRUE(cat->fGetFinishIsPaint("PNT"));
    EXPECT_FALSE(cat->fGetFinishIsPaint("NAT"));
    EXPECT_FALSE(cat->fGetFinishIsPaint("GLZ"));
    // Catalog 2 (ECS) is the full-access catalog; catalog 3 is not.
    EXPECT_TRUE(cat->fGetCatalogVeridanFullAccess(2));
    EXPECT_FALSE(cat->fGetCatalogVeridanFullAccess(3));
}

}  // namespace
}  // namespace lumenta::test
