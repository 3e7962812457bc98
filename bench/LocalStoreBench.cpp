// One flush of a realistic local store: settings, the stored account, the last server and
// three account records, one of them holding the last battle record.

#include "common/json/Json.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/IsClient.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Twenty repeatable numbers below 100000, made from the seed and the length of each field's name.
// Seed 1 with "hp" gives 7919 + 2 * 104729 = 217377, so 17377. Names of equal length, such as
// "atk" and "def", get the same number. With the seeds used here, up to 106, the sum stays well
// within an int.
Value attributes(int seed) {
    Value state = Value::table();
    const char* fields[] = {"hp",         "hpPc",  "atk",    "atkPc",     "def",
                            "defPc",      "speed", "hit",    "dodge",     "crit",
                            "antiCrit",   "rage",  "flags",  "withstand", "anti_withstand",
                            "critDamage", "heal",  "healPc", "poison",    "ImmuneFlags"};
    for (const char* field : fields) {
        state.set(field, (seed * 7919 + static_cast<int>(std::string(field).size()) * 104729) % 100000);
    }
    return state;
}

Value battleRecord() {
    Value record = Value::table();
    record.set("seed", 1234567891);
    record.set("checkpointID", 1015);
    record.set("result", 1);
    record.set("time", 48700);
    Value heroes = Value::table();
    Value enemies = Value::table();
    for (int pos = 1; pos <= 6; ++pos) {
        Value hero = attributes(pos);
        hero.set("type", 50040 + pos);
        hero.set("pos", pos);
        heroes.asTable()->push(hero);
        // Offsetting the seed by 100 gives the enemies other numbers than the heroes at the same
        // positions.
        Value enemy = attributes(pos + 100);
        enemy.set("type", 30000 + pos);
        enemy.set("pos", pos);
        enemies.asTable()->push(enemy);
    }
    record.set("herosStates", heroes);
    record.set("targetState", enemies);
    Value presses = Value::table();
    for (int i = 0; i < 20; ++i) {
        // Pairs of a position from 1 to 6 in turn and a rising time: i = 7 gives {2, 17800}. The
        // last time, 47800, stays below the record's "time" of 48700.
        presses.asTable()->push(Value::list({1 + i % 6, 2500 * i + 300}));
    }
    record.set("spAtkOpt", presses);
    return record;
}

Value accountRecord(int account, bool withBattle) {
    Value record = Value::table();
    record.set("gameSpeed", 1.5);
    record.set("bAutoUseSkill", true);
    Value locks = Value::table();
    for (int i = 0; i < 40; ++i) {
        // Keys are strings 37 apart, shifted by the account number. As there are only three
        // accounts, no key appears in two of them.
        locks.set(std::to_string(10001 + 37 * i + account), 1);
    }
    record.set("heroLockRecord", locks);
    for (const char* flags :
         {"normalMapFirstEnterFlags", "eliteMapFirstEnterFlags", "normalMapTipFlags", "eliteMapTipFlags"}) {
        record.set(flags, 524287);
    }
    for (const char* seen : {"PvPRecordFlags", "RobRecordFlags", "MineRobRecordFlags"}) {
        Value dates = Value::table();
        for (int i = 0; i < 20; ++i) {
            // Twenty numbers 3600 apart, the same in each of the three lists.
            dates.asTable()->push(1700000000 + 3600 * i);
        }
        record.set(seen, dates);
    }
    if (withBattle) {
        record.set("battleRecord", battleRecord());
    }
    return record;
}

// Sets ten top-level keys. BM_LocalStoreEncode lists the same keys by hand, so a key added or
// renamed here must be changed there too, or the two benchmarks measure different content.
void fill(clsLocalRepository& store) {
    store.set("resversion", 100000);
    store.set("isPlayBGM", true);
    store.set("isPlaySoundEfc", true);
    store.set("name", "player0");
    store.set("isTemp", false);
    Value server = Value::table();
    server.set("ServerID", 3);
    server.set("ServerName", "仙界三区");
    server.set("IP", "192.0.2.10");
    server.set("Port", 9001);
    store.set("lastServerInfo", server);
    for (int account = 0; account < 3; ++account) {
        // Only account 0 carries the battle record. The names run from player0_3 to player2_3, and
        // "index" below holds the first of them.
        store.set("player" + std::to_string(account) + "_3", accountRecord(account, account == 0));
    }
    store.set("index", "player0_3");
}

// Makes a new, uniquely named folder for each call, so runs don't share a store file. The caller
// has to remove it.
std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ic-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, which is why the pattern is a
    // mutable string and can be returned as the path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

// The whole flush: encoding, writing, syncing to disk and renaming over the file.
void BM_LocalStoreFlush(benchmark::State& state) {
    g_isClient = true;
    std::filesystem::path folder = makeFolder();
    clsLocalRepository store(folder);
    fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.flush());
    }
    // The store is not changed during the loop, so one file size stands for each flush. It must be
    // read before the folder is removed, since file_size throws when the file is missing.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(store.path())));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LocalStoreFlush)->Unit(benchmark::kMicrosecond);

// The encoding part alone, to tell it apart from the disk.
void BM_LocalStoreEncode(benchmark::State& state) {
    g_isClient = true;
    std::filesystem::path folder = makeFolder();
    clsLocalRepository store(folder);
    fill(store);
    // Gathers the stored values into one table before timing starts, so lookups in the store are
    // not part of the encoding time.
    Value document = Value::table();
    for (const char* key : {"resversion", "isPlayBGM", "isPlaySoundEfc", "name", "isTemp", "lastServerInfo",
                            "player0_3", "player1_3", "player2_3", "index"}) {
        document.set(key, store.get(key));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The result lives for one pass, so allocating and freeing the text are part of the
        // measured time.
        JsonResult<std::string> text = jsonEncode(document);
        // Overwritten on each pass rather than summed: the document stays the same, so the last
        // size times the iterations gives the total.
        bytes = text.value.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LocalStoreEncode)->Unit(benchmark::kMicrosecond);

} // namespace
