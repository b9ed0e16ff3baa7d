// Program setup without a screen: each field's check, OK and Cancel, the customer password,
// the package default and the report preferences in dvk.ini.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/data/Settings.h"
#include "pricing/DocumentRun.h"
#include "quote/QuoteFixture.h"
#include "ui/ClientSettings.h"
#include "ui/SetupDialog.h"

namespace lumenta::test {
namespace {

// The windows the setup opens, scripted: the password typed, what the ship-to viewer does.
struct ScriptedSetupWindows : SetupWindows {
    std::optional<std::string> password;  // nothing: the password dialog is cancelled
    // Runs with the viewer the setup opens. An empty function leaves the viewer untouched.
    std::function<void(TShipToViewer&)> viewer;
    // Records the caption of each client settings dialog shown.
    std::vector<std::string> clientCaptions;
    void showShipToViewer(TShipToViewer& v) override {
        if (viewer) viewer(v);
    }
    // Returning false stands for Cancel. Otherwise the password is typed through KeyUp and the
    // dialog confirmed.
    bool showCustPassWord(TCustPassWord& dialog, UserPort&) override {
        if (!password) return false;
        dialog.KeyUp(*password);
        return true;
    }
    void showClientSettings(TdlgClient& dialog) override { clientCaptions.push_back(dialog.Caption()); }
};

// Each test gets a fresh home folder under tmp and a setup dialog that has already run FormShow.
class SetupDialogTest : public QuoteStoreTest {
protected:
    // The folder where dvk.ini is read and written.
    std::string folder = tmp / "home";
    ScriptedSetupWindows windows;
    std::unique_ptr<TSetupDialog> setup;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        // The folder must exist before the dialog reads or writes its ini file there.
        std::filesystem::create_directories(folder);
        // The company name appears in the purchase-order heading checked below.
        session.GlobalCompanyName = "Drovik, Inc.";
        setup = std::make_unique<TSetupDialog>(*q, port, session, folder);
        // FormShow loads the stored values into the fields. Tests change fields only after this.
        setup->FormShow();
    }
    std::string iniPath() const { return folder + "/dvk.ini"; }
    // The dealer record as a fresh opening of the store reads it.
    Row storedDealer() {
        // A second engine sees only what was posted to the store, not what the dialog still holds.
        TableEngine other("zelk");
        return openStore(other)->dealerRow();
    }
};

// Calls fSetupFieldProblem directly, where an empty problem means accepted and the value is
// rewritten to its stored form. For example, ".5" becomes "0.5", an empty multiplier becomes "0",
// "oh" becomes "OH" and "no" becomes "False". The install type picks the DInstallFactor picture:
// Percent Actual takes 1234.56 but refuses three decimals, while Cabinet Count takes 12.345.
TEST(SetupFields, EachFieldTakesWhatItsPictureAllowsAndRefusesTheRest) {
    struct Case {
        const char* key;
        const char* typed;
        const char* stored;  // nullptr: refused
        const char* installType = "Percent Actual";
    };
    // CompanyName holds 30 characters, so the 31-character name is refused.
    const std::string longName(31, 'n'), fullName(30, 'n');
    const Case cases[] = {
        {"QuoteMultpl1", "1.25", "1.25"},
        {"QuoteMultpl4", ".5", "0.5"},
        {"DealerMultpl6", "9.999", "9.999"},
        {"DealerMultpl1", "", "0"},
        {"QuoteMultpl2", "10", nullptr},
        {"QuoteMultpl3", "1.2345", nullptr},
        {"DealerMultpl2", "-1", nullptr},
        {"DealerMultpl3", "1,5", nullptr},
        {"DealerMultpl4", ".", nullptr},
        {"SalesTax", "99.999", "99.999"},
        {"SalesTax", "100", nullptr},
        {"DInstallFactor", "1234.56", "1234.56", "Percent Actual"},
        {"DInstallFactor", "1.234", nullptr, "Percent Actual"},
        {"DInstallFactor", "12.345", "12.345", "Cabinet Count"},
        {"DInstallFactor", "123", nullptr, "Piece Count"},
        {"DFreightFactor", "99999.99", "99999.99"},
        {"DFreightMin", "100000", nullptr},
        {"DFreightMin", "1.999", nullptr},
        {"CustomerNo", "4711", "4711"},
        {"CustomerNo", "40000", nullptr},
        {"CustomerNo", "-3", nullptr},
        {"CustomerNo", "12a", nullptr},
        {"TTPartQtyLoc", "7", "7"},
        {"TTPartIdLoc", "-1", nullptr},
        {"BusPhone", "9375550100", "(937) 555-0100"},
        {"ShipBeeper", "(937) 555-01", nullptr},
        {"BusFax", "", ""},
        {"BusState", "oh", "OH"},
        {"ShipState", "Ohio", nullptr},
        {"BusZip", "45402-1234", "45402-1234"},
        {"ShipZip", "4540", nullptr},
        {"CompanyName", fullName.c_str(), fullName.c_str()},
        {"CompanyName", longName.c_str(), nullptr},
        {"BusCity", "Day\tton", nullptr},
        {"EMail", "\xC3\x28", nullptr},
        {"NOTEPAD.LINECOUNT", "20", "20"},
        {"NOTEPAD.LINECOUNT", "0", nullptr},
        {"NOTEPAD.LINECOUNT", "21", nullptr},
        {"PageLength", "40", "40"},
        {"PageLength", "80", "80"},
        {"PageLength", "81", nullptr},
        {"EMailSMTPPortId", "2121", "2121"},
        {"EMailSMTPPortId", "", ""},
        {"EMailSMTPPortId", "65536", nullptr},
        {"EMailSMTPPortId", "ftp", nullptr},
        {"HEADER.INVERT", "true", "True"},
        {"ShowFreightPrice", "no", "False"},
        {"PARTS.MODS", "maybe", nullptr},
        {"DInstallType", "cabinet count", "Cabinet Count"},
        {"DInstallType", "Hourly", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- \"" + c.typed + "\" (" + c.installType + ")");
        // An unknown key gives nullptr, and ASSERT_NE ends the test there.
        const SetupFieldInfo* f = findSetupField(c.key);
        ASSERT_NE(f, nullptr);
        std::string value = c.typed;
        // value is passed by reference and comes back in its stored form.
        const std::string problem = fSetupFieldProblem(*f, value, c.installType);
        if (c.stored) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(value, c.stored);
        } else {
            EXPECT_NE(problem, "");
        }
    }
    // The lookup finds "pagelength" despite the case. 39 is below the lowest accepted length of
    // 40, and this call leaves out the install type.
    std::string page = "39";
    EXPECT_EQ(fSetupFieldProblem(*findSetupField("pagelength"), page), "Invalid Page Length Value");
}

// Freshly stored defaults: page length 58, one notepad line and uninverted headers.
TEST_F(SetupDialogTest, OpensOnSettingsAndShowsTheStoredValues) {
    EXPECT_EQ(setup->page(), "Settings");
    EXPECT_FALSE(setup->hostFieldsVisible());
    EXPECT_TRUE(setup->fGetShowEMailStatus());
    EXPECT_EQ(setup->fCompanyHeading(), "Your Company`s Purchase Order Information For Drovik, Inc.");
    EXPECT_EQ(setup->fieldText("PageLength"), "58");
    EXPECT_EQ(setup->fieldText("NOTEPAD.LINECOUNT"), "1");
    EXPECT_EQ(setup->fieldText("HEADER.INVERT"), "False");
    EXPECT_FALSE(setup->modified());
    // The host fields are hidden with (true, false) and shown with (false, true), which also turns
    // the e-mail status off.
    setup->ShowStatusBoxClick(true, false);
    EXPECT_FALSE(setup->hostFieldsVisible());
    setup->ShowStatusBoxClick(false, true);
    EXPECT_TRUE(setup->hostFieldsVisible());
    EXPECT_FALSE(setup->fGetShowEMailStatus());
}

// Edits stay in the dialog until OK. Only then is the dealer record posted and dvk.ini written.
TEST_F(SetupDialogTest, OkPostsTheDealerRecordAndWritesThePreferences) {
    ASSERT_TRUE(setup->pSetField("QuoteMultpl1", "1.5"));
    ASSERT_TRUE(setup->pSetField("SalesTax", "7.25"));
    ASSERT_TRUE(setup->pSetField("DInstallType", "Piece Count"));
    ASSERT_TRUE(setup->pSetField("DInstallFactor", "2.125"));
    ASSERT_TRUE(setup->pSetField("TaxOnFreight", "True"));
    ASSERT_TRUE(setup->pSetField("ShipPhone", "9375550100"));
    ASSERT_TRUE(setup->pSetField("CompanyName", "Kitchen Works"));
    ASSERT_TRUE(setup->pSetField("HEADER.INVERT", "True"));
    ASSERT_TRUE(setup->pSetField("PARTS.HINGES", "True"));
    ASSERT_TRUE(setup->pSetField("NOTEPAD.VISIBLE", "True"));
    // Two up clicks take the notepad count from 1 to 3, which is read back below.
    setup->NotePadUpClick();
    setup->NotePadUpClick();
    // The text is padded to the decimals of the field's picture.
    EXPECT_EQ(setup->fieldText("QuoteMultpl1"), "1.500") << "shown with the picture's decimals";
    EXPECT_TRUE(setup->modified());
    EXPECT_FALSE(std::filesystem::exists(iniPath())) << "written on OK only";

    ASSERT_TRUE(setup->btnOkClick());
    port.expectTexts({});
    const Row d = storedDealer();
    EXPECT_DOUBLE_EQ(d.d("QuoteMultpl1"), 1.5);
    EXPECT_DOUBLE_EQ(d.d("SalesTax"), 7.25);
    EXPECT_EQ(d.s("DInstallType"), "Piece Count");
    EXPECT_DOUBLE_EQ(d.d("DInstallFactor"), 2.125);
    EXPECT_TRUE(d.b("TaxOnFreight"));
    EXPECT_EQ(d.s("ShipPhone"), "(937) 555-0100");
    EXPECT_EQ(d.s("CompanyName"), "Kitchen Works");

    // The documents read the preferences back through their own reader.
    const DocumentOptions o = fReadDocumentOptions(folder);
    // HEADER.INVERT maps to titleBarsInverted, and PARTS.HINGES True maps to hideHinges.
    EXPECT_TRUE(o.titleBarsInverted);
    EXPECT_TRUE(o.hideHinges);
    EXPECT_TRUE(o.notePad);
    EXPECT_EQ(o.notePadCount, 3);
    EXPECT_FALSE(o.hideGreenBar);
    // OK writes the GREENBAR key even though no test set it.
    EXPECT_EQ(IniFile(iniPath()).read("GREENBAR", "VISIBLE"), "False");

    // A new dialog shows what was stored.
    TSetupDialog again(*q, port, session, folder);
    again.FormShow();
    // The reopened dialog shows the stored 7.25 under the ##.### picture.
    EXPECT_EQ(again.fieldText("SalesTax"), "7.250");
    EXPECT_EQ(again.fieldText("DInstallFactor"), "2.125");
    EXPECT_EQ(again.fieldText("NOTEPAD.LINECOUNT"), "3");
    EXPECT_EQ(again.fieldText("PARTS.HINGES"), "True");
}

// A refused value shows its message and keeps the previous field text. Cancel then restores every
// field from the store, writes no ini file and posts neither the fields nor the changed password.
TEST_F(SetupDialogTest, ARefusedValueKeepsThePreviousOneAndCancelDropsEverything) {
    const Row before = storedDealer();
    ASSERT_TRUE(setup->pSetField("SalesTax", "6"));
    // 123 has three integer digits, more than ##.### allows.
    EXPECT_FALSE(setup->pSetField("SalesTax", "123"));
    EXPECT_EQ(setup->fieldText("SalesTax"), "6.000");
    EXPECT_FALSE(setup->pSetField("PageLength", "90"));
    port.expectTexts({"Sales Tax (%) takes a number of the form ##.### (no sign); \"123\" does not fit.",
                      "Invalid Page Length Value"});
    EXPECT_EQ(setup->fieldText("PageLength"), "58");
    // A preference that Cancel must also drop.
    ASSERT_TRUE(setup->pSetField("PARTS.GRIPS", "True"));
    windows.password = "abcd1234";
    port.clear();
    // The accepted password only marks passwordChanged; nothing is stored yet.
    setup->btnChangePasswordClick(windows);
    EXPECT_TRUE(setup->passwordChanged());

    setup->btnCancelClick();
    // Cancel brings back the stored value, formatted with the same picture.
    EXPECT_EQ(setup->fieldText("SalesTax"), fSetupNumberText(before.d("SalesTax"), "##.###"));
    EXPECT_FALSE(setup->modified());
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
    const Row after = storedDealer();
    EXPECT_DOUBLE_EQ(after.d("SalesTax"), before.d("SalesTax"));
    EXPECT_EQ(after.s("PassWord"), before.s("PassWord"));
}

// The notepad count is clamped to 1 through 20: a down click at 1 stays at 1, and 25 up clicks
// stop at 20.
TEST_F(SetupDialogTest, NotePadLinesNeverLeaveOneToTwenty) {
    setup->NotePadDownClick();
    EXPECT_EQ(setup->fieldText("NOTEPAD.LINECOUNT"), "1");
    for (int i = 0; i < 25; ++i)
        setup->NotePadUpClick();
    EXPECT_EQ(setup->fieldText("NOTEPAD.LINECOUNT"), "20");
    setup->NotePadDownClick();
    EXPECT_EQ(setup->fieldText("NOTEPAD.LINECOUNT"), "19");
    // A file written by hand with a count out of range reads as one line.
    IniFile ini(iniPath());
    // A hand-written count of 35 lies outside the range and is shown as 1 on the next FormShow.
    ini.write("NOTEPAD", "LINECOUNT", "35");
    ini.save();
    setup->FormShow();
    EXPECT_EQ(setup->fieldText("NOTEPAD.LINECOUNT"), "1");
}

// 150 fitted the Percent Actual picture, and the type change to Cabinet Count was accepted. OK
// rechecks the factor against the new ##.### picture, goes back to the Settings page, shows one
// message and neither posts nor writes.
TEST_F(SetupDialogTest, AFactorThatNoLongerFitsTheInstallationTypeStopsOk) {
    ASSERT_TRUE(setup->pSetField("DInstallType", "Percent Actual"));
    ASSERT_TRUE(setup->pSetField("DInstallFactor", "150"));
    ASSERT_TRUE(setup->pSetField("DInstallType", "Cabinet Count"));
    EXPECT_EQ(setup->fInstallFactorPicture(), "##.###");
    setup->setPage("Business");
    EXPECT_FALSE(setup->btnOkClick());
    EXPECT_EQ(setup->page(), "Settings");
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("Installation Factor:"), std::string::npos);
    EXPECT_NE(storedDealer().s("DInstallType"), "Cabinet Count");
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// Every refused password shows the note and then its message. The accepted one stays pending until
// OK posts it.
TEST_F(SetupDialogTest, TheCustomerPasswordTakesEightLettersAndDigits) {
    struct Case {
        const char* typed;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"abcd12345", "The Customer Password can only be 8 Characters!!!!"},
        {"abc1234", "The Customer Password is not 8 Characters!!!!"},
        {"abcdefgh", "Password is not both Alphabetic and Numeric!!!"},
        {"12345678", "Password is not both Alphabetic and Numeric!!!"},
        {"ab1cd2ef", nullptr},
    };
    // The note text is built from the shared constants with "\r\r" as the break.
    const std::string note = std::string(kMsgCustPassWordNote) + "\r\r" + kCustomerServicePhone;
    const std::string before = storedDealer().s("PassWord");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        port.clear();
        windows.password = c.typed;
        setup->btnChangePasswordClick(windows);
        if (c.message) {
            port.expectTexts({note, c.message});
            EXPECT_FALSE(setup->passwordChanged());
        } else {
            port.expectTexts({note});
            EXPECT_TRUE(setup->passwordChanged());
        }
    }
    // Checked through a separate engine, so the pending password is not seen.
    EXPECT_EQ(storedDealer().s("PassWord"), before) << "kept until OK";
    ASSERT_TRUE(setup->btnOkClick());
    EXPECT_EQ(storedDealer().s("PassWord"), "ab1cd2ef");
    // A cancelled password dialog changes nothing.
    port.clear();
    // Resetting the password makes the scripted dialog cancel.
    windows.password.reset();
    setup->btnChangePasswordClick(windows);
    EXPECT_FALSE(setup->passwordChanged());
}

TEST_F(SetupDialogTest, AnUnavailablePackageOnlyBeepsAndAChosenOneIsPostedOnOk) {
    // The test treats the entry whose value has bit 16 set as unavailable.
    setup->pSetPackageChoices({{"Cartoned", 1}, {"Assembled", 2 | (1 << 16)}, {"Crated", 3}});
    EXPECT_EQ(setup->packageHighlight(), -1);
    // Choosing the unavailable entry beeps and leaves nothing highlighted.
    setup->PackageChoose(1);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(setup->packageHighlight(), -1);
    setup->PackageChoose(2);
    EXPECT_EQ(setup->packageHighlight(), 2);
    ASSERT_TRUE(setup->btnOkClick());
    // Index 2 is "Crated", so OK posts its value 3.
    EXPECT_EQ(storedDealer().i("PkgDefault"), 3);
}

// Making the new address the default in the viewer fills the dialog's ShipName field. OK then
// posts that name together with the pending sales tax instead of restoring the old address.
TEST_F(SetupDialogTest, MakingAnAddressTheDefaultInTheViewerIsNotUndoneByOk) {
    ASSERT_TRUE(setup->pSetField("SalesTax", "5"));
    windows.viewer = [&](TShipToViewer& v) {
        v.AddNewClick();
        TShipToEditor editor(v.quote());
        editor.SetField("ShipName", "Back Lot");
        editor.OKClick();
        v.SetDefaultClick();
    };
    setup->ShippingAddressesClick(windows);
    EXPECT_EQ(setup->fieldText("ShipName"), "Back Lot");
    ASSERT_TRUE(setup->btnOkClick());
    EXPECT_EQ(storedDealer().s("ShipName"), "Back Lot");
    EXPECT_DOUBLE_EQ(storedDealer().d("SalesTax"), 5);
}

}  // namespace
}  // namespace lumenta::test
