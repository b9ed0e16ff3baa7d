// Extracting a downloaded price version: good archives land in the folder, hostile ones
// change nothing.

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "catalog/PrCatalog.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// One archive member. When symlink is true the entry is flagged as a Unix symbolic link, and its
// content is the link's target path.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// Builds a zip at tmp/file and returns its path. ZIP_TRUNCATE lets a name be reused.
// ZIP_FL_ENC_RAW stores names byte for byte, so names like "..\\escaped" or "/tmp/escaped" reach
// the extractor unchanged. Failures are EXPECTs, so a broken archive still lets the test run and
// report.
std::string makeZip(const TempDir& tmp, const std::string& file, const std::vector<ZipEntry>& entries) {
    const std::string path = tmp / file;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(za, nullptr);
    for (const auto& e : entries) {
        // With freep 0 libzip only borrows the bytes. It reads them at zip_close, so the entries
        // vector must outlive that call.
        zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        EXPECT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        // Unix mode bits go in the upper 16 bits of the external attributes; S_IFLNK there marks
        // the entry as a symlink.
        if (e.symlink)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(za), 0);
    return path;
}

// The pre-written "old content" shows that existing files are overwritten. The "sub/" directory
// entry and the nested file show that folders in the archive are created.
TEST(TCatalogUnzip, ExtractsEveryEntryIntoTheFolder) {
    TempDir tmp;
    const std::string out = tmp.mkdir("pricing");
    tmp.write("pricing/CabStylesAA.ADT", "old content");
    const std::string zip =
        makeZip(tmp, "AA.zip", {{"CabStylesAA.ADT", "styles"}, {"sub/", ""}, {"sub/CabinetsAA.ADT", "cabinets"}});
    EXPECT_TRUE(TCatalog::fUnZipFile(zip, out));
    EXPECT_EQ(tmp.read("pricing/CabStylesAA.ADT"), "styles");
    EXPECT_EQ(tmp.read("pricing/sub/CabinetsAA.ADT"), "cabinets");
}

// Each case puts a harmless entry first and a hostile one second. Because the harmless file must
// also be absent afterwards, the whole archive must be rejected before any entry is written.
TEST(TCatalogUnzip, RefusesHostileArchivesWithoutWritingAnything) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"parent folder", {{"CabStylesAA.ADT", "a"}, {"../escaped", "x"}}},
        {"nested parent folder", {{"CabStylesAA.ADT", "a"}, {"sub/../../escaped", "x"}}},
        {"absolute path", {{"CabStylesAA.ADT", "a"}, {"/tmp/escaped", "x"}}},
        {"symbolic link entry", {{"CabStylesAA.ADT", "a"}, {"link", "/etc/passwd", true}}},
        {"backslash path", {{"CabStylesAA.ADT", "a"}, {"..\\escaped", "x"}}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh TempDir so leftovers cannot leak between cases. The output is
        // nested as pricing/inner, so both "../escaped" and "sub/../../escaped" would land on
        // pricing/escaped, which is checked below.
        TempDir tmp;
        const std::string out = tmp.mkdir("pricing/inner");
        const std::string zip = makeZip(tmp, "bad.zip", c.entries);
        EXPECT_FALSE(TCatalog::fUnZipFile(zip, out)) << c.what;
        EXPECT_FALSE(tmp.exists("pricing/inner/CabStylesAA.ADT")) << c.what;
        EXPECT_FALSE(tmp.exists("pricing/escaped")) << c.what;
        EXPECT_FALSE(tmp.exists("pricing/inner/link")) << c.what;
    }
}

// Two links are planted in the output folder beforehand: a file link to outside/target and a
// folder link "sub" to outside/dir.
TEST(TCatalogUnzip, NeverWritesThroughALinkInTheFolder) {
    TempDir tmp;
    const std::string out = tmp.mkdir("pricing");
    const std::string outside = tmp.write("outside/target", "keep me");
    tmp.mkdir("outside/dir");
    ASSERT_EQ(symlink(outside.c_str(), (tmp / "pricing/CabStylesAA.ADT").c_str()), 0);
    ASSERT_EQ(symlink((tmp / "outside/dir").c_str(), (tmp / "pricing/sub").c_str()), 0);

    // A file over a link replaces the link, not what it points to.
    EXPECT_TRUE(TCatalog::fUnZipFile(makeZip(tmp, "a.zip", {{"CabStylesAA.ADT", "styles"}}), out));
    EXPECT_EQ(tmp.read("outside/target"), "keep me");
    struct stat sb {};
    // lstat inspects the link path itself rather than following it. S_ISREG then shows the link
    // was replaced by a regular file.
    ASSERT_EQ(lstat((tmp / "pricing/CabStylesAA.ADT").c_str(), &sb), 0);
    EXPECT_TRUE(S_ISREG(sb.st_mode));
    EXPECT_EQ(tmp.read("pricing/CabStylesAA.ADT"), "styles");

    // A folder that is a link is not entered.
    EXPECT_FALSE(TCatalog::fUnZipFile(makeZip(tmp, "b.zip", {{"sub/x.ADT", "x"}}), out));
    EXPECT_FALSE(tmp.exists("outside/dir/x.ADT"));
}

// Covers three ways to fail: a file that is not a zip, an archive that does not exist, and a
// destination folder that does not exist.
TEST(TCatalogUnzip, AnythingButAZipIsFalse) {
    TempDir tmp;
    const std::string out = tmp.mkdir("pricing");
    EXPECT_FALSE(TCatalog::fUnZipFile(tmp.write("not.zip", "plain text, not an archive"), out));
    EXPECT_FALSE(TCatalog::fUnZipFile(tmp / "missing.zip", out));
    EXPECT_FALSE(TCatalog::fUnZipFile(makeZip(tmp, "ok.zip", {{"a", "b"}}), tmp / "no-such-folder"));
}

}  // namespace
}  // namespace lumenta::test
