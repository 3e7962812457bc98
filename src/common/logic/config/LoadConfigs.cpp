/*
 * Builds one linked GameData from the configuration tables. A load walks a fixed list of steps,
 * fetches each file through the caller's loader and hands the parsed table to its builder, which
 * fills the same GameData that later builders look things up in. Problems travel upwards as
 * GameDataError until buildGameData turns them into a log line and an empty result, so loadConfigs
 * replaces the program's data only after all the steps have succeeded.
 */
#include "common/logic/config/LoadConfigs.h"

#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/GameDataError.h"
#include "common/logic/config/TableBuilders.h"
#include "platform/host/core/Log.h"

#include <utility>

namespace {

using Builder = void (*)(const configTable&, GameData&);

struct TableStep {
    std::string_view file;
    Builder build;
};

// The order is a dependency: buildCheckpoints looks up its conditions in data.starsConditions, so
// starsConditionData must come first or those lookups would all miss.
constexpr std::array<TableStep, 20> kSteps = {{
    {"effectData.csv", buildEffects},
    {"fightingValueData.csv", buildFightingValues},
    {"skillData.csv", buildSkills},
    {"heroData.csv", buildHeroes},
    {"starsConditionData.csv", buildStarsConditions},
    {"checkpointData.csv", buildCheckpoints},
    {"factionBossData.csv", buildFactionBosses},
    {"npcData.csv", buildNpcs},
    {"buffData.csv", buildBuffs},
    {"itemData.csv", buildItems},
    {"lootData.csv", buildLoots},
    {"heroMatchData.csv", buildHeroMatches},
    {"equipmentData.csv", buildEquipments},
    {"suitEquipData.csv", buildEquipSuits},
    {"dialogueData.csv", buildDialogues},
    {"goodsData.csv", buildGoods},
    {"taskData.csv", buildTasks},
    {"treasureData.csv", buildTreasures},
    {"keeperData.csv", buildKeepers},
    {"floorData.csv", buildFloors},
}};

constexpr std::array<std::string_view, 20> fileNames() {
    std::array<std::string_view, 20> names{};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        names[i] = kSteps[i].file;
    }
    return names;
}

constexpr std::string_view kDataFolder = "res/Data/";

// The tables read and linked; the first problem raises GameDataError.
GameData readGameData(const ConfigLoader& loader) {
    GameData data;
    for (const TableStep& step : kSteps) {
        std::string path = std::string(kDataFolder) + std::string(step.file);
        std::optional<configTable> table;
        try {
            table = loader(path);
        } catch (const ConfigLoadError& error) {
            // Rethrown under the file's path, because buildGameData catches only GameDataError.
            throw GameDataError(path, std::nullopt, "", error.what());
        }
        if (!table) {
            throw GameDataError(path, std::nullopt, "",
                                "the file is missing or is not a configuration table");
        }
        step.build(*table, data);
    }
    return data;
}

} // namespace

// Derived from kSteps, so the public list follows the load order by itself.
const std::array<std::string_view, 20> kConfigFiles = fileNames();

std::optional<GameData> buildGameData(const ConfigLoader& loader) {
    try {
        return readGameData(loader);
    } catch (const GameDataError& error) {
        host::logLine(error.what());
        return std::nullopt;
    }
}

bool loadConfigs(const ConfigLoader& loader) {
    std::optional<GameData> data = buildGameData(loader);
    if (!data) {
        return false;
    }
    setGameData(std::move(*data));
    return true;
}

ConfigLoader fileConfigLoader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& path) {
        return loadDataFromFile(root / path);
    };
}
