// Users and logon checks, workstation identity, and record locks between two workstations.
#include <fstream>

#include "quote/QuoteFixture.h"
#include "quote/Workstation.h"

namespace lumenta::test {
namespace {

using QuoteUsers = QuoteStoreTest;

// fAddUser refuses an existing SalesmanId. The stored password holds neither the plain nor the
// upper-cased text. Logon ignores case in both name and password, rejects a quoted OR string, and
// the password is never handed back by fGetUserStringInfo or userRows.
TEST_F(QuoteUsers, PasswordsAreStoredHashedAndMatchIgnoringCase) {
    ASSERT_TRUE(q->fAddUser("AAA111", "Alice", "Secret1", "PC1", true, false, false));
    EXPECT_FALSE(q->fAddUser("AAA111", "Other", "x", "PC1", true, true, true));
    std::string stored = engine->scalar("SELECT Password FROM UserInfo WHERE SalesmanId = 'AAA111'").toString();
    EXPECT_EQ(stored.find("Secret1"), std::string::npos);
    EXPECT_EQ(stored.find("SECRET1"), std::string::npos);
    EXPECT_TRUE(q->fGetAGoodUser("ALICE", "SECRET1"));
    // A successful logon makes the matched user's SalesmanId the dealer id.
    EXPECT_EQ(q->fGetDealerId(), "AAA111");
    EXPECT_TRUE(q->fGetAGoodUser("alice", "secret1"));
    EXPECT_FALSE(q->fGetAGoodUser("alice", "wrong"));
    EXPECT_FALSE(q->fGetAGoodUser("alice' OR '1'='1", "x' OR '1'='1"));
    ASSERT_TRUE(q->FindUser("AAA111"));
    EXPECT_EQ(q->fGetUserStringInfo("Password"), "");
    EXPECT_EQ(q->fGetUserStringInfo("UserName"), "Alice");
    for (const auto& r : q->userRows()) EXPECT_FALSE(r.has("Password"));
}

// Two users whose name and password match when case is ignored make logon fail, so exactly one
// match is required.
TEST_F(QuoteUsers, LogonNeedsExactlyOneMatchingUser) {
    q->fAddUser("AAA111", "Sam", "samepass", "PC1", true, true, true);
    q->fAddUser("BBB222", "SAM", "SamePass", "PC2", true, true, true);
    q->fAddUser("CCC333", "Kim", "kimpass", "PC3", true, true, true);
    EXPECT_FALSE(q->fGetAGoodUser("SAM", "SAMEPASS"));  // two users match
    EXPECT_TRUE(q->fGetAGoodUser("KIM", "KIMPASS"));
    struct Case { const char* text; int what; bool found; };
    // With what = 1 the text is matched against names and with 2 against passwords. With 3, "kim"
    // is not found.
    for (const Case& c : {Case{"kim", 1, true}, Case{"KIMPASS", 2, true}, Case{"nobody", 1, false},
                          Case{"nopass", 2, false}, Case{"kim", 3, false}})
        EXPECT_EQ(q->fGetAPartialGoodUser(c.text, c.what), c.found) << c.text << c.what;
}

// An unknown ID adds a user whose password is the ID itself, matched ignoring case, with all three
// rights on. A second call with the same ID changes nothing, not even the machine name.
TEST_F(QuoteUsers, NewWorkstationUserUsesItsIdAsPassword) {
    q->pSetDealerID("XYZ789", "BOB", "BOBS-PC");
    q->pSetDealerID("XYZ789", "OTHER", "OTHER-PC");  // known ID: nothing changes
    EXPECT_EQ(q->fUserInfoTableRecordCount(), 1);
    EXPECT_TRUE(q->fGetAGoodUser("bob", "xyz789"));
    ASSERT_TRUE(q->FindUser("XYZ789"));
    EXPECT_EQ(q->fGetUserStringInfo("MachineName"), "BOBS-PC");
    for (const char* f : {"SeeAllQuotes", "ShowReports", "UseClientSettings"}) EXPECT_TRUE(q->fGetUserBooleanStatus(f));
    q->pToggleUserInfoBoolean("ShowReports", false);
    EXPECT_FALSE(q->fGetUserInfoBoolean("XYZ789", "ShowReports"));
    q->pToggleUserInfoString("Password", "newpass1");
    EXPECT_TRUE(q->fGetAGoodUser("BOB", "NEWPASS1"));
    q->pDeleteUserInfo();
    EXPECT_EQ(q->fUserInfoTableRecordCount(), 0);
}

// For a user not in the table, SeeAllQuotes defaults to true and the other rights to false.
TEST_F(QuoteUsers, UnknownUserSeesAllQuotesWithoutOtherRights) {
    EXPECT_TRUE(q->fGetUserInfoBoolean("NOBODY", "SeeAllQuotes"));
    EXPECT_FALSE(q->fGetUserInfoBoolean("NOBODY", "ShowReports"));
    EXPECT_FALSE(q->fGetUserInfoBoolean("NOBODY", "UseClientSettings"));
}

// Input is trimmed of its newline, upper-cased and joined with dashes. All-zero, short or non-hex
// input gives an empty string.
TEST(QuoteWorkstation, MacAddressFormatting) {
    const std::pair<const char*, const char*> cases[] = {{"00:1a:2b:3c:4d:5e\n", "00-1A-2B-3C-4D-5E"},
                                                         {"00:00:00:00:00:00", ""},
                                                         {"00:1a:2b", ""},
                                                         {"zz:1a:2b:3c:4d:5e", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(formatMacAddress(in), out) << in;
}

// The all-zero loopback address is rejected. eth0 is chosen even though it was written after eth1,
// so the pick does not follow write order.
TEST(QuoteWorkstation, FirstNonLoopbackInterfaceElseComputerAndUser) {
    TempDir net;
    net.write("lo/address", "00:00:00:00:00:00\n");
    net.write("eth1/address", "aa:bb:cc:dd:ee:02\n");
    net.write("eth0/address", "aa:bb:cc:dd:ee:01\n");
    WorkstationInfo w = readWorkstationInfo(net.path());
    EXPECT_EQ(w.macAddress, "AA-BB-CC-DD-EE-01");
    EXPECT_EQ(workstationIdentity(w), "AA-BB-CC-DD-EE-01");
    TempDir empty;
    WorkstationInfo none = readWorkstationInfo(empty.path());
    EXPECT_EQ(none.macAddress, "");
    // Without a usable interface, the identity falls back to computer name plus user name.
    EXPECT_EQ(workstationIdentity(none), none.computerName + none.userName);
    // Two 40-character names give an identity cut to 50 characters.
    EXPECT_EQ(workstationIdentity({std::string(40, 'u'), std::string(40, 'c'), ""}).size(), 50u);
}

// Two workstations, A and B, on one shared store.
class QuoteLocks : public QuoteStoreTest {
protected:
    // B is a second engine and TQuote on the same store. The long busy timeout makes B wait for
    // A's writes instead of failing.
    std::unique_ptr<TableEngine> engineB;
    std::unique_ptr<TQuote> b;
    // A has the shape of a MAC identity and B that of the computer-plus-user fallback.
    const std::string A = "AA-AA-AA-AA-AA-01", B = "PC-BOBbob";
    int quoteNo = 0;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        // A second quote exists so the bulk check has a quote besides the locked one. quoteNo
        // keeps the first.
        quoteNo = makeQuote();
        makeQuote();
        engineB = std::make_unique<TableEngine>("zelk");
        engineB->setBusyTimeout(20000);
        b = openStore(*engineB);
        ASSERT_TRUE(q->FindQuote(quoteNo));
        ASSERT_TRUE(b->FindQuote(quoteNo));
    }
};

// fIsRecordLocked returns false and takes the quote when it is free or already held by the caller.
// For another holder it returns true and takes nothing. After A clears its lock, B takes the quote
// and A is refused.
TEST_F(QuoteLocks, HeldQuoteIsRefusedUntilReleased) {
    EXPECT_FALSE(q->fIsRecordLocked(A));  // free: A takes it
    EXPECT_TRUE(b->fIsRecordLocked(B));   // B is refused and takes nothing
    EXPECT_TRUE(b->fIsRecordLockedMenu(B));
    EXPECT_FALSE(q->fIsRecordLockedMenu(A));
    EXPECT_FALSE(q->fIsRecordLocked(A));  // A again: still its own
    EXPECT_EQ(q->headerRow().s("CurrentEditor"), A);

    q->pClearRecordLock(A);  // A goes back to its quote list
    EXPECT_FALSE(b->fIsRecordLocked(B));
    EXPECT_EQ(b->headerRow().s("CurrentEditor"), B);
    EXPECT_TRUE(q->fIsRecordLocked(A));
}

// A CurrentEditor with Editing off is not treated as a lock. B is let through but does not take
// over the mark, while the menu check reports the quote as held from CurrentEditor alone.
TEST_F(QuoteLocks, MarkWithoutEditingIsNeitherTakenNorReported) {
    engine->exec("UPDATE QuoteHeaders SET CurrentEditor = ?, Editing = 0 WHERE QuoteNo = ?", {A, quoteNo});
    EXPECT_FALSE(b->fIsRecordLocked(B));
    EXPECT_EQ(b->headerRow().s("CurrentEditor"), A);
    EXPECT_FALSE(b->headerRow().b("Editing"));
    EXPECT_TRUE(b->fIsRecordLockedMenu(B));  // the menu test ignores Editing
    EXPECT_FALSE(q->fIsRecordLocked(A));     // A re-marks its own quote as being edited
    EXPECT_TRUE(q->headerRow().b("Editing"));
}

// The bulk check refuses while another workstation holds any quote, but ignores the caller's own
// holds. pClearHeadersTableOfEditingLocks clears every workstation's locks, not just the caller's.
TEST_F(QuoteLocks, BulkCheckRefusesWhileAnotherWorkstationHoldsAnyQuote) {
    EXPECT_FALSE(b->fIsRecordLockedMenuBUOps(B));
    q->fIsRecordLocked(A);
    EXPECT_TRUE(b->fIsRecordLockedMenuBUOps(B));
    EXPECT_FALSE(q->fIsRecordLockedMenuBUOps(A));  // only its own quotes: A may go on
    b->pClearHeadersTableOfEditingLocks();          // Restore Record Lock, while A still runs
    EXPECT_FALSE(b->fIsRecordLockedMenuBUOps(B));
    EXPECT_TRUE(q->lockRows().empty());
}

// An empty identity is never refused and still sets Editing. Clearing with the empty identity
// turns Editing off again.
TEST_F(QuoteLocks, WithoutNetworkTheEmptyIdentityNeverLocks) {
    EXPECT_FALSE(q->fIsRecordLocked(""));
    EXPECT_TRUE(q->headerRow().b("Editing"));
    EXPECT_FALSE(b->fIsRecordLocked(""));
    EXPECT_FALSE(b->fIsRecordLockedMenu(""));
    EXPECT_FALSE(b->fIsRecordLockedMenuBUOps(""));
    b->pClearRecordLock("");
    EXPECT_FALSE(b->headerRow().b("Editing"));
}

}  // namespace
}  // namespace lumenta::test
