// The set-up's document preferences as dvk.ini keeps them: "True" checks a box, anything else
// (or nothing) leaves it unchecked; the note-pad count is 1 to 20, else 1.
#include <gtest/gtest.h>

#include "pricing/DocumentRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// The options are read from dvk.ini in the given folder. Only the exact text "True" checks a box,
// so "true", "yes" and "False" all leave it unchecked. LINECOUNT keeps values from 1 to 20, so 20
// stays 20 but 21, 0 and non-numbers become 1.
TEST(DocumentOptions, ReadFromThePreferencesFile) {
    TempDir tmp;
    // No file: every default.
    DocumentOptions o = fReadDocumentOptions(tmp.path());
    EXPECT_FALSE(o.titleBarsInverted || o.hideGreenBar || o.notePad || o.hideFinEndAmt || o.hideDrw4 ||
                 o.hideDrw7 || o.hideHinges || o.hidePulls || o.hideGrips || o.hideModsAmt ||
                 o.hideHorizontalLines || o.hideVerticalLines);
    EXPECT_EQ(o.notePadCount, 1);

    tmp.write("dvk.ini",
              "[HEADER]\nINVERT=True\n[GREENBAR]\nVISIBLE=True\n[NOTEPAD]\nVISIBLE=True\nLINECOUNT=7\n"
              "[PARTS]\nFINUPCHG=True\nDRAWERS4=True\nDRAWERS7=False\nHINGES=True\nPULLS=true\nGRIPS=True\n"
              "MODS=True\nHORIZGRIDLINES=True\nVERTGRIDLINES=yes\n");
    o = fReadDocumentOptions(tmp.path());
    struct Case {
        const char* what;
        bool got, expected;
    };
    // Each case names its key, and also the value where that value is not "True".
    for (const Case& c :
         {Case{"INVERT", o.titleBarsInverted, true}, Case{"GREENBAR", o.hideGreenBar, true},
          Case{"NOTEPAD", o.notePad, true}, Case{"FINUPCHG", o.hideFinEndAmt, true},
          Case{"DRAWERS4", o.hideDrw4, true}, Case{"DRAWERS7", o.hideDrw7, false},
          Case{"HINGES", o.hideHinges, true}, Case{"PULLS true", o.hidePulls, false},
          Case{"GRIPS", o.hideGrips, true}, Case{"MODS", o.hideModsAmt, true},
          Case{"HORIZ", o.hideHorizontalLines, true}, Case{"VERT yes", o.hideVerticalLines, false}})
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(o.notePadCount, 7);

    // Each pass rewrites the file with only the NOTEPAD section, so LINECOUNT is the one thing
    // that varies.
    for (const auto& [text, count] :
         std::vector<std::pair<const char*, int>>{{"20", 20}, {"21", 1}, {"0", 1}, {"x", 1}, {"1", 1}}) {
        tmp.write("dvk.ini", std::string("[NOTEPAD]\nLINECOUNT=") + text + "\n");
        EXPECT_EQ(fReadDocumentOptions(tmp.path()).notePadCount, count) << text;
    }
}

}  // namespace
}  // namespace lumenta::test
