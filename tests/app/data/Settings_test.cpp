/*
 * Checks the ini reader and writer and the Settings layer built on it. IniFile matches sections
 * and keys without regard to case and trims values. On save it rewrites the file in its original
 * order with comments kept, replaces it in one piece and keeps its permissions. Settings takes a
 * value from the environment first, then from the ini file in the given directory, then from
 * built-in defaults. writeDefaults creates that file only when it is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/data/Settings.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::EnvGuard;
using test::TempDir;

TEST(IniFileTest, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
    TempDir dir;
    // The lines end in CRLF, the first is a comment and the last has no "=", so the parser must
    // drop each "\r", skip the comment and pass over the malformed line.
    std::string path = dir.write("a.ini",
                                 "; leading comment\r\n"
                                 "[Databases]\r\n"
                                 "FAQuotes = /q;ADS_ADT \r\n"
                                 "Url=http://x/?a=b\r\n"
                                 "[databases]\r\n"
                                 "Extra=1\r\n"
                                 "not a key line\r\n");
    IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Databases", "FAQuotes", "/q;ADS_ADT"},
        {"DATABASES", "faquotes", "/q;ADS_ADT"},
        {"databases", "URL", "http://x/?a=b"},  // only the first "=" splits
        {"Databases", "Extra", "1"},            // a repeated section continues the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.read(c.section, c.key, "missing"), c.expected);
    }
    EXPECT_EQ(ini.read("Databases", "Nope", "missing"), "missing");
    EXPECT_FALSE(ini.find("Other", "FAQuotes").has_value());
    // keys() lists names in file order across both copies of the section, without the malformed
    // line, which shows that "[databases]" continues "[Databases]".
    EXPECT_EQ(ini.keys("databases"), (std::vector<std::string>{"FAQuotes", "Url", "Extra"}));
}

TEST(IniFileTest, SaveKeepsOrderCommentsAndUpdatesInPlace) {
    TempDir dir;
    std::string path = dir.write("b.ini",
                                 "[One]\n"
                                 "; note\n"
                                 "A=1\n"
                                 "B=2\n"
                                 "\n"
                                 "[Two]\n"
                                 "C=3\n");
    IniFile ini(path);
    // Writes find existing entries case-insensitively, so "one"/"b" updates B in place; a new key
    // goes after the section's last key, before the blank line, and an unknown section is added at
    // the end.
    ini.write("one", "b", "20");
    ini.write("One", "New", "x");
    ini.write("Three", "D", "4");
    EXPECT_TRUE(ini.remove("TWO", "c"));
    // The second remove finds nothing and reports false; removing Two's only key leaves its header
    // in place.
    EXPECT_FALSE(ini.remove("Two", "c"));
    ini.save();
    EXPECT_EQ(dir.read("b.ini"),
              "[One]\n"
              "; note\n"
              "A=1\n"
              "B=20\n"
              "New=x\n"
              "\n"
              "[Two]\n"
              "[Three]\n"
              "D=4\n");
}

TEST(IniFileTest, SaveReplacesTheFileWholeAndLeavesNoWorkFile) {
    TempDir dir;
    std::string path = dir.write("c.ini", "[S]\nK=old\n");
    ::chmod(path.c_str(), 0600);
    IniFile ini(path);
    ini.write("S", "K", "new");
    ini.save();
    IniFile again(path);
    EXPECT_EQ(again.read("S", "K"), "new");
    // Counting every directory entry catches a leftover work file under any name.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private file must stay private";
}

TEST(IniFileTest, MissingFileLoadsEmptyAndSaveWithoutNameFails) {
    TempDir dir;
    IniFile ini;
    EXPECT_FALSE(ini.load(dir / "nothing.ini"));
    EXPECT_TRUE(ini.keys("Any").empty());
    IniFile unnamed;
    unnamed.write("S", "K", "v");
    // An object never given a path cannot save, but saveAs supplies one and keeps the values
    // written before it.
    EXPECT_THROW(unnamed.save(), std::runtime_error);
    unnamed.saveAs(dir / "named.ini");
    EXPECT_EQ(IniFile(dir / "named.ini").read("S", "K"), "v");
}

TEST(SettingsTest, DefaultsHoldTheBuiltInValues) {
    TempDir dir;
    // With no file present every value comes from the defaults, and an unknown key reads as an
    // empty string.
    Settings s(dir.path());  // no Lumenta.ini at all
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Security", "TablePassword", "zelk"}, {"Download", "Password", "8273Jorv"},
        {"Download", "Account", ""},           {"Web", "Server", ""},
        {"security", "tablepassword", "zelk"}, {"Nowhere", "Nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(s.value(c.section, c.key), c.expected);
    }
    EXPECT_EQ(s.tablePassword(), "zelk");
    EXPECT_EQ(s.ftpPasswords(), (std::vector<std::string>{"mzrqa", "TqwN7Lxh", "w42k9rep", "Ky5m3tuz"}));
}

TEST(SettingsTest, FileBeatsDefaultAndEnvironmentBeatsBoth) {
    TempDir dir;
    dir.write("Lumenta.ini", "[Security]\nTablePassword=fromfile\n[Transmit]\nPassword2=\n");
    // Clearing the variable keeps the test's own environment from hiding the file value.
    EnvGuard unset("LUMENTA_SECURITY_TABLEPASSWORD", nullptr);
    Settings s(dir.path());
    EXPECT_EQ(s.tablePassword(), "fromfile");
    // An emptied password is skipped, the others keep their order.
    EXPECT_EQ(s.ftpPasswords(), (std::vector<std::string>{"mzrqa", "w42k9rep", "Ky5m3tuz"}));
    {
        EnvGuard env("LUMENTA_SECURITY_TABLEPASSWORD", "fromenv");
        // Once the guard's scope ends the lookup falls back to the file, so the environment is
        // consulted on each call rather than kept from construction.
        EXPECT_EQ(s.tablePassword(), "fromenv");
    }
    EXPECT_EQ(s.tablePassword(), "fromfile");
    EXPECT_EQ(Settings::environmentName("Web", "Server"), "LUMENTA_WEB_SERVER");
    // Section and key are upper-cased and joined with "_" after the prefix; the space and the dot
    // become "_" as well.
    EXPECT_EQ(Settings::environmentName("My Section", "Key.1"), "LUMENTA_MY_SECTION_KEY_1");
}

TEST(SettingsTest, WriteDefaultsCreatesAPrivateFileOnceAndNeverOverwrites) {
    TempDir dir;
    Settings::writeDefaults(dir.path());
    struct stat st{};
    ASSERT_EQ(::stat((dir / "Lumenta.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    IniFile written(dir / "Lumenta.ini");
    EXPECT_EQ(written.read("Security", "TablePassword"), "zelk");
    EXPECT_EQ(written.read("Transmit", "Password4"), "Ky5m3tuz");

    Settings s(dir.path());
    // The saved value surviving a second writeDefaults shows that an existing file is left
    // untouched.
    s.set("Web", "Server", "http://example.invalid");
    s.save();
    Settings::writeDefaults(dir.path());
    EXPECT_EQ(Settings(dir.path()).webServer(), "http://example.invalid");
}

}  // namespace
}  // namespace lumenta
