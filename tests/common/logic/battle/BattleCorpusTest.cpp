// The committed corpus of battles over the shipped data: every run must give the recorded
// course bit for bit, on every compiler and optimisation level, and every checked claim in
// it must pass the server's check.

#include "CorpusEntry.h"
#include "ShippedData.h"

#include <fstream>
#include <set>

namespace {

class BattleCorpus : public test::ShippedDataTest {
protected:
    static std::vector<test::CorpusEntry> load() {
        std::ifstream in(BATTLE_CORPUS, std::ios::binary);
        EXPECT_TRUE(in) << "cannot read " << BATTLE_CORPUS;
        std::vector<test::CorpusEntry> entries;
        for (const nlohmann::json& json : nlohmann::json::parse(in)) {
            entries.push_back(test::corpusEntryFromJson(json));
        }
        return entries;
    }
};

TEST_F(BattleCorpus, EveryBattleRunsAsRecorded) {
    const std::vector<test::CorpusEntry> entries = load();
    ASSERT_GE(entries.size(), 100u);
    std::set<test::ScenarioKind> kinds;
    for (const test::CorpusEntry& entry : entries) {
        SCOPED_TRACE(entry.scenario.name);
        kinds.insert(entry.scenario.kind);
        std::unique_ptr<clsBattle> battle = test::startClient(entry.scenario);
        test::runClient(*battle, entry.scenario.touches);
        const std::optional<std::string> difference = test::describeDifference(entry.expected, *battle);
        EXPECT_FALSE(difference) << *difference;
        if (!difference && test::isCheckedKind(entry.scenario.kind)) {
            const CheckOutcome check = test::startServer(entry.scenario)->S_Check(battle->claim());
            EXPECT_TRUE(check.passed()) << check.reason;
        }
    }
    EXPECT_EQ(kinds.size(), 11u); // every kind is in it
}

} // namespace
