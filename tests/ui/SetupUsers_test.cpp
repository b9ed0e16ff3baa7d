// The setup's users grid, "Login Required?", a user's client settings and how they narrow the
// catalog, and the help viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/HelpText.h"
#include "quote/QuoteFixture.h"
#include "ui/ClientSettings.h"
#include "ui/HelpViewer.h"
#include "ui/SetupDialog.h"

namespace lumenta::test {
namespace {

// Window hooks for these tests: each client-settings dialog's caption is recorded so a test can
// check what was opened, showing a ship-to viewer fails the test, and the customer password dialog
// is declined by returning false.
struct ClientWindows : SetupWindows {
    std::vector<std::string> captions;
    void showShipToViewer(TShipToViewer&) override { ADD_FAILURE() << "no ship-to viewer here"; }
    bool showCustPassWord(TCustPassWord&, UserPort&) override { return false; }
    void showClientSettings(TdlgClient& dialog) override { captions.push_back(dialog.Caption()); }
};

// Fixture with two users, AAA111 and BBB222. Both start with all three rights true and with a
// client column of their own, and AAA111 is the one logged on.
class SetupUsersTest : public QuoteStoreTest {
protected:
    std::unique_ptr<TSetupDialog> setup;

    // FormShow runs last, after the users, the workstation and the ID seed are in place, so the
    // dialog starts from that state.
    void SetUp() override {
        QuoteStoreTest::SetUp();
        for (const char* id : {"AAA111", "BBB222"}) {
            ASSERT_TRUE(
                q->fAddUser(id, std::string("USER") + id, "pass" + std::string(id), "WS1", true, true, true));
            // Each column is made with the defaults of this moment. A later test changes a default
            // afterwards and expects BBB222's value to stay false.
            q->pCreateClientField(id);
        }
        // The grid's current flag and the refusal to delete the logged-on user both compare
        // against this ID.
        session.GlobalDealerId = "AAA111";
        setup = std::make_unique<TSetupDialog>(*q, port, session, tmp.path());
        setup->workstation = {"ann", "desk7", ""};
        // A fixed seed makes the IDs that pAddUser generates repeatable from run to run.
        setup->setDealerIdSeed(42);
        setup->FormShow();
    }
    int userCount() { return q->fUserInfoTableRecordCount(); }
};

// Rows come back in the order the users were added, and only the row whose ID matches
// GlobalDealerId is marked current.
TEST_F(SetupUsersTest, TheGridShowsEveryUserAndMarksTheOneLoggedOn) {
    const auto rows = setup->fUserRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].salesmanId, "AAA111");
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[1].userName, "USERBBB222");
    EXPECT_FALSE(rows[1].current);
}

// pChangeUserStatus toggles one right for the selected user, so a second call restores it. The
// other user's value must not move. A field that is not one of the rights throws
// std::invalid_argument.
TEST_F(SetupUsersTest, EachRightFlipsForTheSelectedUserOnly) {
    ASSERT_TRUE(setup->pSelectUser("BBB222"));
    for (const char* right : {"SeeAllQuotes", "ShowReports", "UseClientSettings"}) {
        SCOPED_TRACE(right);
        setup->pChangeUserStatus(right);
        EXPECT_FALSE(q->fGetUserInfoBoolean("BBB222", right));
        EXPECT_TRUE(q->fGetUserInfoBoolean("AAA111", right));
        setup->pChangeUserStatus(right);
        EXPECT_TRUE(q->fGetUserInfoBoolean("BBB222", right));
    }
    EXPECT_THROW(setup->pChangeUserStatus("Password"), std::invalid_argument);
}

// Each case types one answer into the prompt. taken says whether the store should change. Names of
// 3 and 21 characters are refused and 5 is accepted. Passwords of 5 and 11 characters are refused
// and 7 is accepted.
TEST_F(SetupUsersTest, NameAndPasswordKeepToTheirSizes) {
    ASSERT_TRUE(setup->pSelectUser("BBB222"));
    struct Case {
        const char* field;
        const char* typed;
        bool taken;
    };
    const std::string tooLong(21, 'x');
    const Case cases[] = {
        {"UserName", "Bob", false},
        {"UserName", "Bobby", true},
        {"UserName", tooLong.c_str(), false},
        {"UserName", "J\xc3\xbcrg", true},  // four characters in five bytes
        {"Password", "abc12", false},
        {"Password", "abcdefghijk", false},
        {"Password", "secret9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        port.clear();
        port.answerInput(std::string(c.typed));
        // The name is read before the change so a password case can log in under whatever name the
        // earlier accepted name cases left.
        const std::string nameBefore = q->FindUser("BBB222") ? q->fGetUserStringInfo("UserName") : "";
        setup->pChangeUserNameOrPassword(c.field);
        const bool isName = std::string(c.field) == "UserName";
        // The first thing shown is always the input prompt, and its caption and text are chosen by
        // the field being changed.
        ASSERT_EQ(port.shown().front().caption, isName ? kUserNameCaption : kUserPasswordCaption);
        EXPECT_EQ(port.shown().front().text, isName ? kUserNamePrompt : kUserPasswordPrompt);
        // An accepted value shows only the prompt. A refused one adds the size message as a second
        // text and leaves the stored value alone.
        if (c.taken) {
            EXPECT_EQ(port.texts().size(), 1u);
            if (isName) {
                ASSERT_TRUE(q->FindUser("BBB222"));
                EXPECT_EQ(q->fGetUserStringInfo("UserName"), c.typed);
            } else {
                EXPECT_TRUE(q->fGetAGoodUser(nameBefore, c.typed));
            }
        } else {
            ASSERT_EQ(port.texts().size(), 2u);
            EXPECT_EQ(port.texts()[1],
                      "You input is either too short or too long.\rPlease try again and note the size "
                      "requirements.");
        }
    }
    // By now the name is the last accepted one and the password is "secret9", so the setup
    // password no longer logs in.
    EXPECT_FALSE(q->fGetAGoodUser("J\xc3\xbcrg", "passBBB222")) << "the old password is gone";
}

// The new ID has six characters and no '0'. Its name is the workstation user in capitals, its
// machine name comes from the workstation, and its password is the ID. It gets a client column and
// becomes the selection, while GlobalDealerId keeps pointing at AAA111.
TEST_F(SetupUsersTest, AddedUserGetsANewIdAndAColumnWhileTheWorkstationKeepsItsOwn) {
    const std::string id = setup->pAddUser();
    EXPECT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find('0'), std::string::npos);
    EXPECT_EQ(userCount(), 3);
    ASSERT_TRUE(q->FindUser(id));
    EXPECT_EQ(q->fGetUserStringInfo("UserName"), "ANN");
    EXPECT_EQ(q->fGetUserStringInfo("MachineName"), "desk7");
    EXPECT_TRUE(q->fGetAGoodUser("ann", id)) << "a new user's password is its ID";
    EXPECT_TRUE(q->fHasClientField(id));
    EXPECT_EQ(session.GlobalDealerId, "AAA111");
    EXPECT_EQ(setup->selectedUser(), id);
    // A second call must not hand out the same ID again.
    EXPECT_NE(setup->pAddUser(), id);
}

// Deletion is checked in this order: the logged-on user is refused, a No answer keeps the user,
// and a Yes answer removes both the user and the user's column.
TEST_F(SetupUsersTest, DeletingRefusesTheLastUserAndTheOneLoggedOnAndAsksFirst) {
    // The user logged on, even with others there.
    ASSERT_TRUE(setup->pSelectUser("AAA111"));
    EXPECT_FALSE(setup->pDeleteUser());
    port.expectTexts({"The Salesman cannot be deleted."});
    // No: nothing happens.
    port.clear();
    ASSERT_TRUE(setup->pSelectUser("BBB222"));
    port.answerNo();
    EXPECT_FALSE(setup->pDeleteUser());
    EXPECT_EQ(userCount(), 2);
    // Yes: the user and the user's column go.
    port.clear();
    port.answerYes();
    EXPECT_TRUE(setup->pDeleteUser());
    port.expectTexts({"Are you sure you want to delete?"});
    EXPECT_FALSE(q->FindUser("BBB222"));
    EXPECT_FALSE(q->fHasClientField("BBB222"));
    // The last user stays, whoever is logged on.
    port.clear();
    // An ID that matches no user means the final refusal can only come from the one-user rule, not
    // from the logged-on rule.
    session.GlobalDealerId = "ZZZ999";
    ASSERT_TRUE(setup->pSelectUser("AAA111"));
    EXPECT_FALSE(setup->pDeleteUser());
    port.expectTexts({"Delete Action Canceled\rYou must always have at least one user"});
    EXPECT_EQ(userCount(), 1);
}

// Every double-click asks the same question first, and only a Yes toggles the stored
// "True"/"False" value. The label shows "YES" or "NO" to match.
TEST_F(SetupUsersTest, LoginRequiredFlipsOnlyWhenTheAnswerIsYes) {
    const std::string question =
        "Do you really want to the change the logon status?\r Click Yes, otherwise click No to cancel.";
    q->pUpdateVersionInfo("LogonRequired", "False");
    EXPECT_EQ(setup->fLogonRequiredText(), "NO");
    port.answerNo();
    setup->lblLogonRequiredDblClick();
    EXPECT_EQ(q->fGetVersionInfo("LogonRequired"), "False");
    // Two Yes answers are queued, one for each of the next two double-clicks, so the value goes to
    // True and then back to False.
    port.answerYes().answerYes();
    setup->lblLogonRequiredDblClick();
    EXPECT_EQ(q->fGetVersionInfo("LogonRequired"), "True");
    EXPECT_EQ(setup->fLogonRequiredText(), "YES");
    setup->lblLogonRequiredDblClick();
    EXPECT_EQ(q->fGetVersionInfo("LogonRequired"), "False");
    port.expectTexts({question, question, question});
}

// The viewers return name/value pairs. The dealer password is shown as eight asterisks, and no
// other dealer field may contain it either.
TEST_F(SetupUsersTest, TheTableViewersShowVersionEntriesAndTheDealerButNotThePassword) {
    q->pUpdateVersionInfo("LogonRequired", "True");
    q->pSetCustNoPassword("ab1cd2ef");
    // "(missing)" makes an absent row fail the comparison instead of passing silently.
    auto find = [](const std::vector<std::pair<std::string, std::string>>& rows, const std::string& name) {
        for (const auto& [n, v] : rows)
            if (n == name) return v;
        return std::string("(missing)");
    };
    EXPECT_EQ(find(setup->fVersionInfoRows(), "LogonRequired"), "True");
    const auto dealer = setup->fDealerTableRows();
    EXPECT_EQ(find(dealer, "PassWord"), "********");
    EXPECT_EQ(find(dealer, "CompanyName"), q->dealerRow().s("CompanyName"));
    for (const auto& [n, v] : dealer)
        EXPECT_EQ(v.find("ab1cd2ef"), std::string::npos) << n;
}

// The caption carries the user's name and then the ID in brackets. A double-click writes the
// user's value to the store at once, and only for that user.
TEST_F(SetupUsersTest, ClientSettingsShowDefaultAndUserValueAndADoubleClickWritesAtOnce) {
    ClientWindows windows;
    ASSERT_TRUE(setup->pSelectUser("BBB222"));
    setup->ViewCurrentUsersClientSettings1Click(windows);
    ASSERT_EQ(windows.captions.size(), 1u);
    EXPECT_EQ(windows.captions[0],
              "Specific User Client Settings for User/Client  -  USERBBB222  ( BBB222 )");

    // Maple's default is changed straight in the table after BBB222's column already exists. The
    // dialog should then show the new default beside the old user value.
    engine->exec("UPDATE ClientSettings SET CDefault = 1 WHERE OptionName = 'Maple'");
    TdlgClient dialog(*q, "BBB222");
    dialog.FormShow();
    ASSERT_FALSE(dialog.rows().empty());
    // Both indexes start at size() to mean "not found", and the two ASSERT_LT checks catch either
    // option missing.
    std::size_t maple = dialog.rows().size(), hickory = maple;
    for (std::size_t i = 0; i < dialog.rows().size(); ++i) {
        if (dialog.rows()[i].option == "Maple") maple = i;
        if (dialog.rows()[i].option == "Hickory") hickory = i;
    }
    ASSERT_LT(maple, dialog.rows().size());
    ASSERT_LT(hickory, dialog.rows().size());
    EXPECT_TRUE(dialog.rows()[maple].defaultValue);
    EXPECT_FALSE(dialog.rows()[maple].userValue) << "the column was made before the default changed";
    dialog.UserLabelDblClick(hickory);
    EXPECT_TRUE(dialog.rows()[hickory].userValue);
    EXPECT_TRUE(q->fGetClientData("Hickory", "BBB222"));
    EXPECT_FALSE(q->fGetClientData("Hickory", "AAA111"));
    dialog.UserLabelDblClick(hickory);
    EXPECT_FALSE(q->fGetClientData("Hickory", "BBB222"));
    // fYesNo returns "YES" in capitals for true and "no" in lower case for false.
    EXPECT_EQ(TdlgClient::fYesNo(true), "YES");
    EXPECT_EQ(TdlgClient::fYesNo(false), "no");

    // A user without a column of their own gets one with the defaults.
    ASSERT_TRUE(q->fAddUser("CCC333", "Carla", "secret1", "WS", true, true, true));
    // CCC333 was never given a column, so FormShow creates one from the current defaults, which
    // now include Maple.
    TdlgClient fresh(*q, "CCC333");
    fresh.FormShow();
    EXPECT_TRUE(q->fGetClientData("Maple", "CCC333"));
}

// Each client option maps to a list of withheld choices, each a kind, a code and an abbreviation.
// The comparison is between vectors, so order counts. Walnut withholds nothing. Room choices carry
// the room code, such as DRA for the four dovetail choices.
TEST(ClientOptions, EachOptionWithholdsItsChoices) {
    using K = ClientOptionEffect::Kind;
    struct Case {
        const char* option;
        std::vector<std::tuple<K, std::string, std::string>> effects;
    };
    const Case cases[] = {
        {"Value", {{K::BoxSet, "", "VAL"}}},
        {"FA_Plywood", {{K::FramelessBox, "", "FBY"}}},
        {"TessoraCustom", {{K::Catalog, "", "HEC"}}},
        {"FA_Metals", {{K::Catalog, "", "EMT"}}},
        {"Hickory", {{K::Species, "", "H"}, {K::StylesOfSpecies, "", "HKY"}}},
        {"Alder", {{K::Species, "", "R"}, {K::StylesOfSpecies, "", "ALD"}}},
        {"Rustics",
         {{K::Species, "", "Y"}, {K::Species, "", "E"}, {K::Species, "", "K"}, {K::Species, "", "I"}}},
        {"DovetailBLUM",
         {{K::RoomChoice, "DRA", "DFE"},
          {K::RoomChoice, "DRA", "DFS"},
          {K::RoomChoice, "DRA", "DFD"},
          {K::RoomChoice, "DRA", "DE"}}},
        {"DoorFingerGrip", {{K::RoomChoice, "HAN", "FGU"}}},
        {"SoftCloseHinges", {{K::RoomChoice, "HIN", "HSC"}, {K::RoomChoice, "HIN", "FSC"}}},
        {"Walnut", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<std::tuple<K, std::string, std::string>> got;
        for (const auto& e : fClientOptionEffects(c.option))
            got.emplace_back(e.kind, e.code, e.abbrev);
        EXPECT_EQ(got, c.effects);
    }
}

// Setting Hickory for BBB222 removes the Hickory species and every style in its species column.
// Running the setup again with the option cleared restores the lists exactly.
TEST_F(SetupUsersTest, AUserWhoseHickoryIsSetSeesNeitherTheSpeciesNorItsStyles) {
    auto cat = buildAndOpenCatalog(*engine, port, demoCatalogSource(), tmp.mkdir("catalog"), "AB");
    ASSERT_TRUE(cat);
    // CreateLists runs on every call so the names reflect the latest pGoSetUpCustomerSpecifics
    // run.
    auto names = [&](const char* code) {
        std::vector<std::string> out;
        cat->CreateLists();
        for (const auto& e : cat->ParmsList(cat->GetParmNo(code)))
            out.push_back(e.name);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    // How many listed styles belong to the hickory species column.
    auto hickoryStyles = [&] {
        int n = 0;
        cat->CreateLists();
        for (const auto& e : cat->ParmsList(cat->GetParmNo("STY")))
            if (cat->FindStyle(e.choiceNo()) && cat->fGetCabStyleSpecieColumn() == "HKY") ++n;
        return n;
    };
    const auto stylesBefore = names("STY");
    ASSERT_TRUE(has(names("SPC"), "Hickory"));
    ASSERT_GT(hickoryStyles(), 0);
    q->pWriteToMasterClient("Hickory", "CBBB222", true);

    // With AAA111 the enabled type becomes "Client", but BBB222's Hickory setting must not narrow
    // AAA111's lists.
    pGoSetUpCustomerSpecifics(*cat, *q, "AAA111");
    EXPECT_EQ(cat->fGetGlobalEnabledType(), "Client");
    EXPECT_TRUE(has(names("SPC"), "Hickory")) << "another user's options do not count";

    pGoSetUpCustomerSpecifics(*cat, *q, "BBB222");
    const auto species = names("SPC");
    EXPECT_FALSE(has(species, "Hickory"));
    EXPECT_TRUE(has(species, "Rustic Hickory")) << "only Rustics withholds I";
    EXPECT_TRUE(has(species, "Maple"));
    EXPECT_EQ(hickoryStyles(), 0);
    EXPECT_LT(names("STY").size(), stylesBefore.size());

    // Turned off again, the next run gives everything back.
    q->pWriteToMasterClient("Hickory", "CBBB222", false);
    pGoSetUpCustomerSpecifics(*cat, *q, "BBB222");
    EXPECT_TRUE(has(names("SPC"), "Hickory"));
    EXPECT_EQ(names("STY"), stylesBefore);
}

// Without README.TXT in the folder, FormShow returns false and shows one error that names the
// file.
TEST(HelpViewer, JumpsFromTheTopicListAndSaysWhenTheFileIsMissing) {
    TempDir tmp;
    ScriptedUserPort port;
    TdlgHelp missing(tmp.path());
    EXPECT_FALSE(missing.FormShow(port));
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    EXPECT_NE(port.texts()[0].find("README.TXT"), std::string::npos);

    {
        // Binary mode writes helpText() exactly as it is.
        std::ofstream out(tmp / "README.TXT", std::ios::binary);
        out << helpText();
    }
    TdlgHelp help(tmp.path());
    ASSERT_TRUE(help.FormShow(port, 0));
    EXPECT_EQ(TdlgHelp::Caption("Lumenta"), "Help Topics: Lumenta Help");
    EXPECT_EQ(help.topLine(), 0);
    const std::pair<int, int> jumps[] = {{37, 76}, {44, 138}, {56, 254}, {68, 417}, {74, 445}};
    for (const auto& [from, to] : jumps) {
        help.LineClick(from);
        EXPECT_EQ(help.topLine(), to) << from;
        help.TopicsClick();
        EXPECT_EQ(help.topLine(), 35);
    }
    // A click on a line that is not a topic leaves the view where it was.
    help.LineClick(38);  // not a topic
    EXPECT_EQ(help.topLine(), 35);
    // There is one printed line for each text line, each indented by eight spaces.
    const auto printed = help.fPrintLines();
    ASSERT_EQ(printed.size(), help.lines().size());
    EXPECT_EQ(printed[35], "        " + help.lines()[35]);
    // A start line past the end is clamped to the last line.
    ASSERT_TRUE(help.FormShow(port, 100000));
    EXPECT_EQ(help.topLine(), static_cast<int>(help.lines().size()) - 1);
}

}  // namespace
}  // namespace lumenta::test
