// Typed values on the customer page: what cannot be stored as typed is refused at the field
// with a message, never cut or blanked; a past install date is stored with a warning.
#include "MainFormFixture.h"

namespace lumenta::test {
namespace {

TEST_F(MainFormTest, TypedValuesThatCannotBeStoredAreRefusedWithAMessage) {
    started();
    addQuote("Input");
    // Made of UTF-8 bytes so that five copies give thirty characters in thirty-five bytes, which
    // the width check after the loop relies on.
    const std::string mueller = "M\xC3\xBCller";  // six characters, seven bytes
    struct Case {
        const char* field;
        std::string typed;
        std::string stored;  // what the page shows afterwards
        std::string message;
    };
    // The cases run in order on one quote, so a refused row expects the value left by the last
    // accepted row of the same field; the "Ohio" row, for example, expects the OH stored by the
    // "oh" row before it.
    const std::vector<Case> cases = {
        {"State", "oh", "OH", ""},
        {"State", "Ohio", "OH", "State: " + std::string(kMsgStateTwoLetters)},
        {"State", "O1", "OH", "State: " + std::string(kMsgStateTwoLetters)},
        {"State", "", "", ""},
        {"Zip", "45402", "45402", ""},
        {"Zip", "45402-1234", "45402-1234", ""},
        {"Zip", "4540A", "45402-1234", "Zip: " + std::string(kMsgZipDigits)},
        {"Zip", "454021234", "45402-1234", "Zip: " + std::string(kMsgZipDigits)},
        {"HomePhone", "(937) 555-0100", "(937) 555-0100", ""},
        {"HomePhone", "(937) 55 -    ", "(937) 555-0100", "Home Phone: " + std::string(kMsgPhoneIncomplete)},
        {"HomePhone", "(   )    -    ", "", ""},
        {"CellPhone", "937 555 0199", "(937) 555-0199", ""},
        {"CellPhone", "call me", "(937) 555-0199", "Cell Phone: " + std::string(kMsgPhoneIncomplete)},
        {"InstallDate", "04/01/2026", "04/01/2026", ""},
        {"InstallDate", "02/30/2026", "04/01/2026", "Install Date: " + std::string(kMsgDateInvalid)},
        {"InstallDate", "04/1 /    ", "04/01/2026", "Install Date: " + std::string(kMsgDateInvalid)},
        {"InstallDate", "  /  /    ", "", ""},
        {"LastName", std::string(30, 'L'), std::string(30, 'L'), ""},
        {"LastName", std::string(31, 'X'), std::string(30, 'L'),
         "Last Name holds at most 30 characters; this text has 31."},
        {"OriginalOrderNo", "123456-1234", "", "Orginal Order No holds at most 10 characters; this text has 11."},
        {"QuoteTitle", std::string(81, 'T'), "", "Quote Title holds at most 80 characters; this text has 81."},
    };
    // Each case clears the port first, so only the messages from that one entry are checked; the
    // setter is expected to return true exactly when no message is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <" + c.typed + ">");
        port.clear();
        EXPECT_EQ(form->pSetCustomerField(c.field, c.typed), c.message.empty());
        port.expectTexts(c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // Reading the field back after a refusal shows it keeps its earlier value rather than a
        // cut or blanked one.
        EXPECT_EQ(form->fCustomerField(c.field), c.stored);
    }
    // Widths count characters, not bytes.
    std::string thirty = mueller + mueller + mueller + mueller + mueller;
    // An empty problem text means the value fits: thirty characters pass even though they take
    // thirty-five bytes.
    EXPECT_EQ(fCustomerFieldProblem("LastName", thirty), "");
    std::string more = thirty + "s";
    // One more ASCII letter makes 31 characters, and the message counts 31, not the 36 bytes.
    EXPECT_EQ(fCustomerFieldProblem("LastName", more), "Last Name holds at most 30 characters; this text has 31.");
}

TEST_F(MainFormTest, APastInstallDateIsStoredWithAWarning) {
    started();
    addQuote("Late");
    port.clear();
    // A past date is accepted, so the setter returns true, and the notice is reported as a warning
    // rather than as a refusal.
    EXPECT_TRUE(form->pSetCustomerField("InstallDate", "03/13/2026"));  // the day before today
    EXPECT_EQ(port.texts(Shown::Warning), std::vector<std::string>{"Install Date: 03/13/2026 is in the past."});
    EXPECT_EQ(form->fCustomerField("InstallDate"), "03/13/2026");
    port.clear();
    // Resetting the field to today first means the next step starts from a date that raises no
    // warning.
    EXPECT_TRUE(form->pSetCustomerField("InstallDate", "03/14/2026"));  // today is fine
    // The calendar answer keeps the fixture's current month and day and changes only the year, so
    // the date chosen through InstallDateBtnClick lies in the past.
    DateTime past = uiNow();
    past.year = 2025;
    dialogs.calendarAnswer = past;
    form->InstallDateBtnClick();
    // A date chosen in the calendar gets the same past-date warning as typed text and is stored as
    // chosen.
    EXPECT_EQ(port.texts(Shown::Warning), std::vector<std::string>{"Install Date: 03/14/2025 is in the past."});
    EXPECT_EQ(form->fCustomerField("InstallDate"), "03/14/2025");
}

}  // namespace
}  // namespace lumenta::test
