/*
 * Checks how loaded config rows become table records and how those records are made read-only. The
 * tests go from a small table text through loadData to rowValue for one row or configValue for the
 * whole table, and then to readonly_table or readOnlyConfig. The record holds the rows by id next
 * to a "size" count, and keeps rows without an id in a list under a key of their own. A guard is
 * thin: it covers the row's own fields, not the lists inside.
 */
#include "common/dataLoader/ConfigValue.h"

#include "common/dataLoader/DataLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Builds the three header lines, of which the first is free text, and appends the rows as given.
// Each row has to bring its own CR LF, since a line without it is not read.
configTable load(std::string_view types, std::string_view names, std::string_view rows) {
    std::string text =
        "x\r\n" + std::string(types) + "\r\n" + std::string(names) + "\r\n" + std::string(rows);
    return std::move(*loadData(text, "t.csv"));
}

TEST(ConfigValue, RowRecordHoldsFieldsByName) {
    // The names after "$" label list elements by position. In loot the inner list 3|4|9 has type =
    // 3 and value = 4, and 9 has no name, so it stays at index 3. In pair just "p" is named, and
    // "q" stays at index 2.
    configTable t = load("#int,int,string,vector<int>,vector<vector<int>>,vector<string>",
                         "#id,a,s,list,loot$type|value,pair$x", "5,,txt,1|2,<1|2>%<3|4|9>,p|q\r\n");
    Value row = rowValue(*t.find(5));
    EXPECT_EQ(row["id"], Value(5));
    EXPECT_TRUE(row["a"].isNil());
    EXPECT_EQ(row["s"], Value("txt"));
    EXPECT_EQ(row["list"][2], Value(2));
    EXPECT_EQ(row["loot"][1]["value"], Value(2));
    EXPECT_EQ(row["loot"][2]["type"], Value(3));
    EXPECT_EQ(row["loot"][2][3], Value(9)); // beyond the names: kept at its position
    EXPECT_TRUE(row["loot"][1][1].isNil()); // named elements are not also positional
    EXPECT_EQ(row["pair"]["x"], Value("p"));
    EXPECT_EQ(row["pair"][2], Value("q"));
}

TEST(ConfigValue, LaterColumnOfTheSameNameWins) {
    configTable t = load("#int,int,int", "#id,a,a", "1,2,3\r\n2,4,\r\n3,5\r\n");
    EXPECT_EQ(rowValue(*t.find(1))["a"], Value(3));
    EXPECT_TRUE(rowValue(*t.find(2))["a"].isNil()); // the empty later field clears it
    EXPECT_EQ(rowValue(*t.find(3))["a"], Value(5)); // a short line never reaches the later one
    // The lookup by name on the table also leads to the later column, so both ways of reading
    // agree on 3.
    EXPECT_EQ(t.find(1)->number(*t.column("a")), 3.0);

    // "5,6" ends before the second id column and keeps id 5. "1,2,3" reaches it, so its id is 3
    // and nothing is filed under 1.
    Value ids = configValue(load("#int,int,int", "#id,a,id", "5,6\r\n1,2,3\r\n"));
    EXPECT_EQ(ids[5]["a"], Value(6)); // a short row keeps the id of the earlier column
    EXPECT_EQ(ids[3]["a"], Value(2));
    EXPECT_TRUE(ids[1].isNil());
}

TEST(ConfigValue, TableRecordKeepsRowsWithoutIdApart) {
    configTable t = load("#int,int", "#id,a", "1,10\r\n,20\r\n2,30\r\n");
    Value config = configValue(t);
    // The count takes in the row without an id.
    EXPECT_EQ(config["size"], Value(3));
    EXPECT_EQ(config[1]["a"], Value(10));
    EXPECT_EQ(config[2]["a"], Value(30));
    EXPECT_EQ(config[kNoIdRowsKey][1]["a"], Value(20));
    // The extra key appears just when there are such rows.
    EXPECT_FALSE(configValue(load("#int,int", "#id,a", "1,1\r\n")).asTable()->has(kNoIdRowsKey));
}

TEST(ConfigValue, ReadOnlyRowReadsThroughAndRefusesWrites) {
    Value row = Value::table();
    row.set("hp", 100);
    row.set("skills", Value::list({1, 2}));
    Value guard = readonly_table(row);

    EXPECT_EQ(guard["hp"], Value(100));
    EXPECT_TRUE(guard["missing"].isNil());
    // This is the row itself and not a copy, so whoever holds the guard can still reach the
    // writable table through it.
    EXPECT_EQ(guard["___raw"], row);
    ASSERT_EQ(guard.asTable()->size(), 1u); // walking the guard sees only ___raw

    test::LogCapture log;
    // An existing key and a missing one must fail alike. A guard that refused just the keys it
    // knows would let new fields in.
    for (const char* key : {"hp", "missing"}) {
        try {
            guard.set(key, 1);
            ADD_FAILURE() << "write to " << key << " was accepted";
        } catch (const ValueError& e) {
            EXPECT_STREQ(e.what(), "cann't modify config");
        }
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{".............", "............."}));
    EXPECT_EQ(row["hp"], Value(100));
    EXPECT_TRUE(row["missing"].isNil());

    guard["skills"].set(3, 3); // lists inside the row are plain
    EXPECT_EQ(row["skills"][3], Value(3));
}

TEST(ConfigValue, ReadOnlyConfigGuardsEveryRow) {
    configTable t = load("#int,int", "#id,a", "1,10\r\n,20\r\n");
    Value config = configValue(t);
    // Taken before the guarding, to show afterwards that ___raw holds this very table.
    Value plain = config[1];
    // Changes config in place: each row entry is replaced by a guard, while the table around them
    // stays writable.
    readOnlyConfig(config);

    EXPECT_EQ(config["size"], Value(2));
    EXPECT_EQ(config[1]["___raw"], plain);
    EXPECT_EQ(config[1]["a"], Value(10));
    test::LogCapture log;
    EXPECT_THROW(config[1].set("a", 1), ValueError);
    EXPECT_THROW(config[kNoIdRowsKey][1].set("a", 1), ValueError);
    config.set(3, "the table record stays writable");
    EXPECT_EQ(config[3], Value("the table record stays writable"));
}

} // namespace
