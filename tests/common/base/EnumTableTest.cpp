/*
 * Checks that CreateEnumTable turns a list of names into a table from name to 1-based position,
 * where a repeated name keeps its last position, and raises for non-tables.
 */
#include "common/base/EnumTable.h"

#include <gtest/gtest.h>

TEST(EnumTable, NamesMapToTheirPositionAndLaterNamesWin) {
    const Value e = CreateEnumTable(Value::list({"a", "b", "a"}));
    EXPECT_EQ(e["a"], Value(3));
    EXPECT_EQ(e["b"], Value(2));
    EXPECT_EQ(e.asTable()->size(), 2u);

    EXPECT_EQ(CreateEnumTable(Value::table()).asTable()->size(), 0u);
}

TEST(EnumTable, RefusesWhatIsNotAList) {
    EXPECT_THROW(CreateEnumTable("a"), ValueError);
    EXPECT_THROW(CreateEnumTable(Value()), ValueError);
}
