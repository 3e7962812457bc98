#pragma once

// Loading the game data: the twenty tables of "res/Data/", read in a fixed order, linked to
// each other and indexed. The game server loads the same files with the same code.

#include "common/dataLoader/ConfigTable.h"
#include "common/logic/config/GameData.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Fetches one table by its path ("res/Data/heroData.csv"): the parsed table, or nothing when
// the file is missing or does not parse. It may raise ConfigLoadError for a broken row.
using ConfigLoader = std::function<std::optional<configTable>(const std::string& path)>;

// The twenty files in load order; each table links only to tables before it.
extern const std::array<std::string_view, 20> kConfigFiles;

// All twenty tables read and linked. Absent at the first missing file, table that does not
// parse or link that names no row, after one log line naming the file and, where they apply,
// the row id and the column; only star conditions may be missing, which the log reports.
// Never raises: a ConfigLoadError of the loader becomes that log line too.
std::optional<GameData> buildGameData(const ConfigLoader& loader);

// buildGameData, then the result becomes the program's game data (the `Config` globals and
// the three indexes). False when it does not load (the log says why); then nothing changes:
// the globals keep the previous load.
bool loadConfigs(const ConfigLoader& loader);

// A loader reading `root` / path from disk with loadDataFromFile.
ConfigLoader fileConfigLoader(std::filesystem::path root);
