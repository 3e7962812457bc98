// Makes the committed battle corpus: a fixed list of battles over the shipped game data,
// each played like a player would, with what its run gave. Regenerating is a deliberate act
// (after a change that is meant to change battles); the tests only read the file.
//
//   make_battle_corpus <folder holding res/> <corpus file>

#include "CorpusEntry.h"
#include "ScenarioMaker.h"
#include "common/logic/config/LoadConfigs.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <utility>

namespace {

using test::ScenarioKind;

// How many battles of each kind; the numbers seed the scenarios, so keep the order.
constexpr std::pair<ScenarioKind, int> kPlan[] = {
    {ScenarioKind::campaign, 30}, {ScenarioKind::story, 10},   {ScenarioKind::trial, 10},
    {ScenarioKind::prolog, 2},    {ScenarioKind::tower, 12},   {ScenarioKind::worldBoss, 8},
    {ScenarioKind::expel, 8},     {ScenarioKind::clanBoss, 8}, {ScenarioKind::keeper, 8},
    {ScenarioKind::arena, 14},    {ScenarioKind::realTime, 6},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_battle_corpus <folder holding res/> <corpus file>\n";
        return 2;
    }
    if (!loadConfigs(fileConfigLoader(argv[1]))) {
        std::cerr << "the game data under " << argv[1] << " does not load\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "[\n";
    std::uint64_t number = 0;
    std::map<int, int> results;
    bool first = true;
    for (const auto& [kind, count] : kPlan) {
        for (int i = 0; i < count; ++i, ++number) {
            test::CorpusEntry entry;
            entry.scenario = test::makeScenario(kind, 100000 + number);
            std::unique_ptr<clsBattle> battle = test::startClient(entry.scenario);
            const int touchChance = static_cast<int>(number * 937 % 6000);
            entry.scenario.touches = test::playLikeAPlayer(*battle, number, touchChance);
            entry.expected = test::outcomeOf(*battle);
            ++results[entry.expected.result];
            out << (first ? "" : ",\n") << test::toJson(entry).dump();
            first = false;
        }
    }
    out << "\n]\n";
    std::cout << number << " battles written to " << argv[2] << "; results:";
    for (const auto& [result, count] : results) {
        std::cout << " " << result << "x" << count;
    }
    std::cout << "\n";
    return out ? 0 : 1;
}
