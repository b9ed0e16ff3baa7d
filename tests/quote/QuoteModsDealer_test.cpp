// Modifications, add-ons, dealer record, ship-to addresses, version entries, client settings.
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using QuoteMods = QuoteStoreTest;
using QuoteDealer = QuoteStoreTest;

TEST(QuoteModIsCustom, CodesThatBeginWithCAreNeverCustom) {
    // Codes beginning with "C" are never custom, and neither are "FINEND" and the empty code;
    // every other code here is.
    const std::pair<const char*, bool> cases[] = {{"CUSTM", false}, {"XREDW", true}, {"REDH", true},
                                                  {"ACUSTM", true}, {"CREDW", false}, {"FUNCE2", true},
                                                  {"ENDRS", true},  {"MTLD", true},   {"FINEND", false}, {"", false}};
    for (const auto& [code, custom] : cases) EXPECT_EQ(TQuote::fModIsCustom(code), custom) << code;
}

TEST_F(QuoteMods, ModsAreNumberedAndCountedOnTheirPart) {
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    // Each mod is appended to the current part, which keeps its ModCount equal to the number of
    // its mods.
    q->pAppendModRecord({{"ModCode", "A"}, {"ModNo", 11}});
    q->pAppendModRecord({{"ModCode", "B"}, {"ModNo", 12}});
    q->pAppendModRecord({{"ModCode", "C"}, {"ModNo", 13}});
    EXPECT_EQ(q->NoMods(), 3);
    EXPECT_EQ(q->partRow().i("ModCount"), 3);
    // SearchForMod finds a mod by its ModNo.
    ASSERT_TRUE(q->SearchForMod(12));
    EXPECT_EQ(q->fGetModsStringValue("ModCode"), "B");
    q->pDeleteCurrMod();
    // After B is deleted the part lists A and C.
    EXPECT_EQ(picture(q->fGetQuoteNo())[0], "1 1 K: 1.K1[A,C]");
    EXPECT_EQ(q->partRow().i("ModCount"), 2);
    EXPECT_TRUE(q->SearchforModCode("C"));
    // Code search is case-sensitive.
    EXPECT_FALSE(q->SearchforModCode("c"));
    EXPECT_TRUE(q->FindQuoteMod(13));
    // FindQuoteMod also finds by ModNo; C's ModId is now 2, so ids close up after a delete.
    EXPECT_EQ(q->modRow().i("ModId"), 2);
    q->pSetModNotAvailable(true);
    EXPECT_TRUE(q->modRow().b("MNA"));
    // A search that finds its mod shows nothing; a missing mod shows an error.
    EXPECT_TRUE(port.texts().empty());
    EXPECT_FALSE(q->FindQuoteMod(99));
    EXPECT_EQ(port.texts(Shown::Error), std::vector<std::string>{"Modification No 99 not found"});
}

TEST_F(QuoteMods, AddOnIdsFollowTheWholeQuoteWhateverTheFilter) {
    makeQuote({"A", "B"});
    addAddOn(0, "Job");
    q->FindRoom(2);
    // With false the filter shows only the current room's add-ons, and room 2 has none yet.
    q->pFilterAddonsTable(false);
    EXPECT_EQ(q->NoAddOns(), 0);
    addAddOn(2, "Room B");
    // The new add-on gets id 2 because the hidden job add-on already holds 1.
    EXPECT_EQ(q->addOnRow().i("AddOnId"), 2);
    EXPECT_EQ(q->NoAddOns(), 1);
    // With true the filter shows only the job add-on, which has room 0.
    q->pFilterAddonsTable(true);
    EXPECT_EQ(q->NoAddOns(), 1);
    EXPECT_EQ(q->addOnRow().s("AddOnName"), "Job");
    q->pClearAddOnsFilter();
    EXPECT_EQ(q->NoAddOns(), 2);  // every room's add-ons of the quote
}

TEST_F(QuoteMods, SavingAnAddOnNeedsPriceNameAndRoom) {
    makeQuote();
    struct Case { double price; const char* name; int room; bool saved; };
    // Each refused case fails one rule: a zero price, an empty name or room -1.
    const Case cases[] = {{0, "Paint", 0, false}, {5, "", 0, false}, {5, "Paint", -1, false}, {5, "Paint", 1, true}};
    for (const auto& c : cases) {
        q->pAppendNewAddOnRecord();
        q->pSetAddOnField("AddOnPrice", c.price);
        q->pSetAddOnField("AddOnName", c.name);
        q->pSetAddOnsRoomId(c.room);
        EXPECT_EQ(q->fSaveAddOn(), c.saved) << c.price << c.name << c.room;
        // A refused add-on is cancelled so it does not linger into the next case.
        if (!c.saved) q->pCancelAddOn();
    }
    EXPECT_EQ(q->NoAddOns(), 1);
    // The saved add-on defaults to WithTax.
    EXPECT_TRUE(q->addOnRow().b("WithTax"));
    EXPECT_TRUE(q->fAddOnsComplete());
    // A zero price written by plain SQL is caught by fAddOnsComplete.
    engine->exec("UPDATE QuoteAddOns SET AddOnPrice = 0 WHERE QuoteNo = ?", {q->fGetQuoteNo()});
    EXPECT_FALSE(q->fAddOnsComplete());
    q->pQuoteDeleteCurrAddOn();
    EXPECT_EQ(q->NoAddOns(), 0);
}

TEST_F(QuoteDealer, ShipToNumbersDefaultsAndDealerCopy) {
    // The fixture starts with no ship-to addresses.
    EXPECT_TRUE(q->fIsTableEmpty());
    for (const char* name : {"North", "South", "East"}) {
        q->pAddNewAddressToShipToTable();
        q->pSetShipToField("ShipName", name);
        q->pSetShipToField("ShipCity", std::string(name) + "ville");
        q->pInvokeMethod("tShipTo", "post");
    }
    // RecNo is one past the highest number in the table.
    EXPECT_EQ(q->shipToRow().i("RecNo"), 3);
    q->pInvokeMethod("tShipTo", "delete");
    EXPECT_FALSE(q->FindShipTo(3));
    q->pAddNewAddressToShipToTable();
    q->pSetShipToField("ShipName", "West");
    q->pInvokeMethod("tShipTo", "post");
    // After number 3 was deleted, the highest left is 2, so number 3 is handed out again.
    EXPECT_EQ(q->shipToRow().i("RecNo"), 3);  // highest number reused after deleting it

    ASSERT_TRUE(q->FindShipTo(2));
    q->pSetCurrentAddressAsDefault();
    ASSERT_TRUE(q->FindShipTo(3));
    q->pSetCurrentAddressAsDefault();
    // Setting a new default clears the old one, so only one default remains.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo WHERE \"Default\" = 1").toInt(), 1);
    EXPECT_EQ(q->shipToRow().s("ShipName"), "West");  // the default comes first
    // The default's ship fields are copied to the dealer record; West never got a city, so the
    // dealer's city is empty.
    EXPECT_EQ(q->dealerRow().s("ShipName"), "West");
    EXPECT_EQ(q->dealerRow().s("ShipCity"), "");

    makeQuote();
    // ShipInfoToQuote copies the ship-to data into the new quote's header.
    q->ShipInfoToQuote();
    EXPECT_EQ(q->fGetHeaderField("ShipName").toString(), "West");
}

TEST_F(QuoteDealer, VersionEntriesInsertReplaceAndCut) {
    EXPECT_EQ(q->fGetVersionInfo("VersionData"), "AB");
    EXPECT_EQ(q->fGetVersionInfo("NetWork"), "False");
    // A missing entry reads as empty text.
    EXPECT_EQ(q->fGetVersionInfo("NoSuchEntry"), "");
    q->pUpdateVersionInfo("NewEntry", "first");
    // The second update replaces the first value instead of adding a row; the count below shows
    // one row.
    q->pUpdateVersionInfo("NewEntry", "a value longer than fifteen");
    // The first 15 characters are "a value longer " and the trailing blank is dropped.
    EXPECT_EQ(q->fGetVersionInfo("NewEntry"), "a value longer");  // cut to 15, trailing blank dropped
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM VersionInfo WHERE VersionCategory = 'NewEntry'").toInt(), 1);
}

TEST_F(QuoteDealer, ClientColumnsStartFromTheDefaults) {
    // Writes an option's value into a client column; here "CDefault" holds the defaults.
    q->pWriteToMasterClient("Maple", "CDefault", true);
    // Creates the client's "C"-prefixed column with values copied from the defaults.
    q->pCreateClientField("ABC123");
    EXPECT_TRUE(q->fGetClientData("Maple", "ABC123"));
    EXPECT_FALSE(q->fGetClientData("Cherry", "ABC123"));
    // An option with no row reads as false.
    EXPECT_FALSE(q->fGetClientData("NoSuchOption", "ABC123"));
    q->pWriteToMasterClient("Cherry", "CABC123", true);
    // The existing column is left as it is, so Cherry keeps its true.
    q->pCreateClientField("ABC123");  // already there: nothing changes
    EXPECT_TRUE(q->fGetClientData("Cherry", "ABC123"));
    q->pWriteToMasterClient("NewOption", "CABC123", true);
    EXPECT_TRUE(q->fGetClientData("NewOption", "ABC123"));
    q->pDeleteClientField("ABC123");
    // Once the column is deleted, reading it throws DbError.
    EXPECT_THROW(q->fGetClientData("Maple", "ABC123"), DbError);
    // A client id that is not a plain name throws DbError.
    EXPECT_THROW(q->pCreateClientField("AB'; DROP"), DbError);
}

TEST_F(QuoteDealer, RoomParmHeightDefaultsWhenTheFieldIsMissing) {
    q->pSetDealerRoomParmHeight(44);
    EXPECT_EQ(q->fGetDealerRoomParmHeight(), 44);
    engine->dropColumn("Dealer", "RoomParmHeight");
    // Without the column the height reads as 30.
    EXPECT_EQ(q->fGetDealerRoomParmHeight(), 30);
    q->pSetDealerRoomParmHeight(50);  // no field, no write, no error
    EXPECT_EQ(q->fGetDealerRoomParmHeight(), 30);
}

TEST_F(QuoteDealer, ReasonCodesOfOneClass) {
    std::vector<std::string> list;
    std::string heading;
    // Fills list and heading with the reason codes of class 300 for "VT".
    q->pGetPONCCodes(300, "VT", list, heading);
    EXPECT_EQ(heading, "Wood Defect  -  300");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], "301 * Wood Defect - Damaged in shipment");
    // Class 1300 has no codes: the list is emptied, though it held two entries, and the heading
    // keeps only its separator.
    q->pGetPONCCodes(1300, "VT", list, heading);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(heading, "  -  ");
    // A kind that is not a plain code throws DbError.
    EXPECT_THROW(q->pGetPONCCodes(100, "VT = 1 OR 1", list, heading), DbError);
}

TEST_F(QuoteDealer, CustomerPasswordAndDealerValues) {
    q->pSetCustNoPassword("ABCD1234");
    EXPECT_EQ(q->dealerRow().s("PassWord"), "ABCD1234");
    q->pSetPackageUserDefault(3);
    EXPECT_EQ(q->fGetPackageUserDefault(), 3);
    // The fixture's dealer sales tax is 6.5.
    EXPECT_DOUBLE_EQ(q->SalesTax(), 6.5);
    // An unknown dealer field throws DbError.
    EXPECT_THROW(q->pSetDealerField("NoSuchField", 1), DbError);
    // The last record is the dealer's.
    engine->exec("INSERT INTO Dealer (CompanyName) VALUES ('Newer')");
    EXPECT_EQ(q->CompanyName(), "Newer");
}

}  // namespace
}  // namespace lumenta::test
