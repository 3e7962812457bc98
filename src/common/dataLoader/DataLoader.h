#pragma once

// Reading a configuration text into a table. The game server reads the same files with the
// same rules, so nothing here may read more leniently than it does.

#include "common/dataLoader/ConfigTable.h"
#include "common/dataLoader/FieldReaders.h"

#include <filesystem>
#include <optional>
#include <string_view>

// Absent when the text is not a configuration table (fewer than three lines, a column type
// outside the six, a field beyond the last column; the last two print a message). A row whose
// first column has no name, a repeated id, a list id, a reserved text id (kNoIdRowsKey,
// kSizeKey) or a field of a nameless column raise ConfigLoadError. `fileName` serves only in messages.
std::optional<configTable> loadData(std::string_view text, std::string_view fileName);

// loadData of the whole file's bytes with its path as name; absent when it cannot be opened.
std::optional<configTable> loadDataFromFile(const std::filesystem::path& path);
