// The ship-to addresses and the customer password as the Customer page opens them: the
// editor's checks before anything is stored, and the password note, entry and check.
#include "MainFormFixture.h"
#include "ui/ShipTo.h"

namespace lumenta::test {
namespace {

// Each case opens the ship-to viewer from the Customer page, adds a row and posts ShipName "Site"
// together with the field under test. The case then checks either the stored form or the one
// message shown. A refused case is cancelled, so the QuoteShipTo row count rises only on accepted
// cases.
TEST_F(MainFormTest, ShipToEditorChecksEveryFieldBeforeStoring) {
    started();
    struct Case {
        const char* field;
        std::string typed;
        std::string stored;  // empty message: stored like this
        std::string message;
    };
    // State is upper-cased. A phone typed as "937 555 0100" is stored masked. An unfilled mask "(
    // )    -    " is stored empty without a message, but "555-0100" lacks the area code and is
    // refused. ShipBeeper is reported under the label "Phone2". City takes 20 characters and
    // refuses 21.
    const std::vector<Case> cases = {
        {"ShipState", "oh", "OH", ""},
        {"ShipState", "Ohio", "", "State: " + std::string(kMsgStateTwoLetters)},
        {"ShipZip", "45402-1234", "45402-1234", ""},
        {"ShipZip", "4540", "", "Zip Code: " + std::string(kMsgZipDigits)},
        {"ShipPhone", "937 555 0100", "(937) 555-0100", ""},
        {"ShipCellular", "(937) 55 -    ", "", "Cellular: " + std::string(kMsgPhoneIncomplete)},
        {"ShipBeeper", "(   )    -    ", "", ""},
        {"ShipBeeper", "555-0100", "", "Phone2: " + std::string(kMsgPhoneIncomplete)},
        {"ShipCity", std::string(20, 'c'), std::string(20, 'c'), ""},
        {"ShipCity", std::string(21, 'c'), "", "City holds at most 20 characters; this text has 21."},
        {"ShipName", "M\xC3\xBCller & Sons", "M\xC3\xBCller & Sons", ""},
    };
    // The running count of accepted cases, compared with the table after every case.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <" + c.typed + ">");
        // Clearing the port makes port.texts() hold only this case's messages.
        port.clear();
        dialogs.viewerScript = [&](TShipToViewer& viewer) {
            viewer.AddNewClick();
            TShipToEditor editor(viewer.quote());
            ShipToEntries entries{{"ShipName", "Site"}, {c.field, c.typed}};
            // The test expects -1 when every entry is taken and 1 for each refused case here.
            const int refused = fPostShipToEntries(editor, port, entries);
            if (c.message.empty()) {
                EXPECT_EQ(refused, -1);
                EXPECT_EQ(viewer.CurrentRow().s(c.field), c.stored);
            } else {
                EXPECT_EQ(refused, 1);
                // Cancelling drops the new row, so a refused case leaves the table unchanged.
                editor.CancelClick();
            }
        };
        // The page shows the viewer, which runs viewerScript above.
        form->ShippingAddressesClick();
        if (c.message.empty()) {
            ++added;
            EXPECT_TRUE(port.texts().empty());
        } else {
            EXPECT_EQ(port.texts(), std::vector<std::string>{c.message});
        }
        EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), added)
            << "a refused one adds nothing";
    }
    // One viewer opening per case, refused or not.
    EXPECT_EQ(dialogs.viewerShown, static_cast<int>(cases.size()));
}

// Five passes through the password dialog. Each pass shows the note first, and a refused password
// adds its own message. Only the accepted password replaces the dealer's stored one, and Cancel
// keeps it.
TEST_F(MainFormTest, CustomerPasswordNoteEntryAndCheck) {
    started();
    const std::string note =
        "This password is the same password that you use for Corvane\r\rIf you do not know the password, "
        "please call "
        "Customer Service.\r\r1-800-555-0142";
    // Re-reads the dealer row on each call, so the check sees what was actually stored.
    auto stored = [&] { return store().dealerRow().s("PassWord"); };
    const std::string before = stored();
    struct Case {
        std::optional<std::string> typed;  // nothing: Cancel
        std::string message;               // empty: stored
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {"abcd123", "The Customer Password is not 8 Characters!!!!"},
        {"abcd12345", "The Customer Password can only be 8 Characters!!!!"},
        {"abcdefgh", "Password is not both Alphabetic and Numeric!!!"},
        {"abcd1234", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(Cancel)"));
        port.clear();
        // std::nullopt makes the scripted dialog answer Cancel.
        dialogs.passwordTyped = c.typed;
        form->ChangePasswordClick();
        std::vector<std::string> expected{note};
        if (!c.message.empty()) expected.push_back(c.message);
        EXPECT_EQ(port.texts(), expected);
        if (c.typed && c.message.empty())
            EXPECT_EQ(stored(), *c.typed);
        else
            EXPECT_EQ(stored(), before);
    }
    // Five is the number of cases, Cancel included.
    EXPECT_EQ(dialogs.passwordShown, 5);
}

}  // namespace
}  // namespace lumenta::test
