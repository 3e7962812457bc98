#pragma once

// The built game tables with a few rows of the test's own: rows added to a table (in its
// shipped text form, after the shipped rows) and rows dropped by id, so a test can play a
// skill the tables do not have, or lose an effect row the shipped skills name.

#include <map>
#include <string>
#include <vector>

namespace test {

struct TableEdit {
    std::vector<std::string> addRows; // whole lines, fields separated by ","
    std::vector<int> dropIds;
};

// Loads the built tables with the edits, keyed by file name ("skillData.csv"); false (and the
// test fails) when they do not load.
bool loadTablesWith(const std::map<std::string, TableEdit>& edits);

} // namespace test
