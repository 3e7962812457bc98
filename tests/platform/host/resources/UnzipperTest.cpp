/*
 * Drives the incremental unzipper through archives built by makeZip and checks the files left
 * behind, the progress and the log. unZip opens an archive and sets the total, then each poll does
 * a bounded piece of work until the progress reads as finished, which a failure also brings about.
 * The archive lies in one temporary folder and is unpacked into another, so a listing of the
 * second shows only what the unpacker made. A log capture has to exist before the call whose lines
 * it checks.
 */
#include "platform/host/resources/Unzipper.h"

#include "ResourcesFixture.h"
#include "platform/host/core/FileIo.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using host::Unzipper;
using host::UnZipProgress;
using test::ResourcesTest;
using test::ZipEntry;

// Polls until the unpack says it is finished, keeping every progress seen.
std::vector<UnZipProgress> unpackAll(Unzipper& unzipper) {
    // The state before the first poll is not kept. The bound of 10000 polls makes this return even
    // if an unpack never ends, and the caller's checks then fail instead of the test hanging.
    std::vector<UnZipProgress> seen;
    for (int i = 0; i < 10000 && !unzipper.getUnZipPro().finished(); ++i) {
        unzipper.poll();
        seen.push_back(unzipper.getUnZipPro());
    }
    return seen;
}

std::vector<fs::path> filesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    // Folders are listed along with files. The iterator promises no order, so the sort below is
    // what lets tests compare with ElementsAre. Paths compare part by part, so "res/UI" comes
    // before "res/empty.txt" by its capital U.
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        files.push_back(fs::relative(item.path(), folder));
    }
    std::sort(files.begin(), files.end());
    return files;
}

class UnzipTest : public ResourcesTest {
protected:
    fs::path zipPath() const { return packed / "init.zip"; }
    test::TempDir storage;
};

TEST_F(UnzipTest, AnArchiveUnpacksInBoundedStepsAndProgressCountsEntriesPastTheTotal) {
    const std::string big(10000, 'b');
    ASSERT_TRUE(test::makeZip(zipPath(), {{"res/", ""},
                                          {"res/UI/ui_gengxin.json", "{}"},
                                          {"res/Music/login.mp3", big},
                                          {"res/empty.txt", ""}}));
    // The first argument caps the size of one entry, the second the bytes handled per poll: 10000
    // bytes go as 4096, 4096 and 1808.
    Unzipper unzipper(1u << 20, 4096);
    // An unzipper without a job counts as finished, so a loop on this flag does nothing until
    // unZip has been called.
    EXPECT_TRUE(unzipper.getUnZipPro().finished());
    ASSERT_TRUE(unzipper.unZip(storage.path().string(), zipPath().string()));
    EXPECT_EQ(unzipper.getUnZipPro().current, 0U);
    // The folder entry "res/" and the empty file count too.
    EXPECT_EQ(unzipper.getUnZipPro().total, 4U);

    const std::vector<UnZipProgress> seen = unpackAll(unzipper);
    // The big entry takes three polls of 4096 bytes; the count only grows, then passes the total.
    ASSERT_GE(seen.size(), 3U);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LE(seen[i - 1].current, seen[i].current);
    }
    EXPECT_EQ(seen.back().current, 5U);
    EXPECT_EQ(seen.back().total, 4U);
    EXPECT_FALSE(unzipper.failed());
    EXPECT_EQ(host::readFile(storage / "res/Music/login.mp3"), big);
    EXPECT_EQ(host::readFile(storage / "res/UI/ui_gengxin.json"), "{}");
    EXPECT_EQ(host::readFile(storage / "res/empty.txt"), "");
    EXPECT_THAT(filesUnder(storage.path()),
                ::testing::ElementsAre("res", "res/Music", "res/Music/login.mp3", "res/UI",
                                       "res/UI/ui_gengxin.json", "res/empty.txt"));
}

TEST_F(UnzipTest, EscapingNamesAndLinksAreRefusedAndTheRestUnpacks) {
    const std::vector<std::string> escaping = {"../evil", "res/../../evil", "/tmp/evil", "C:/evil",
                                               "res\\evil"};
    std::vector<ZipEntry> entries = {{"res/good.txt", "good"}, {"res/link", "/etc/passwd", false, true}};
    for (const std::string& name : escaping) {
        entries.push_back({name, "evil"});
    }
    ASSERT_TRUE(test::makeZip(zipPath(), entries));
    // Unpacking one level below storage means that "../evil" and "res/../../evil" would land in
    // storage itself if let through, where the listing below would show them.
    const fs::path inner = storage / "inner";
    Unzipper unzipper;
    test::LogCapture log;
    ASSERT_TRUE(unzipper.unZip(inner.string(), zipPath().string()));
    // Refused entries are already left out of the total when unZip returns, before the first poll.
    EXPECT_EQ(unzipper.getUnZipPro().total, 1U);
    unpackAll(unzipper);
    EXPECT_FALSE(unzipper.failed());
    EXPECT_THAT(filesUnder(storage.path()),
                ::testing::ElementsAre("inner", "inner/res", "inner/res/good.txt"));
    for (const std::string& name : escaping) {
        EXPECT_TRUE(log.contains("unzip entry refused: " + zipPath().string() + ": " + name)) << name;
    }
    EXPECT_TRUE(log.contains("unzip entry refused: " + zipPath().string() + ": res/link (a symbolic link)"));
}

TEST_F(UnzipTest, AFailedUnpackEndsAtOnceAndLeavesNoHalfFileUnderItsName) {
    const std::string body(6000, 'x');
    ASSERT_TRUE(test::makeZip(zipPath(), {{"res/a.txt", "whole"},
                                          {"res/damaged.txt", "<" + body + ">", true},
                                          {"res/after.txt", "never reached"}}));
    std::string bytes = host::readFile(zipPath()).value_or("");
    // The entry is stored, so its bytes can be found in the archive as they are. Changing one x to
    // y keeps the length, which leaves the checksum to tell the damage. At 1024 bytes per poll the
    // changed byte falls in the fifth piece, so the unpack is well under way by then.
    const std::size_t at = bytes.find("<" + body + ">");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 5000] = 'y';
    put("init.zip", bytes);

    Unzipper unzipper(1u << 20, 1024);
    test::LogCapture log;
    ASSERT_TRUE(unzipper.unZip(storage.path().string(), zipPath().string()));
    unpackAll(unzipper);
    EXPECT_TRUE(unzipper.failed());
    EXPECT_TRUE(unzipper.getUnZipPro().finished());
    EXPECT_TRUE(log.contains("unzip entry not readable: " + zipPath().string() + ": res/damaged.txt"));
    EXPECT_TRUE(log.contains("unzip failed: " + zipPath().string() + ": res/damaged.txt"));
    // The whole entry before it stays; nothing of the damaged one or after it is left.
    EXPECT_THAT(filesUnder(storage.path()), ::testing::ElementsAre("res", "res/a.txt"));
}

TEST_F(UnzipTest, AnUnzipperGoingMidUnpackReleasesItsJobWithoutALogLine) {
    ASSERT_TRUE(test::makeZip(zipPath(), {{"res/big.bin", std::string(10000, 'b')}}));
    test::LogCapture log;
    {
        // The inner scope destroys the unzipper while the capture still listens. One poll handles
        // 1024 of the 10000 bytes, so a ".part" file exists at that moment and has to go with the
        // unzipper; the folder "res" stays.
        Unzipper unzipper(1u << 20, 1024);
        ASSERT_TRUE(unzipper.unZip(storage.path().string(), zipPath().string()));
        unzipper.poll();
        ASSERT_FALSE(unzipper.getUnZipPro().finished());
        ASSERT_THAT(filesUnder(storage.path()), ::testing::Contains("res/big.bin.part"));
    }
    EXPECT_THAT(log.lines(), ::testing::IsEmpty()) << "the log may be gone at static destruction";
    EXPECT_THAT(filesUnder(storage.path()), ::testing::ElementsAre("res"));
}

TEST_F(UnzipTest, AnArchiveThatDoesNotOpenOrAnEntryAboveTheCapFails) {
    put("text.zip", "not a zip");
    Unzipper unzipper(100);
    test::LogCapture log;
    EXPECT_FALSE(unzipper.unZip(storage.path().string(), (packed / "text.zip").string()));
    EXPECT_TRUE(unzipper.failed());
    EXPECT_TRUE(unzipper.getUnZipPro().finished());
    EXPECT_TRUE(log.contains("unzip archive not readable: " + (packed / "text.zip").string()));

    ASSERT_TRUE(test::makeZip(zipPath(), {{"res/large.bin", std::string(101, 'l')}}));
    // The same unzipper is used again, and a new unZip clears the failure of the last. This
    // archive opens, so unZip succeeds and the entry of 101 bytes fails against the cap of 100
    // only during polling, leaving not even the folder "res".
    ASSERT_TRUE(unzipper.unZip(storage.path().string(), zipPath().string()));
    EXPECT_FALSE(unzipper.failed());
    unpackAll(unzipper);
    EXPECT_TRUE(unzipper.failed());
    EXPECT_TRUE(log.contains("unzip entry too large: " + zipPath().string() +
                             ": res/large.bin (101 bytes, at most 100)"));
    EXPECT_THAT(filesUnder(storage.path()), ::testing::IsEmpty());
}

} // namespace
