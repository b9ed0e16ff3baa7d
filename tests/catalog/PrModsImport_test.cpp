// The import entry points of the Modify Cabinet logic: taking a design-program line apart
// and the metal door names of imported lines.
#include <gtest/gtest.h>

#include "catalog/PrModsDialog.h"

namespace lumenta::test {
namespace {

struct LineCase {
    const char* cabMod;
    const char* mod;
    const char* expMod;
    const char* expNum;
    const char* expSides;
    const char* expNote;
    const char* expCab;
    bool expIsMod, expExclude;
};

TEST(ModsImportTest, ProcessCabModNoTakesTheLineApart) {
    const LineCase cases[] = {
        // The first "-" becomes "*"; a number after "_" is the entry.
        {"B30.1", "CB-X_12", "CB*X", "12", "", "", "B30", true, false},
        {"B30.2", "FE_L", "FE", "", "L", "", "B30", true, false},
        // A cabinet line keeps its name whole.
        {"B30", "FE_L", "FE_L", "", "", "", "B30", false, false},
        {"*W3030.2", "CUSTM_OAK TRIM", "CUSTM", "", "", "OAK TRIM", "*W3030", true, true},
        {"B36.1", "RD-1-2", "RD*1-2", "", "", "", "B36", true, false},
        {"DB12", "DB12-3", "DB12-3", "", "", "", "DB12", false, false},
        {"B36.3", "RD_13.5", "RD", "13.5", "", "", "B36", true, false},
    };
    for (const auto& c : cases) {
        std::string mod = c.mod, sides, note, numText, cab;
        bool isMod = false, exclude = false;
        // The conversion does not need a store or catalog for this step.
        TModsDialog::pProcessCabModNoText(c.cabMod, mod, sides, note, numText, cab, isMod, exclude);
        EXPECT_EQ(mod, c.expMod) << c.mod;
        EXPECT_EQ(numText, c.expNum) << c.mod;
        EXPECT_EQ(sides, c.expSides) << c.mod;
        EXPECT_EQ(note, c.expNote) << c.mod;
        EXPECT_EQ(cab, c.expCab) << c.mod;
        EXPECT_EQ(isMod, c.expIsMod) << c.mod;
        EXPECT_EQ(exclude, c.expExclude) << c.mod;
    }
}

TEST(ModsImportTest, MetalDoorStyleAndInsertNames) {
    struct Case {
        const char* code;
        const char* comment;
        const char* style;
        const char* color;
    };
    const Case cases[] = {
        {"MTLD", "Aluminum Narrow Frame_BS", "Aluminum Narrow Frame", "Brushed Stainless"},
        {"MTLDU", "Wide_A", "Wide", "Austral"},
        {"MTLD", "Wide_AL", "Wide", "Aluminum"},  // codes match whole, "AL" is not "A"
        {"MTLD", "Wide_MC", "Wide", "Master Carre"},
        {"MTLD", "Wide_ SS ", "Wide", "Satin Silver"},  // trimmed
        {"MTLD", "Wide_ZZ", "Wide", "ZZ"},              // unknown codes stay
        {"GLS", "Wide_BS", "", ""},                     // not a metal door
    };
    for (const auto& c : cases) {
        std::string style, color;
        TModsDialog::pGetMtlDoorStyleColor(c.code, c.comment, style, color);
        EXPECT_EQ(style, c.style) << c.comment;
        EXPECT_EQ(color, c.color) << c.comment;
    }
}

}  // namespace
}  // namespace lumenta::test
