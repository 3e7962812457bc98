/*
 * Composes the text of a load error from the parts that are known and keeps those parts, so a
 * handler can read them without parsing the text.
 */
#include "common/logic/config/GameDataError.h"

#include <utility>

std::string gameDataMessage(const std::string& fileName, const std::optional<int>& rowId,
                            const std::string& column, const std::string& problem) {
    std::string text = fileName;
    std::string where;
    if (rowId) {
        where = "row " + std::to_string(*rowId);
    }
    // Without a row the column comes first, as in "file: column name: problem".
    if (!column.empty()) {
        where += (where.empty() ? "column " : ", column ") + column;
    }
    if (!where.empty()) {
        text += ": " + where;
    }
    return text + ": " + problem;
}

// The base class is initialised before the members, so the message is built before fileName and
// column are moved from.
GameDataError::GameDataError(std::string fileName, std::optional<int> rowId, std::string column,
                             const std::string& problem)
    : std::runtime_error(gameDataMessage(fileName, rowId, column, problem)), fileName_(std::move(fileName)),
      rowId_(rowId), column_(std::move(column)) {}
