/*
 * Builds zip archives in the fixture's packed folder, registers them with PackedResources and
 * checks which entries it will serve. Whatever cannot be served reads as an empty string, so the
 * tests tell an ordinary miss from a refusal or a damaged archive by the captured log. A path is
 * looked up through the registered archives in order, and the first one that has it answers.
 */
#include "platform/host/resources/PackedResources.h"

#include "ResourcesFixture.h"
#include "platform/host/core/FileIo.h"
#include "support/LogCapture.h"

namespace {

using host::PackedResources;
using test::ResourcesTest;
using test::ZipEntry;

std::string readAll(const std::filesystem::path& path) {
    return host::readFile(path).value_or("");
}

TEST_F(ResourcesTest, EntriesAreServedByTheirRelativePathAndMissesAreQuietAndEmpty) {
    ASSERT_TRUE(test::makeZip(packed / "res/init.zip", {{"res/Data/hero.csv", "id,name\r\n1,lead\r\n"},
                                                        {"res/UI/ui_alert_ipad.json", "{}"},
                                                        {"res/a..b.txt", "dots inside a name"},
                                                        {"res/empty.txt", ""}}));
    PackedResources zip;
    test::LogCapture log;
    ASSERT_TRUE(zip.addResZip("res/init.zip"));
    EXPECT_EQ(zip.loadFileFromResZip("res/Data/hero.csv"), "id,name\r\n1,lead\r\n");
    EXPECT_EQ(zip.loadFileFromResZip("res/UI/ui_alert_ipad.json"), "{}");
    EXPECT_EQ(zip.loadFileFromResZip("res/a..b.txt"), "dots inside a name");
    // Paths must match the entry's name exactly, so a leading slash or "./" is a miss.
    // res/empty.txt is in the archive, yet an entry without bytes counts as absent for hasFile
    // too.
    for (const char* miss : {"res/Data/none.csv", "res/Data", "res/", "", "/res/Data/hero.csv",
                             "./res/Data/hero.csv", "res/empty.txt"}) {
        EXPECT_EQ(zip.loadFileFromResZip(miss), "") << miss;
        EXPECT_FALSE(zip.hasFile(miss)) << miss;
    }
    EXPECT_TRUE(zip.hasFile("res/Data/hero.csv"));
    // The log was opened before the archive was registered, so neither registering nor any of the
    // misses may write a line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, EntriesThatWouldLeaveTheirFolderOrAreLinksAreRefusedAndNeverServed) {
    const std::vector<std::string> escaping = {"../evil", "res/../../evil", "res/..",    "/etc/evil",
                                               "C:/evil", "d:evil",         "res\\evil", "..\\evil"};
    // The last flag makes res/link a symbolic link whose content is its target.
    std::vector<ZipEntry> entries = {{"res/good.txt", "good"}, {"res/link", "/etc/passwd", false, true}};
    for (const std::string& name : escaping) {
        entries.push_back({name, "evil"});
    }
    ASSERT_TRUE(test::makeZip(packed / "res/init.zip", entries));
    PackedResources zip;
    test::LogCapture log;
    // Bad entries are refused one by one; the archive itself still registers and serves its good
    // entry.
    ASSERT_TRUE(zip.addResZip("res/init.zip"));
    EXPECT_EQ(zip.loadFileFromResZip("res/good.txt"), "good");
    for (const std::string& name : escaping) {
        EXPECT_TRUE(log.contains("packed entry refused: " + (packed / "res/init.zip").string() + ": " + name))
            << name;
        EXPECT_EQ(zip.loadFileFromResZip(name), "") << name;
        EXPECT_FALSE(zip.hasFile(name)) << name;
    }
    EXPECT_TRUE(log.contains("packed entry refused: " + (packed / "res/init.zip").string() +
                             ": res/link (a symbolic link)"));
    EXPECT_EQ(zip.loadFileFromResZip("res/link"), "");
    // One line for each of the 8 names and one for the link make 9, so the lookups of refused
    // names add nothing.
    EXPECT_EQ(log.lines().size(), escaping.size() + 1);
}

TEST_F(ResourcesTest, AMissingOrDamagedArchiveIsALogLineAndServesNothing) {
    ASSERT_TRUE(test::makeZip(packed / "res/good.zip", {{"res/a.txt", std::string(2000, 'a')}}));
    const std::string good = readAll(packed / "res/good.zip");
    put("res/text.zip", "not a zip at all");
    put("res/empty.zip", "");
    put("res/cut.zip", good.substr(0, good.size() / 2));
    // A zip is read from the directory at its end. Losing the last 10 bytes cuts into the closing
    // record, so the archive is unreadable although its entry data is intact.
    put("res/tail.zip", good.substr(0, good.size() - 10));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"res/none.zip", "packed resources not found: res/none.zip"},
        {"res/text.zip", "packed resources not readable: " + (packed / "res/text.zip").string()},
        {"res/empty.zip", "packed resources not readable: " + (packed / "res/empty.zip").string()},
        {"res/cut.zip", "packed resources not readable: " + (packed / "res/cut.zip").string()},
        {"res/tail.zip", "packed resources not readable: " + (packed / "res/tail.zip").string()},
    };
    for (const auto& [path, message] : cases) {
        PackedResources zip;
        test::LogCapture log;
        EXPECT_FALSE(zip.addResZip(path)) << path;
        EXPECT_TRUE(log.contains(message)) << path;
        EXPECT_EQ(zip.loadFileFromResZip("res/a.txt"), "") << path;
    }
}

TEST_F(ResourcesTest, AnEntryThatDoesNotReadBackOrIsAboveTheCapIsNotServed) {
    const std::string body(40, 'x');
    // The damaged entry is stored uncompressed, so its text can be found in the archive's bytes.
    // It is 1 + 40 + 1 = 42 bytes long, below the cap of 64, which leaves the checksum as the only
    // reason to refuse it.
    ASSERT_TRUE(test::makeZip(packed / "res/init.zip", {{"res/damaged.txt", "<" + body + ">", true},
                                                        {"res/fits.txt", std::string(64, 'f')},
                                                        {"res/large.txt", std::string(65, 'l')}}));
    // One byte of the stored entry changed: its checksum no longer holds.
    std::string bytes = readAll(packed / "res/init.zip");
    const std::size_t at = bytes.find("<" + body + ">");
    ASSERT_NE(at, std::string::npos);
    // Offset 20 falls among the 40 x's, so the entry keeps its size and only its content changes.
    bytes[at + 20] = 'y';
    put("res/init.zip", bytes);

    PackedResources zip(64);
    test::LogCapture log;
    // Registering succeeds: the damage comes to light only when the entry is read.
    ASSERT_TRUE(zip.addResZip("res/init.zip"));
    EXPECT_EQ(zip.loadFileFromResZip("res/damaged.txt"), "");
    EXPECT_TRUE(log.contains("packed entry not readable: " + (packed / "res/init.zip").string() +
                             ": res/damaged.txt"));
    EXPECT_EQ(zip.loadFileFromResZip("res/fits.txt"), std::string(64, 'f'));
    EXPECT_EQ(zip.loadFileFromResZip("res/large.txt"), "");
    EXPECT_TRUE(log.contains("packed entry too large: " + (packed / "res/init.zip").string() +
                             ": res/large.txt (65 bytes, at most 64)"));
    EXPECT_TRUE(zip.hasFile("res/fits.txt"));
    // hasFile applies the cap as well, so it does not promise an entry that loading would refuse.
    EXPECT_FALSE(zip.hasFile("res/large.txt"));
}

TEST_F(ResourcesTest, TheFirstArchiveRegisteredWinsAndRegisteringItAgainChangesNothing) {
    ASSERT_TRUE(test::makeZip(packed / "res/init.zip", {{"res/a.txt", "init"}}));
    ASSERT_TRUE(test::makeZip(packed / "res/more.zip", {{"res/a.txt", "more"}, {"res/b.txt", "b"}}));
    PackedResources zip;
    ASSERT_TRUE(zip.addResZip("res/init.zip"));
    ASSERT_TRUE(zip.addResZip("res/more.zip"));
    // This is the first archive again under its full path. res/a.txt must still come from it, and
    // res/b.txt must still be found in the second.
    ASSERT_TRUE(zip.addResZip((packed / "res/init.zip").string()));
    EXPECT_EQ(zip.loadFileFromResZip("res/a.txt"), "init");
    EXPECT_EQ(zip.loadFileFromResZip("res/b.txt"), "b");
}

} // namespace
