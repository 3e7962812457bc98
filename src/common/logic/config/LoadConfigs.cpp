#include "common/logic/config/LoadConfigs.h"

#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/TableBuilders.h"

#include <utility>

namespace {

using Builder = void (*)(const configTable&, GameData&);

struct TableStep {
    std::string_view file;
    Builder build;
};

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

} // namespace

const std::array<std::string_view, 20> kConfigFiles = fileNames();

GameData buildGameData(const ConfigLoader& loader) {
    GameData data;
    for (const TableStep& step : kSteps) {
        std::string path = std::string(kDataFolder) + std::string(step.file);
        std::optional<configTable> table;
        try {
            table = loader(path);
        } catch (const ConfigLoadError& error) {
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

bool loadConfigs(const ConfigLoader& loader) {
    setGameData(buildGameData(loader));
    return true;
}

ConfigLoader fileConfigLoader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& path) {
        return loadDataFromFile(root / path);
    };
}
