#pragma once

// The error that stops a load of the game data: the message names the file and, where they
// apply, the row id and the column.

#include <optional>
#include <stdexcept>
#include <string>

// "file: row 7, column name: problem", leaving out the row or the column when not given.
std::string gameDataMessage(const std::string& fileName, const std::optional<int>& rowId,
                            const std::string& column, const std::string& problem);

class GameDataError : public std::runtime_error {
public:
    GameDataError(std::string fileName, std::optional<int> rowId, std::string column,
                  const std::string& problem);

    const std::string& fileName() const { return fileName_; }
    const std::optional<int>& rowId() const { return rowId_; }
    const std::string& column() const { return column_; }

private:
    std::string fileName_;
    std::optional<int> rowId_;
    std::string column_;
};
