/*
 * Tests a key-value store that holds one table in memory and writes it as a single JSON document
 * on a top-level set or a flush. The file is read at the first access, not at construction, while
 * its name is fixed at construction from g_isClient. Most tests therefore open a second store on
 * the same directory, or decode the file directly, to see what was really saved. The rest cover
 * damaged files, failed writes and values JSON cannot hold, where earlier data has to survive.
 */
#include "common/localRepository/LocalRepository.h"

#include "common/json/Json.h"
#include "common/localRepository/MapFlags.h"
#include "common/logic/define/define.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed when the
// statement ends and a store can read the file at once.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class LocalRepository : public ::testing::Test {
protected:
    // The side is a global flag that outlives a test. It has to be set before a store is built,
    // because the client side selects the name "userdata", and TearDown clears it for the tests
    // that follow.
    void SetUp() override { g_isClient = true; }
    void TearDown() override { g_isClient = false; }

    fs::path storeFile() const { return dir / "userdata"; }
    // What the file holds, decoded.
    Value onDisk() const {
        // Goes around the store, so it shows only what was written and not what is merely in
        // memory.
        JsonResult<Value> r = jsonDecode(readFile(storeFile()));
        EXPECT_TRUE(r.ok()) << r.error;
        return r.value;
    }

    test::TempDir dir;
};

} // namespace

TEST_F(LocalRepository, StartupDefaultsSurviveARestart) {
    {
        clsLocalRepository store(dir.path());
        EXPECT_TRUE(store.get("isPlayBGM").isNil());
        EXPECT_TRUE(store.isloaded());
        EXPECT_FALSE(fs::exists(storeFile())); // reading creates nothing
        store.set("resversion", 100000);
        store.set("isPlayBGM", true);
        store.set("isPlaySoundEfc", true);
    }
    // Comparing the exact text also pins the key order, which is the order of the set calls, and
    // that 100000 is written without a fraction.
    EXPECT_EQ(readFile(storeFile()), R"({"resversion":100000,"isPlayBGM":true,"isPlaySoundEfc":true})");

    clsLocalRepository restarted(dir.path());
    // Construction alone loads nothing; the first get below does.
    EXPECT_FALSE(restarted.isloaded());
    EXPECT_EQ(restarted.get("resversion"), Value(100000));
    EXPECT_EQ(restarted.get("isPlayBGM"), Value(true));
    EXPECT_EQ(restarted.get("isPlaySoundEfc"), Value(true));
}

TEST_F(LocalRepository, AssigningNilRemovesTheKeyFromTheFile) {
    clsLocalRepository store(dir.path());
    store.set("name", "hero");
    store.set("isTemp", true);
    store.set("name", Value());
    EXPECT_EQ(readFile(storeFile()), R"({"isTemp":true})");
    EXPECT_TRUE(clsLocalRepository(dir.path()).get("name").isNil());
}

TEST_F(LocalRepository, NestedChangesReachTheFileOnlyWithTheNextWrite) {
    clsLocalRepository store(dir.path());
    store.set("index", "hero_3");
    store.set("hero_3", Value::table());
    // get hands back the stored table itself, so this changes the value in memory. The store is
    // not told of it and writes nothing.
    store.get("hero_3").set("gameSpeed", VAR_GAMESPEED_QUICK);
    EXPECT_TRUE(onDisk()["hero_3"]["gameSpeed"].isNil());

    store.set("isPlayBGM", false); // any top-level assignment writes the whole document
    EXPECT_EQ(onDisk()["hero_3"]["gameSpeed"], Value(1.5));

    store.get("hero_3").set("bAutoUseSkill", true);
    // flush writes the nested change without needing a top-level assignment.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(clsLocalRepository(dir.path()).get("hero_3")["bAutoUseSkill"], Value(true));
}

TEST_F(LocalRepository, ListsAreArraysAndIdsAreTextKeys) {
    clsLocalRepository store(dir.path());
    Value account = Value::table();
    account.set("PvPRecordFlags", Value::list({1500000000, 1500000100, 1500000200}));
    Value locks = Value::table();
    // JSON object names are texts, so an id set as a number would be found under a text key after
    // a reload. Using text from the start lets the same lookup work before and after.
    locks.set(std::to_string(50047), 1);
    locks.set(std::to_string(50140), 1);
    account.set("heroLockRecord", locks);
    store.set("hero_3", account);
    EXPECT_NE(readFile(storeFile()).find(R"("PvPRecordFlags":[1500000000,1500000100,1500000200])"),
              std::string::npos);

    Value back = clsLocalRepository(dir.path()).get("hero_3");
    EXPECT_EQ(back["PvPRecordFlags"].asTable()->length(), 3u);
    EXPECT_EQ(back["PvPRecordFlags"][3], Value(1500000200));
    EXPECT_EQ(back["heroLockRecord"]["50140"], Value(1));
    // A record keyed by numbers survives only as text keys.
    EXPECT_TRUE(back["heroLockRecord"][50140].isNil());
}

TEST_F(LocalRepository, FileNameFollowsTheSideAtConstruction) {
    g_isClient = false;
    clsLocalRepository server(dir.path());
    g_isClient = true; // too late for that store
    server.set("battleRecord", Value::table());
    // The store keeps the server name it took when it was built, although the flag has changed
    // since. The store built in the last check sees the new flag and uses "userdata".
    EXPECT_EQ(server.path(), dir / "battleRecord");
    EXPECT_TRUE(fs::exists(dir / "battleRecord"));
    EXPECT_FALSE(fs::exists(storeFile()));
    EXPECT_EQ(clsLocalRepository(dir.path()).path(), storeFile());
}

TEST_F(LocalRepository, EmptyFileIsAnEmptyStore) {
    // jsonDecode refuses an empty text, so the store has to handle a file of zero bytes
    // separately: no log line and no file set aside.
    writeFile(storeFile(), "");
    test::LogCapture log;
    clsLocalRepository store(dir.path());
    EXPECT_TRUE(store.get("name").isNil());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(dir / "userdata.corrupt"));
}

TEST_F(LocalRepository, FlushBeforeAnyAccessKeepsTheFile) {
    writeFile(storeFile(), R"({"name":"hero"})");
    clsLocalRepository store(dir.path());
    // Nothing has been loaded yet, so writing the table in memory here would wipe the saved name.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(onDisk()["name"], Value("hero"));
}

TEST_F(LocalRepository, CorruptFilesAreKeptAsideUnderFreshNames) {
    // The second text is valid JSON but not a table, so it counts as corrupt just like the two
    // that are cut off.
    const std::vector<std::string> bad = {R"({"name":"hero",)", "42", R"({"name":"her)"};
    const std::vector<std::string> aside = {"userdata.corrupt", "userdata.corrupt.1", "userdata.corrupt.2"};
    // The files set aside in earlier rounds stay in place, so each round has to find a free name:
    // first no number, then .1, then .2.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        writeFile(storeFile(), bad[i]);
        test::LogCapture log;
        clsLocalRepository store(dir.path());
        EXPECT_TRUE(store.get("name").isNil()) << bad[i];
        // Has to stop the test on a mismatch, because the next check reads the first log line.
        ASSERT_EQ(log.lines().size(), 1u) << bad[i];
        EXPECT_NE(log.lines()[0].find("kept as " + (dir / aside[i]).string()), std::string::npos)
            << log.lines()[0];
        EXPECT_FALSE(fs::exists(storeFile()));
        store.set("resversion", 100000); // the defaults go into a fresh file
        EXPECT_EQ(onDisk()["resversion"], Value(100000));
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(readFile(dir / aside[i]), bad[i]); // nothing is lost
    }
    test::LogCapture log;
    writeFile(storeFile(), "{oops");
    clsLocalRepository(dir.path()).get("name");
    EXPECT_TRUE(log.contains("line 1, column 2")); // the log says where it broke
}

TEST_F(LocalRepository, UnreadableStoreIsKeptAsideToo) {
    fs::create_directory(storeFile()); // not a file: reading fails
    // The file inside shows later that the directory was moved whole under the new name.
    writeFile(storeFile() / "inside", "x");
    test::LogCapture log;
    clsLocalRepository store(dir.path());
    store.set("name", "hero");
    EXPECT_TRUE(log.contains("cannot be read; kept as"));
    EXPECT_EQ(readFile(dir / "userdata.corrupt" / "inside"), "x");
    EXPECT_EQ(onDisk()["name"], Value("hero"));
}

TEST_F(LocalRepository, InterruptedWritesLoseNothing) {
    {
        clsLocalRepository store(dir.path());
        store.set("name", "hero");
    }
    // A crash mid-write leaves a partial temporary file beside an intact store.
    writeFile(dir / "userdata.tmp", R"({"name":"he)");
    clsLocalRepository store(dir.path());
    EXPECT_EQ(store.get("name"), Value("hero"));
    // The write goes through even with the leftover temporary file in its way, and that file is
    // gone afterwards.
    store.set("isTemp", false);
    EXPECT_FALSE(fs::exists(dir / "userdata.tmp"));
    EXPECT_EQ(onDisk()["name"], Value("hero"));

    // A write that cannot be done is logged; the file and the values in memory stay.
    std::string before = readFile(storeFile());
    fs::remove(dir / "userdata.tmp");
    // A directory under the temporary name cannot be opened as a file, so the next writes fail
    // before they touch the store's own file.
    fs::create_directory(dir / "userdata.tmp");
    test::LogCapture log;
    store.set("name", "other");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("not written"));
    EXPECT_EQ(readFile(storeFile()), before);
    // Memory is now ahead of the file: get gives "other" while the disk still holds "hero". Once
    // the directory is removed, flush writes the newer value.
    EXPECT_EQ(store.get("name"), Value("other"));

    fs::remove(dir / "userdata.tmp");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(onDisk()["name"], Value("other"));
}

TEST_F(LocalRepository, UnencodableValueIsLoggedAndTheFileKept) {
    clsLocalRepository store(dir.path());
    store.set("name", "hero");
    test::LogCapture log;
    store.set("callback", Value::function([](const std::vector<Value>&) { return Value(); }));
    EXPECT_TRUE(log.contains("cannot encode a function at $.callback"));
    // The callback leaves no trace in the file, not even as null.
    EXPECT_EQ(readFile(storeFile()), R"({"name":"hero"})");
}

// Refused at set wherever the value hides it; the key keeps its value and later writes
// reach the file.
TEST_F(LocalRepository, AValueJsonCannotHoldIsRefusedAndBlocksNoLaterWrite) {
    const Value function = Value::function([](const std::vector<Value>&) { return Value(); });
    Value record = Value::table();
    record.set("hp", std::nan(""));
    // The expected paths start at the key being set, so a bad field in a record reads $.bad.hp and
    // the second item of a list reads $.bad.2.
    const struct {
        Value value;
        std::string message;
    } cases[] = {
        {std::nan(""), "cannot encode the number nan at $.bad"},
        {HUGE_VAL, "cannot encode the number inf at $.bad"},
        {-HUGE_VAL, "cannot encode the number -inf at $.bad"},
        {record, "cannot encode the number nan at $.bad.hp"},
        {Value::list({1, function}), "cannot encode a function at $.bad.2"},
    };
    clsLocalRepository store(dir.path());
    store.set("bad", "kept");
    // Counts up so that each round writes a different number; a value left from the round before
    // would not pass.
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::LogCapture log;
        store.set("bad", c.value);
        EXPECT_TRUE(log.contains("refused \"bad\": " + c.message + "; the previous value is kept"));
        EXPECT_EQ(store.get("bad"), Value("kept"));
        store.set("later", ++written);
        EXPECT_EQ(onDisk()["later"], Value(written));
        EXPECT_EQ(onDisk()["bad"], Value("kept"));
    }
}

TEST_F(LocalRepository, ARecordBrokenInPlaceKeepsItsSavedFormAndBlocksNoOtherWrite) {
    clsLocalRepository store(dir.path());
    Value hero = Value::table();
    hero.set("hp", 10);
    store.set("hero", hero);
    // The change is made inside the table, so the check in set never sees it. The bad number comes
    // to light only when the document is next written.
    store.get("hero").set("hp", std::nan(""));
    test::LogCapture log;
    // This write stores the new key but takes "hero" in the form last saved, so hp on disk stays
    // 10 while memory holds nan.
    store.set("later", 2);
    EXPECT_TRUE(log.contains("keeps the saved \"hero\": cannot encode the number nan at $.hero.hp"));
    EXPECT_EQ(onDisk()["later"], Value(2));
    EXPECT_EQ(onDisk()["hero"]["hp"], Value(10));

    store.get("hero").set("hp", 12); // mended in place: written again
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(onDisk()["hero"]["hp"], Value(12));
}

TEST_F(LocalRepository, MapFlagBits) {
    // Normal map n uses bit n - 1 and elite map n uses bit n - 101. Map 120 is thus bit 19, and
    // adding it to 4 gives 524292. Numbers 21 and 100 belong to neither group, so they have no
    // bit. A nil set counts as empty.
    EXPECT_EQ(withMapFlag(Value(), 3), 4.0);   // normal map 3 is bit 2
    EXPECT_EQ(withMapFlag(Value(), 101), 1.0); // elite map 101 is bit 0
    EXPECT_EQ(withMapFlag(Value(4), 120), 4.0 + (1 << 19));
    EXPECT_EQ(withMapFlag(Value(4), 21), 4.0); // not a map: unchanged
    EXPECT_EQ(mapFlagBit(100), -1);

    clsLocalRepository store(dir.path());
    Value account = Value::table();
    // Stored while still empty. The flags set below reach the store through the shared table, but
    // need the flush to reach the file.
    store.set("hero_3", account);
    account.set("normalMapFirstEnterFlags", withMapFlag(account["normalMapFirstEnterFlags"], 3));
    account.set("eliteMapFirstEnterFlags", withMapFlag(account["eliteMapFirstEnterFlags"], 101));
    store.flush();

    Value back = clsLocalRepository(dir.path()).get("hero_3");
    EXPECT_EQ(back["normalMapFirstEnterFlags"], Value(4));
    EXPECT_EQ(back["eliteMapFirstEnterFlags"], Value(1));
    EXPECT_TRUE(hasMapFlag(back["normalMapFirstEnterFlags"], 3));
    EXPECT_FALSE(hasMapFlag(back["normalMapFirstEnterFlags"], 1));
    // This key was never written, so the lookup gives nil, which has no flags.
    EXPECT_FALSE(hasMapFlag(back["normalMapTipFlags"], 3));
    EXPECT_FALSE(hasMapFlag(Value(-1), 1)); // a damaged set counts as empty
}
