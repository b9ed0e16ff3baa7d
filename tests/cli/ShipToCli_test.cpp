// lumenta-cli shipto and dealer password: values checked where they enter, a refused one
// leaving the store as it was.
#include <gtest/gtest.h>

#include "support/CliFolderTest.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// list() returns the tab-separated "shipto list" output and records a failure if the command
// fails. dealer() returns the "dealer show" output without checking its code.
class ShipToCli : public CliFolderTest {
protected:
    std::string list() {
        CliResult r = run({"shipto", "list"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    std::string dealer() { return run({"dealer", "show"}).out; }
};

TEST_F(ShipToCli, AddChecksEveryValueAndAddsNothingWhenOneIsRefused) {
    // Accepted values are normalised on entry: the lowercase state is stored in capitals, and both
    // phone forms are stored in the parenthesised format. The first address gets number 1.
    CliResult first = run({"shipto", "add", "--name", "Shop", "--address1", "1 Mill Rd", "--city", "Dayton",
                           "--state", "oh", "--zip", "45402", "--phone", "9375550100", "--cellular",
                           "(937) 555-0101", "--contact", "Ann"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "1\n");
    const std::string shop =
        "1\t-\tShop\t1 Mill Rd\t\tDayton\tOH\t45402\t(937) 555-0100\t(937) 555-0101\t\tAnn\n";
    ASSERT_EQ(list(), shop);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // 31 characters, one more than the 30 the name holds according to the expected message.
    const std::string longName(31, 'n');
    // An empty or missing --name is a usage error (2), and each bad value is a value error (1)
    // that names its field. The contact bytes are a UTF-8 lead byte followed by a byte that is not
    // a continuation byte.
    const Case refused[] = {
        {{"--name", "Yard", "--state", "Ohio"}, 1, "State: State takes two letters, for example OH."},
        {{"--name", "Yard", "--zip", "4540"}, 1, "Zip Code: Zip takes digits only"},
        {{"--name", "Yard", "--phone", "555-0100"}, 1, "Phone: Please type the whole phone number"},
        {{"--name", "Yard", "--phone2", "(937) 555-01000"}, 1, "Phone2: Please type the whole phone number"},
        {{"--name", longName}, 1, "Name holds at most 30 characters; this text has 31."},
        {{"--name", "Yard", "--city", "Day\nton"}, 1, "ShipCity must not contain control characters."},
        {{"--name", "Yard", "--contact", "\xC3\x28"}, 1, "ShipContact is not valid UTF-8 text."},
        {{"--name", ""}, 2, "needs --name"},
        {{"--city", "Dayton"}, 2, "needs --name"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args{"shipto", "add"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliResult r = run(args);
        EXPECT_EQ(r.code, c.code) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // After each refusal the list must still hold only the first address: one bad value adds
        // nothing, even when the name itself was fine.
        EXPECT_EQ(list(), shop) << c.says;
    }
}

TEST_F(ShipToCli, SetDefaultAndDeleteByNumber) {
    for (const char* name : {"Shop", "Yard"})
        ASSERT_EQ(run({"shipto", "add", "--name", name}).code, 0);
    ASSERT_EQ(run({"shipto", "set", "2", "city", "Xenia"}).code, 0);
    // Spaces between the digit groups are accepted, and the phone is stored in the formatted form.
    ASSERT_EQ(run({"shipto", "set", "2", "ShipPhone", "937 555 0102"}).code, 0);
    const std::string before = list();
    EXPECT_EQ(before, "1\t-\tShop\t\t\t\t\t\t\t\t\t\n2\t-\tYard\t\t\tXenia\t\t\t(937) 555-0102\t\t\t\n");

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Default and RecNo are columns but cannot be set through "set". A number that is not numeric
    // is a usage error (2), while a well-formed number that matches no address is a value error
    // (1). Options in add's style are refused by "set".
    const Case refused[] = {
        {{"set", "2", "state", "Ohio"}, 1, "State takes two letters"},
        {{"set", "2", "Default", "true"}, 1, "is not an address field"},
        {{"set", "2", "RecNo", "7"}, 1, "is not an address field"},
        {{"set", "3", "city", "Troy"}, 1, "Ship-to address 3 does not exist."},
        {{"set", "x", "city", "Troy"}, 2, "address number must be a whole number"},
        {{"set", "2", "--city", "Troy"}, 2, "Address options belong to \"shipto add\"."},
        {{"delete", "3"}, 1, "Ship-to address 3 does not exist."},
        {{"default", "9"}, 1, "Ship-to address 9 does not exist."},
    };
    for (const auto& [args, code, says] : refused) {
        std::vector<std::string> all{"shipto"};
        all.insert(all.end(), args.begin(), args.end());
        CliResult r = run(all);
        EXPECT_EQ(r.code, code) << says;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        EXPECT_EQ(list(), before) << says;
    }

    // The default comes first and is copied into the dealer record; it cannot be deleted.
    ASSERT_EQ(run({"shipto", "default", "2"}).code, 0);
    // After "default 2" that address is listed first, with "default" in the second column; 15
    // characters cover exactly that prefix.
    EXPECT_EQ(list().substr(0, 15), "2\tdefault\tYard\t");
    EXPECT_NE(dealer().find("ShipCity: Xenia"), std::string::npos) << dealer();
    // A later change to the default address reaches the dealer record too, not only the copy taken
    // when it became the default.
    ASSERT_EQ(run({"shipto", "set", "2", "city", "Troy"}).code, 0);
    EXPECT_NE(dealer().find("ShipCity: Troy"), std::string::npos) << "the dealer's copy follows the default";
    // --yes comes before the subcommand as a global option; the default address is refused even
    // when deletion is confirmed.
    CliResult kept = run({"--yes", "shipto", "delete", "2"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_NE(kept.err.find("The default address cannot be deleted."), std::string::npos) << kept.err;

    // Deleting asks first: No keeps it.
    CliResult no = run({"shipto", "delete", "1"});
    // Without --yes the question goes to the error stream and is taken as No, so the command exits
    // with 1 and deletes nothing.
    EXPECT_EQ(no.code, 1);
    EXPECT_NE(no.err.find("Are you sure you want to delete this Address?"), std::string::npos) << no.err;
    ASSERT_EQ(run({"--yes", "shipto", "delete", "1"}).code, 0);
    // Only Yard is left, still the default, with the city changed to Troy by the earlier set.
    EXPECT_EQ(list(), "2\tdefault\tYard\t\t\tTroy\t\t\t(937) 555-0102\t\t\t\n");
}

TEST_F(ShipToCli, DealerPasswordIsReadTwiceFromAFileCheckedAndNeverShown) {
    // Each attempt rewrites the same file and passes its path to "dealer password".
    auto setFrom = [&](const std::string& text) {
        tmp.write("pw.txt", text);
        return run({"dealer", "password", tmp / "pw.txt"});
    };
    // The two lines must be equal, exactly 8 characters, and hold both letters and digits. A file
    // with one line or with three lines is refused with the same "twice" message.
    const std::pair<const char*, const char*> refused[] = {
        {"abcd1234\nabcd1235\n", "The two password entries are not the same."},
        {"abcd123\nabcd123\n", "The Customer Password is not 8 Characters!!!!"},
        {"abcd12345\nabcd12345\n", "The Customer Password can only be 8 Characters!!!!"},
        {"abcdefgh\nabcdefgh\n", "Password is not both Alphabetic and Numeric!!!"},
        {"abcd1234\n", "the password twice"},
        {"abcceab4\ndcbead9f\nb60ca025\n", "the password twice"},
    };
    const std::string before = dealer();
    for (const auto& [text, says] : refused) {
        CliResult r = setFrom(text);
        EXPECT_EQ(r.code, 1) << says;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        EXPECT_EQ(dealer(), before) << says;
    }
    // PassWord cannot be set through "dealer set"; that is a usage error, so the password never
    // has to appear on a command line.
    CliResult onLine = run({"dealer", "set", "PassWord", "abcd1234"});
    EXPECT_EQ(onLine.code, 2) << "never on a command line";
    EXPECT_EQ(dealer(), before);

    // CRLF line ends are accepted; the carriage returns do not become part of the password.
    CliResult good = setFrom("wxyz9876\r\nwxyz9876\r\n");
    ASSERT_EQ(good.code, 0) << good.err;
    // A successful set prints nothing to either stream.
    EXPECT_EQ(good.out + good.err, "");
    // Both the text form and the JSON form of "dealer show" are searched for the password and for
    // the mask.
    const std::string shown = dealer() + run({"dealer", "show", "--json"}).out;
    EXPECT_EQ(shown.find("wxyz9876"), std::string::npos) << "never printed";
    EXPECT_NE(shown.find("PassWord: ********"), std::string::npos) << shown;
}

}  // namespace
}  // namespace lumenta::test
