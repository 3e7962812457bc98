// Feeds arbitrary bytes to the table reader: it must give a table, absent or a ConfigLoadError,
// never crash, and every row of a table must read back through the typed and the record view.

#include "QuietLog.h"
#include "common/dataLoader/ConfigValue.h"
#include "common/dataLoader/DataLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void readEveryField(const ConfigRow& row) {
    for (std::size_t c = 0; c < row.schema().columns.size() + 1; ++c) {
        (void)row.number(c);
        (void)row.text(c);
        if (auto lists = row.numberLists(c)) {
            for (std::size_t i = 0; i < lists->size(); ++i) {
                (void)(*lists)[i].size();
            }
        }
        if (auto named = row.namedTexts(c)) {
            (void)named->get("a");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::optional<configTable> table = loadData(text, "fuzz.csv");
        if (!table) {
            return 0;
        }
        for (ConfigRow row : table->rowsWithId()) {
            readEveryField(row);
        }
        for (ConfigRow row : table->rowsWithoutId()) {
            readEveryField(row);
        }
        Value record = configValue(*table);
        readOnlyConfig(record);
    } catch (const ConfigLoadError&) {
        // a broken row: reported, not a crash
    }
    (void)readVVInt(text);
    (void)readVString(text);
    return 0;
}
