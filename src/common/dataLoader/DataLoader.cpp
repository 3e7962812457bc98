/*
 * Parses configuration text into a configTable in one pass: the text is cut into lines, the type
 * and name lines become the schema, and a RowReader feeds the remaining lines to the table field
 * by field. Failure takes two forms: a wrong shape (too few lines, unknown type, surplus field)
 * gives an absent result, while bad content raises ConfigLoadError, which passes through to the
 * caller. Either way no partly filled table gets out.
 */
#include "common/dataLoader/DataLoader.h"

#include "common/dataLoader/ConfigLines.h"
#include "common/dataLoader/FieldReaders.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"

#include <string>

namespace {

constexpr std::size_t kTypeLine = 1;
constexpr std::size_t kNameLine = 2;
constexpr std::size_t kFirstDataLine = 3;

// Types of every column, or absent after printing which column is wrong.
std::optional<std::vector<ColumnType>> readTypes(std::string_view line, std::string_view fileName) {
    std::vector<ColumnType> types;
    for (std::string_view entry : headerEntries(line)) {
        std::optional<ColumnType> type = columnTypeNamed(entry);
        // `types` holds the columns accepted so far, so its size + 1 is the position, counted from
        // 1, of the entry being refused.
        if (!type) {
            host::logLine(std::string(fileName) + "  " + std::string(entry) +
                          " filed name error in LoadData" + std::to_string(types.size() + 1));
            return std::nullopt;
        }
        types.push_back(*type);
    }
    return types;
}

// base$a|b on a list column (not the first): split at the last "$" with text on both sides.
ConfigColumn namedColumn(std::string_view name, ColumnType type, bool firstColumn) {
    ConfigColumn column;
    column.type = type;
    std::size_t dollar = name.rfind('$');
    // The bounds on `dollar` keep both parts non-empty: "a$b$c" gives the name "a$b" with one
    // element name "c", while "$a" and "a$" stay whole as plain names.
    if (!firstColumn && isListType(type) && dollar != std::string_view::npos && dollar > 0 &&
        dollar + 1 < name.size()) {
        column.name = std::string(name.substr(0, dollar));
        column.elementNames = readVString(name.substr(dollar + 1));
    } else {
        column.name = std::string(name);
    }
    return column;
}

ConfigSchema readSchema(const std::vector<ColumnType>& types, const std::vector<std::string_view>& names) {
    ConfigSchema schema;
    schema.columns.reserve(types.size());
    // The type line decides how many columns there are; names beyond the last type are dropped.
    for (std::size_t i = 0; i < types.size(); ++i) {
        // A column without a name keeps an empty one; a row that reaches it fails.
        std::string_view name = i < names.size() ? names[i] : std::string_view();
        schema.columns.push_back(namedColumn(name, types[i], i == 0));
    }
    return schema;
}

class RowReader {
public:
    RowReader(configTable& table, std::string_view fileName, bool firstColumnNamed)
        : table_(table), fileName_(fileName), firstColumnNamed_(firstColumnNamed) {}

    // False after printing that the line has more fields than the table has columns.
    bool read(std::string_view line, std::size_t lineNumber) {
        // Checked per row, so a table whose name line is empty still loads when it has no data
        // rows.
        if (!firstColumnNamed_) {
            throw ConfigLoadError(std::string(fileName_), lineNumber,
                                  "the first column has no name: 1" + std::string(fileName_) +
                                      std::string(line));
        }
        // A line without a comma adds no field, even if it has text, yet still ends as a row.
        std::size_t comma = line.find(',');
        if (comma != std::string_view::npos) {
            std::size_t start = 0;
            for (;;) {
                // For "7,ab" this reads [0,1) and then [2,4). The last field runs to the end of
                // the line, so "7," gives a second, empty field.
                std::size_t end = comma == std::string_view::npos ? line.size() : comma;
                if (!readNext(line, start, end, lineNumber)) {
                    return false;
                }
                if (comma == std::string_view::npos) {
                    break;
                }
                start = comma + 1;
                comma = line.find(',', start);
            }
        }
        table_.endRow(lineNumber);
        return true;
    }

private:
    bool readNext(std::string_view line, std::size_t start, std::size_t end, std::size_t lineNumber) {
        const ConfigSchema& schema = table_.schema();
        // The table keeps the column position, so endRow must close each row before the next line
        // is read.
        std::size_t index = table_.fieldsInRow();
        // The row may be half filled at this point; loadData then drops the whole table.
        if (index >= schema.columns.size()) {
            host::logLine(std::string(fileName_) + " filedReader error in LoadData" +
                          std::to_string(index + 1) + "\t" + std::string(line));
            return false;
        }
        const ConfigColumn& column = schema.columns[index];
        if (column.name.empty()) {
            throw ConfigLoadError(std::string(fileName_), lineNumber,
                                  "column " + std::to_string(index + 1) + " has a type but no name");
        }
        table_.addField(line.substr(start, end - start));
        return true;
    }

    configTable& table_;
    std::string_view fileName_;
    bool firstColumnNamed_;
};

} // namespace

std::optional<configTable> loadData(std::string_view text, std::string_view fileName) {
    // The table keeps its own copy of the text; its rows' texts are views into it.
    std::vector<char> copy(text.begin(), text.end());
    // Lines must be cut from the copy, not from `text`: addField requires views into the table's
    // own buffer.
    std::string_view source(copy.data(), copy.size());
    std::vector<std::string_view> lines = cutConfigLines(source, fileName);
    if (lines.size() < kFirstDataLine) {
        return std::nullopt;
    }
    std::optional<std::vector<ColumnType>> types = readTypes(lines[kTypeLine], fileName);
    if (!types) {
        return std::nullopt;
    }
    std::vector<std::string_view> names = headerEntries(lines[kNameLine]);
    // Moving the vector hands over its buffer without relocating it, so `lines` and `names` stay
    // valid afterwards.
    configTable table(std::string(fileName), readSchema(*types, names), std::move(copy));
    table.reserve(lines.size() - kFirstDataLine);
    RowReader reader(table, fileName, !names.empty());
    for (std::size_t i = kFirstDataLine; i < lines.size(); ++i) {
        // Messages count lines from 1, so the first data row, index 3, is reported as 4.
        if (!reader.read(lines[i], i + 1)) {
            return std::nullopt;
        }
    }
    return table;
}

std::optional<configTable> loadDataFromFile(const std::filesystem::path& path) {
    std::optional<std::string> text = host::readFile(path);
    if (!text) {
        return std::nullopt;
    }
    return loadData(*text, path.string());
}
