// The store of the default set-up: every table in the declared layout, seeded once, never
// overwritten; the example quote; the diskette switch.
#include <filesystem>

#include "quote/QuoteFixture.h"
#include "quote/QuoteSchema.h"

namespace lumenta::test {
namespace {

using QuoteStoreSetup = QuoteStoreTest;

// For each declared schema, this opens the stored table and compares name/type pairs position by
// position. A field that is added, dropped, renamed or moved on either side fails here, not just
// one that is missing.
TEST_F(QuoteStoreSetup, EveryTableHasTheDeclaredFieldsInOrder) {
    for (const auto& s : quoteStoreSchemas()) {
        Table t = engine->openTable(dir, s);
        std::vector<std::string> want, have;
        for (const auto& f : s.fields) want.push_back(f.name + "/" + declaredType(f));
        for (const auto& f : t.fields()) have.push_back(f.name + "/" + declaredType(f));
        EXPECT_EQ(have, want) << s.name;
        // Index names are upper-cased on both sides and only checked for presence. Stored indexes
        // beyond the declared ones are allowed, and case differences between the declaration and
        // the file don't matter.
        std::vector<std::string> idx;
        for (const auto& i : s.indexes) idx.push_back(upperAscii(i.name));
        std::vector<std::string> got;
        for (const auto& i : t.indexNames()) got.push_back(upperAscii(i));
        for (const auto& i : idx) EXPECT_NE(std::find(got.begin(), got.end(), i), got.end()) << s.name << " " << i;
        // The declared encrypted flag must agree with the file actually on disk, in both
        // directions.
        EXPECT_EQ(TableEngine::isEncryptedFile(t.path()), s.encrypted) << s.name;
    }
}

// The numbered Parm fields of QuoteRooms are interleaved with the named columns in stored order
// (STY right after Parm13, Parm14 right after FSN, and so on), and Parm44 is the very last field.
// Reordering the declaration to group the Parm fields would fail here.
TEST(QuoteSchema, RoomParametersInterleaveAsStored) {
    const auto& f = quoteSchema("QuoteRooms").fields;
    // at returns -1 for an absent name. If both names in a check are missing, it compares -1 with
    // 0 and fails instead of passing by accident.
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].name == name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(at("STY"), at("Parm13") + 1);
    EXPECT_EQ(at("Parm14"), at("FSN") + 1);
    EXPECT_EQ(at("Parm18"), at("CBX") + 1);
    EXPECT_EQ(at("Parm28"), at("COE-U") + 1);
    EXPECT_EQ(at("Parm44"), static_cast<int>(f.size()) - 1);
    EXPECT_EQ(f[static_cast<std::size_t>(at("Parm19"))].type, FieldType::Integer);
    EXPECT_EQ(f[static_cast<std::size_t>(at("Parm23"))].type, FieldType::Short);
    EXPECT_EQ(f[static_cast<std::size_t>(at("COE-U"))].width, 10);
    // roomParmFields has two entries per Parm field, 88 for 44, so its size is pinned separately
    // from the schema.
    EXPECT_EQ(roomParmFields().size(), 44u + 44u);
}

// After the fixture's set-up there is exactly one example quote, numbered 1, with one header and
// one room. It passes every completeness check, and the next free number is 2.
TEST_F(QuoteStoreSetup, SeededTablesAndExampleQuote) {
    EXPECT_EQ(q->fGetQuoteNo(), 1);
    EXPECT_EQ(q->NoHeaders(), 1);
    EXPECT_EQ(q->NoRooms(), 1);
    EXPECT_EQ(q->fGetHeadersRoomCount(), 1);
    EXPECT_TRUE(q->fRoomSidesAllComplete());
    EXPECT_TRUE(q->fOrderTypeComplete() && q->fShipMethodInfoComplete() && q->fMarketingInfoComplete());
    EXPECT_EQ(q->fGetNextQuoteNo(), 2);
    EXPECT_EQ(q->fGetVersionInfo("LogonRequired"), "False");
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM PosFracDec").toInt(), 32);
    EXPECT_EQ(engine->scalar("SELECT Fraction FROM PosFracDec WHERE Position = 24").toString(), "3/4");
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM PosFracDecMetric").toInt(), 10);
    EXPECT_EQ(engine->scalar("SELECT COUNT(DISTINCT Class) FROM PONCCodes").toInt(), 12);
    // This is an at-least check, so seeding more client settings still passes.
    EXPECT_GE(engine->scalar("SELECT COUNT(*) FROM ClientSettings").toInt(), 38);
    auto names = q->fLoadRoomNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "Kitchen"), names.end());
    // Appending a name that already exists leaves the room-name list the same size, so duplicates
    // are not stored.
    q->AppendRoomName("Kitchen");
    EXPECT_EQ(q->fLoadRoomNames().size(), names.size());
}

// Running set-up over an existing store must be silent and destructive to nothing. The edited
// dealer name stays, the second quote survives, and the NetWork version entry is not added twice.
TEST_F(QuoteStoreSetup, RunningAgainKeepsWhatExists) {
    q->pSetDealerField("CompanyName", "Changed");
    // A second header is added so that a set-up which recreated the headers table would show up as
    // a count back at 1.
    makeQuote();
    std::ostringstream report;
    setUpQuoteStoreIn(*engine, dir, session, port, clock, report);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(q->CompanyName(), "Changed");
    EXPECT_EQ(q->NoHeaders(), 2);
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM VersionInfo WHERE VersionCategory = 'NetWork'").toInt(), 1);
}

// With an empty drive folder and a "no" answer to the create prompt, fChangeDrives returns false.
// It shows the prompt and then the fallback notice, in that order, and the quotes stay on the
// hard-disk store. The messages use "\r" as line breaks.
TEST_F(QuoteStoreSetup, DisketteWithoutQuotesAndAnswerNoStaysOnTheHardDisk) {
    std::string drive = tmp.mkdir("floppy");
    port.answerNo();
    EXPECT_FALSE(q->fChangeDrives(drive, "FAQuotes"));
    EXPECT_EQ(port.texts(), (std::vector<std::string>{
                                "Quotes do not exist on the selected drive,\rdo you want to create them?",
                                "Unable to use the Drive selected.\r\rThe program will use the Quotes that\rare stored "
                                "on the harddrive."}));
    EXPECT_EQ(q->NoHeaders(), 1);
}

// An engine made with a different password can't open the store. OpenAllTables returns false, sets
// OpenFailed and shows exactly one error. Its text comes from the engine, so only non-emptiness is
// checked.
TEST_F(QuoteStoreSetup, StoreWithAnotherPasswordFailsToOpenWithTheEngineMessage) {
    TableEngine other("not-the-password");
    TQuote wrong(other, session, port, clock);
    wrong.setStoreDirectory(dir);
    EXPECT_FALSE(wrong.OpenAllTables());
    EXPECT_TRUE(wrong.OpenFailed);
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    EXPECT_FALSE(port.texts(Shown::Error)[0].empty());
}

// With no [Drives] mount entries, driveDirectory maps any drive letter to an empty path.
// fChangeDrives then refuses both an empty and a non-existent path, showing one information
// message each and never asking for confirmation.
TEST_F(QuoteStoreSetup, DriveWithoutMountPointIsNotUsed) {
    Settings settings;  // no [Drives] entries
    EXPECT_EQ(TQuote::driveDirectory(settings, "A:\\"), "");
    EXPECT_EQ(TQuote::driveDirectory(settings, "C:\\"), "");
    EXPECT_FALSE(q->fChangeDrives("", "FAQuotes"));
    EXPECT_FALSE(q->fChangeDrives(tmp / "not-mounted", "FAQuotes"));
    EXPECT_EQ(port.texts(Shown::Confirm).size(), 0u);
    EXPECT_EQ(port.texts(Shown::Information).size(), 2u);
    EXPECT_EQ(q->NoHeaders(), 1);
}

// Accepting creation on an empty drive moves only the quote tables. QuoteHeaders now resolves
// under the drive, while UserInfo stays in the store folder, so the dealer name set beforehand is
// still read.
TEST_F(QuoteStoreSetup, DisketteGetsTemplatesAndTheDealerRecord) {
    engine->setAlias("FAQuotes", dir);
    std::string drive = tmp.mkdir("floppy");
    q->pSetDealerField("CompanyName", "On Floppy");
    port.answerYes();
    ASSERT_TRUE(q->fChangeDrives(drive, "FAQuotes"));
    EXPECT_EQ(q->NoHeaders(), 0);
    EXPECT_EQ(q->CompanyName(), "On Floppy");
    // rfind(prefix, 0) == 0 is a starts-with test on the resolved path.
    EXPECT_EQ(engine->pathOf("QuoteHeaders").rfind(drive, 0), 0u);
    EXPECT_EQ(engine->pathOf("UserInfo").rfind(dir, 0), 0u);
    // Quotes made now live on the drive.
    q->pStartNewHeader("", "", "FA");
    ASSERT_TRUE(q->fAppendNewQuote("FA"));
    EXPECT_EQ(q->NoHeaders(), 1);
}

TEST_F(QuoteStoreSetup, DisketteCreationFailsWithoutTemplatesOrDealer) {
    // A folder without FloppyFiles and without a dealer table gives nothing to copy.
    TempDir other;
    engine->setAlias("Empty", other.path());
    std::string drive = tmp.mkdir("floppy");
    q->setStoreDirectory(other.path());
    // The failure must leave the drive folder empty, so nothing is copied partially before the
    // method gives up.
    EXPECT_FALSE(q->fCreateQuoteFiles(drive, "Empty"));
    EXPECT_TRUE(std::filesystem::is_empty(drive));
}

}  // namespace
}  // namespace lumenta::test
