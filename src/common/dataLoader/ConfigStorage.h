#pragma once

// What a configuration table holds, shared by the table (which fills it) and its rows (which
// read it). Internal to the module.

#include "common/dataLoader/ConfigRow.h"
#include "common/dataLoader/NumberIdIndex.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace configDetail {

struct RowRecord {
    std::uint32_t firstField;
    std::uint32_t fieldCount;
    std::uint32_t line;
};

struct Storage {
    std::string fileName;
    ConfigSchema schema;
    std::vector<char> text;
    std::vector<Field> fields;
    std::vector<double> numbers;
    std::vector<std::string_view> texts;
    std::vector<Slice> lists; // inner lists of "vector<vector<int>>" fields, slices of `numbers`
    std::vector<RowRecord> rows;
    std::vector<std::uint32_t> withId;
    std::vector<std::uint32_t> withoutId;
    NumberIdIndex numberIds;
    std::unordered_map<std::string_view, std::uint32_t> textIds;
    std::size_t rowStart = 0; // first field of the row being built
};

// Offsets and counts are 32-bit: a table past this size is refused.
inline constexpr std::size_t kStorageLimit = std::numeric_limits<std::uint32_t>::max();

inline const Field& absentField() {
    static const Field absent{};
    return absent;
}

inline std::string_view textOf(const Storage& s, const Field& f) {
    return std::string_view(s.text.data() + f.slice.offset, f.slice.count);
}

} // namespace configDetail
