#pragma once

// How the main module reads its data files: from the search paths, else from the packed
// resources; a file marked "DovranTechCo" is decoded first.

#include "common/dataLoader/ConfigTable.h"

#include <optional>
#include <string>

// The file's plain bytes; empty when it is in neither place. Nothing (with a log line naming
// the file) when a marked file does not decode.
std::optional<std::string> readDataFile(const std::string& path);

// The table of a configuration file, through readDataFile.
std::optional<configTable> loadConfigFile(const std::string& path);
