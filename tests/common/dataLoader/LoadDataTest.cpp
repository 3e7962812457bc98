#include "common/dataLoader/DataLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The text is passed in directly, so this path is just the name that appears in messages and no
// such file is opened.
constexpr const char* kFile = "res/Data/test.csv";

// A table text from its lines, each ended with CR LF.
std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

std::string table(std::string_view types, std::string_view names,
                  std::initializer_list<std::string_view> rows) {
    // Three header lines come first, so the row at index i is on line i + 4. The line numbers
    // expected below follow from that.
    std::string text = crlf({"designers' line", types, names});
    for (std::string_view row : rows) {
        text.append(row).append("\r\n");
    }
    return text;
}

// For texts that are expected to load. An absent result raises here, so the test fails at once and
// does not go on with an empty optional.
configTable load(const std::string& text) {
    std::optional<configTable> t = loadData(text, kFile);
    if (!t) {
        throw std::runtime_error("the table did not load");
    }
    return std::move(*t);
}

// Gives -1 for a row whose id is missing or not a number. The schema must have an "id" column,
// because the lookup result is used unchecked.
double idOf(const ConfigRow& row) {
    return row.number(*row.schema().find("id")).value_or(-1);
}

TEST(LoadData, FieldsGoUnderTheirColumns) {
    configTable t = load(table("#int,int,string,bool", "#id,a,b,flag", {"7,,x,1", "8,3", "9,1.5,,0"}));
    ASSERT_EQ(t.size(), 3u);
    ColumnIndex a = *t.column("a"), b = *t.column("b"), flag = *t.column("flag");

    ConfigRow r7 = *t.find(7);
    EXPECT_FALSE(r7.has(a)); // an empty number field leaves the column absent, not 0
    EXPECT_EQ(r7.text(b), "x");
    // A bool column is stored as a number, 1 or 0.
    EXPECT_EQ(r7.number(flag), 1.0);
    EXPECT_EQ(r7.line(), 4u);

    ConfigRow r8 = *t.find(8);
    EXPECT_EQ(r8.number(a), 3.0);
    EXPECT_FALSE(r8.has(b)); // a short line lacks the trailing columns
    // The line "8,3" has two fields. The count follows the line and not the four columns of the
    // schema.
    EXPECT_EQ(r8.fieldCount(), 2u);

    ConfigRow r9 = *t.find(9);
    EXPECT_EQ(r9.number(a), 1.5);
    EXPECT_EQ(r9.text(b), ""); // an empty text field is the empty text
    EXPECT_EQ(r9.number(flag), 0.0);
    EXPECT_FALSE(r9.text(a)); // another kind reads as absent
    EXPECT_FALSE(t.find(10));
}

TEST(LoadData, ListColumnsAndElementNames) {
    configTable t = load(table("#int,vector<int>,vector<string>,vector<vector<int>>,vector<int>,string",
                               "#id,skills,tags$first|second,loot$type|value,a$,b$c",
                               {"1,1|2|3,x|y|z,<1|2>%<3|4|5>,4,s"}));
    const ConfigSchema& s = t.schema();
    ASSERT_EQ(s.columns.size(), 6u);
    EXPECT_EQ(s.columns[2].name, "tags");
    EXPECT_EQ(s.columns[2].elementNames, (TextList{"first", "second"}));
    EXPECT_EQ(s.columns[3].name, "loot");
    EXPECT_EQ(s.columns[4].name, "a$");  // no text after "$": an ordinary name
    EXPECT_EQ(s.columns[5].name, "b$c"); // not a list column: "$" is part of the name
    EXPECT_TRUE(s.columns[5].elementNames.empty());

    ConfigRow row = *t.find(1);
    NumberSpan skills = row.numbers(1).value();
    EXPECT_EQ(NumberList(skills.begin(), skills.end()), (NumberList{1, 2, 3}));
    auto tags = row.namedTexts(2);
    ASSERT_TRUE(tags);
    const std::string_view* second = tags->get("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, "y");
    EXPECT_EQ(tags->get("third"), nullptr);
    EXPECT_EQ(row.texts(2)->size(), 3u); // an element beyond the names is kept
    ASSERT_EQ(row.numberLists(3)->size(), 2u);
    EXPECT_EQ(row.numberLists(3).value()[1].size(), 3u);
    // The second argument picks the inner list, counted from 0. Index 1 is 3|4|5, so under the
    // names type|value the value is 4.
    auto loot = row.namedNumbers(3, 1);
    ASSERT_TRUE(loot);
    EXPECT_FALSE(row.namedNumbers(3, 2)); // no third inner list
    const double* value = loot->get("value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 4);
    EXPECT_FALSE(row.namedNumbers(1)); // no element names
    EXPECT_EQ(*s.columns[3].elementIndex("value"), 1u);
}

TEST(LoadData, NameSplitsAtTheLastDollarAndNotOnTheFirstColumn) {
    // "p$q$r|s" is cut at its last "$", giving the name p$q and the elements r and s. The first
    // column keeps "id$x" whole although its type is a list.
    configTable t = load(table("#vector<int>,vector<int>", "#id$x,p$q$r|s", {}));
    EXPECT_EQ(t.schema().columns[0].name, "id$x");
    EXPECT_EQ(t.schema().columns[1].name, "p$q");
    EXPECT_EQ(t.schema().columns[1].elementNames, (TextList{"r", "s"}));
}

struct HeaderCase {
    const char* types;
    const char* names;
    std::vector<std::string> columns;
};

TEST(LoadData, HeaderEntries) {
    // The type line decides how many columns there are. Without "#" the text before the first
    // comma is dropped, and a lone "#int" yields no column because no comma ends it.
    const HeaderCase cases[] = {
        {"#int,string", "#id,name", {"id", "name"}},
        {"#int,,string", "#id,,name", {"id", "name"}}, // an empty entry is no column
        {"#int,string,", "#id,name,", {"id", "name"}},
        {"x#int,string", "x#id,name", {"id", "name"}},     // the first entry follows the first "#"
        {"#int,string", "#id,name,extra", {"id", "name"}}, // names beyond the types are unused
        {",int,string", ",id,name", {"id", "name"}},       // no "#": only the entries after commas
        {"#int", "#id", {}},                               // a first entry needs its comma
        {"#,int", "#,id", {"id"}},
    };
    for (const HeaderCase& c : cases) {
        configTable t = load(table(c.types, c.names, {}));
        std::vector<std::string> names;
        for (const ConfigColumn& col : t.schema().columns) {
            names.push_back(col.name);
        }
        EXPECT_EQ(names, c.columns) << c.types << " / " << c.names;
    }
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<double> ids; // ids of the rows read, in file order
};

TEST(LoadData, LinesAreCutAtCrLf) {
    const std::string head = "free\r\n#int,string\r\n#id,s\r\n";
    // A line is the stretch just before a CR LF, reaching back to the nearest CR, LF or caret. In
    // "10,a^3,b" that leaves "3,b", so the id is 3 and the part before the caret is lost.
    const LineCase cases[] = {
        {"plain", head + "1,a\r\n2,b\r\n", {1, 2}},
        {"last row without CR LF", head + "1,a\r\n2,b", {1}},
        {"caret starts the line", head + "10,a^3,b\r\n", {3}},
        {"bare CR starts the line", head + "10,a\r4,b\r\n", {4}},
        {"bare LF starts the line", head + "10,a\n5,b\r\n", {5}},
        {"CR before CR LF", head + "6,a\r\r\n", {}}, // the line is empty: a row without id
    };
    for (const LineCase& c : cases) {
        // The case without a final CR LF logs a warning, which is not what this test looks at.
        test::LogCapture log;
        configTable t = load(c.text);
        std::vector<double> ids;
        for (ConfigRow row : t.rowsWithId()) {
            ids.push_back(idOf(row));
        }
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(LoadData, CaretInsideAFieldStartsTheLine) {
    configTable t = load(table("#int,string,int", "#id,s,n", {"10,a^b,7"}));
    ASSERT_EQ(t.size(), 1u);
    ConfigRow row = t.rowsWithoutId()[0]; // read as "b,7": "b" is no id
    EXPECT_EQ(row.fieldCount(), 2u);
    EXPECT_EQ(row.text(1), "7");
}

TEST(LoadData, TooFewLinesGiveAbsentWithoutMessage) {
    // No line, one line and two lines: all are short of the three header lines, and this counts as
    // "no table" and not as an error worth logging.
    for (const std::string& text : {std::string(), crlf({"x"}), crlf({"x", "#int,int"})}) {
        test::LogCapture log;
        EXPECT_FALSE(loadData(text, kFile));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(LoadData, ThreeLinesMakeAnEmptyTable) {
    for (const char* types : {"#int,int", "#vector<int>,int"}) { // no row has a list id to refuse
        configTable t = load(table(types, "#id,a", {}));
        EXPECT_EQ(t.size(), 0u) << types;
        EXPECT_TRUE(t.rowsWithId().empty()) << types;
    }
}

TEST(LoadData, TheIdIsTheLastIdColumnTheRowReaches) {
    // "5,6" ends before the second id column, so id 5 stands. "1,2,3" reaches it and gets id 3.
    // "7,8," reaches it with an empty field, which takes the 7 away and leaves the row without an
    // id.
    configTable t = load(table("#int,int,int", "#id,a,id", {"5,6", "1,2,3", "7,8,"}));
    EXPECT_EQ(t.size(), 3u);
    ASSERT_TRUE(t.find(5)) << "a short row keeps the id of the earlier column";
    EXPECT_EQ(t.find(5)->number(1), 6.0);
    // A row answers with the column it really reaches, so this short row names column 0 and not
    // the later column 2.
    EXPECT_EQ(t.find(5)->column("id"), 0u);
    ASSERT_TRUE(t.find(3)) << "the later column overwrites the earlier";
    EXPECT_FALSE(t.find(1));
    EXPECT_FALSE(t.find(7)) << "an empty later field clears the id";
    ASSERT_EQ(t.rowsWithoutId().size(), 1u);
    EXPECT_EQ(t.rowsWithoutId()[0].number(1), 8.0);
}

TEST(LoadData, WarnsWhenTextIsNotRead) {
    {
        test::LogCapture log;
        // There are four lines to the eye, but without any CR LF the loader finds none, so the
        // result is absent and the warning tells why.
        EXPECT_FALSE(loadData("free\n#int,int\n#id,a\n1,2\n", kFile));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(
            log.lines()[0],
            "res/Data/test.csv: the line ends are LF only, so the table has no lines (save it with CR LF)");
    }
    {
        test::LogCapture log;
        configTable t = load(table("#int,int", "#id,a", {"1,2"}) + "2,3");
        EXPECT_EQ(t.size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "res/Data/test.csv: line 5 does not end with CR LF and is not read");
    }
    {
        test::LogCapture log;
        // A text that ends properly must not warn.
        load(table("#int,int", "#id,a", {"1,2"}));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(LoadData, RowsWithoutIdAreKeptApart) {
    // "7" has no comma and so no field at all; ",5" has an empty id field.
    configTable t = load(table("#int,int", "#id,a", {"1,10", "7", ",5", "2,20"}));
    // The size counts rows of both kinds, two with an id and two without.
    EXPECT_EQ(t.size(), 4u);
    ASSERT_EQ(t.rowsWithId().size(), 2u);
    ASSERT_EQ(t.rowsWithoutId().size(), 2u);
    EXPECT_EQ(t.find(1)->number(1), 10.0); // the first row without id does not replace row 1
    EXPECT_EQ(t.find(2)->number(1), 20.0);
    EXPECT_EQ(t.rowsWithoutId()[0].fieldCount(), 0u);
    EXPECT_EQ(t.rowsWithoutId()[1].number(1), 5.0);
    EXPECT_EQ(t.rowsWithoutId()[1].line(), 6u);
}

TEST(LoadData, IdsInAnyOrderAreFound) {
    std::string text = table("#int,int", "#id,a", {});
    std::vector<int> ids;
    for (int i = 0; i < 200; ++i) {
        // 37 and 200 share no factor, so each id from 1 to 200 comes up exactly once. The order
        // jumps back now and then: i = 5 gives 186 and i = 6 gives 23.
        ids.push_back((i * 37) % 200 + 1); // 1..200, out of order
        text += std::to_string(ids.back()) + "," + std::to_string(i) + "\r\n";
    }
    configTable t = load(text);
    for (int i = 0; i < 200; ++i) {
        std::optional<ConfigRow> row = t.find(ids[i]);
        ASSERT_TRUE(row) << ids[i];
        // The second field holds the row's position in the file, which proves that the lookup
        // found the right row and not just some row.
        EXPECT_EQ(row->number(1), i);
    }
    // The values just outside the range and one between two ids must find nothing, so a lookup may
    // not settle for the nearest id.
    EXPECT_FALSE(t.find(0));
    EXPECT_FALSE(t.find(201));
    EXPECT_FALSE(t.find(1.5));
}

TEST(LoadData, TextIdsAndZero) {
    // Under a text column "-0" is kept as text and found by exactly that text. Under a number
    // column it is the number 0.
    configTable t = load(table("#string,int", "#id,a", {"ab,1", "-0,2"}));
    EXPECT_EQ(t.find("ab")->number(1), 1.0);
    EXPECT_EQ(t.find("-0")->number(1), 2.0);
    configTable n = load(table("#int,int", "#id,a", {"-0,2"}));
    EXPECT_EQ(n.find(0)->number(1), 2.0); // -0 and 0 are one id
}

TEST(LoadData, FailureMessages) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // These problems give an absent result and one log line, with no exception. The messages are
    // compared letter by letter, spelling included. An unknown type in the first column ends in
    // LoadData1, one in a later column in LoadData2. The row "1,,x" has three fields, but the
    // empty type entry made no column, so there are just two columns to take them.
    const Case cases[] = {
        {"unknown type", table("#int,float", "#id,a", {}),
         "res/Data/test.csv  float filed name error in LoadData2"},
        {"unknown first type", table("#num,int", "#id,a", {}),
         "res/Data/test.csv  num filed name error in LoadData1"},
        {"field beyond the columns", table("#int,,string", "#id,a", {"1,,x"}),
         "res/Data/test.csv filedReader error in LoadData3\t1,,x"},
        {"field beyond the columns of a list id", table("#vector<int>,,string", "#id,a", {"1,,x"}),
         "res/Data/test.csv filedReader error in LoadData3\t1,,x"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(loadData(c.text, kFile)) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0], c.message) << c.name;
    }
}

TEST(LoadData, BrokenRowsRaiseNamingFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        std::string message;
    };
    const Case cases[] = {
        {"first column without a name", table("#int,int", "#", {"1,2"}), 4,
         "res/Data/test.csv:4: the first column has no name: 1res/Data/test.csv1,2"},
        {"duplicate id", table("#int,int", "#id,a", {"1,2", "3,4", "1,5"}), 6,
         "res/Data/test.csv:6: duplicate id 1 (first on line 4)"},
        {"duplicate after ids out of order", table("#int,int", "#id,a", {"2,2", "1,4", "2,5"}), 6,
         "res/Data/test.csv:6: duplicate id 2 (first on line 4)"},
        {"duplicate text id", table("#string,int", "#id,a", {"k,2", "k,5"}), 5,
         "res/Data/test.csv:5: duplicate id \"k\" (first on line 4)"},
        {"nameless column", table("#int,int,int", "#id,a", {"1,2", "2,3,4"}), 5,
         "res/Data/test.csv:5: column 3 has a type but no name"},
        {"list id", table("#vector<int>,int", "#id,a", {"1|2,3"}), 4,
         "res/Data/test.csv:4: the id is a list; an id is a number or a text"},
        {"the key of the rows without id as an id", table("#int,string", "#a,id", {"1,x", "2,___noid"}), 5,
         "res/Data/test.csv:5: the id \"___noid\" is the key of the rows without id"},
        {"the key of the row count as an id", table("#int,string", "#a,id", {"1,x", "2,size"}), 5,
         "res/Data/test.csv:5: the id \"size\" is the key of the row count"},
    };
    for (const Case& c : cases) {
        // Caught by hand, since the message, file name and line of the error are all compared.
        try {
            loadData(c.text, kFile);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConfigLoadError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
            EXPECT_EQ(e.fileName(), kFile) << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name;
        }
    }
}

TEST(LoadData, RequireColumnNamesTheFile) {
    configTable t = load(table("#int,string", "#id,name", {}));
    // The result is the column's index counted from 0, so "name" is 1.
    EXPECT_EQ(t.requireColumn("name", FieldKind::Text), 1u);
    EXPECT_THROW(
        {
            try {
                t.requireColumn("hp", FieldKind::Number);
            } catch (const ConfigLoadError& e) {
                EXPECT_STREQ(e.what(), "res/Data/test.csv: no column \"hp\"");
                // Thrown on after the message check, so that EXPECT_THROW can still see the type
                // of the error.
                throw;
            }
        },
        ConfigLoadError);
    // The column exists but holds text. A wrong kind raises the same error type as a missing
    // column.
    EXPECT_THROW(t.requireColumn("name", FieldKind::Numbers), ConfigLoadError);
}

TEST(LoadData, FromFileReadsBytesWithItsPathAsName) {
    test::TempDir dir;
    auto path = dir / "t.csv";
    // The stream closes at the end of this statement, so the file is complete before it is loaded.
    // Binary mode keeps the CR LF that ends the lines.
    std::ofstream(path, std::ios::binary) << table("#int,string", "#id,s", {"1,\xc9\xcf"});
    std::optional<configTable> t = loadDataFromFile(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fileName(), path.string());
    EXPECT_EQ(t->find(1)->text(1), "\xc9\xcf");
    // A missing file gives an absent result and does not raise.
    EXPECT_FALSE(loadDataFromFile(dir / "missing.csv"));
}

} // namespace
