/*
 * Loads the game tables through a loader that rewrites the text of the edited files before parsing
 * and passes the rest to the shipped loader.
 */
#include "PlaybackTables.h"

#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/LoadConfigs.h"
#include "platform/host/core/FileIo.h"

#include <gtest/gtest.h>
#include <sstream>

namespace test {

namespace {

bool dropped(const std::string& line, const std::vector<int>& ids) {
    for (int id : ids) {
        // The comma belongs to the match, so dropping id 12 leaves the row of 120 alone.
        if (line.rfind(std::to_string(id) + ",", 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string edited(const std::string& text, const TableEdit& edit) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!dropped(line, edit.dropIds)) {
            // getline removes only the line feed, so a carriage return stays with its row. Ending
            // each row here also keeps an added row off the last shipped line.
            out += line + "\n";
        }
    }
    for (const std::string& row : edit.addRows) {
        out += row + "\r\n";
    }
    return out;
}

} // namespace

bool loadTablesWith(const std::map<std::string, TableEdit>& edits) {
    const std::filesystem::path root = IC_RESOURCE_ROOT;
    const ConfigLoader shipped = fileConfigLoader(root);
    const ConfigLoader loader = [&](const std::string& path) -> std::optional<configTable> {
        const std::string name = std::filesystem::path(path).filename().string();
        // Edits apply only to files that loadConfigs asks for, matched by bare file name.
        const auto edit = edits.find(name);
        if (edit == edits.end()) {
            return shipped(path);
        }
        const std::optional<std::string> text = host::readFile(root / path);
        if (!text) {
            return std::nullopt;
        }
        return loadData(edited(*text, edit->second), path);
    };
    const bool loaded = loadConfigs(loader);
    EXPECT_TRUE(loaded) << "the edited tables do not load";
    return loaded;
}

} // namespace test
