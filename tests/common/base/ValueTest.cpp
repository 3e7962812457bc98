/*
 * Checks the dynamic Value type and its tables: equality, truth, order of entries, list length,
 * refused keys and the fallback chain. A Value that holds a table is a handle, so copies of it
 * refer to the same table and compare by identity. Several other tests build on these rules, above
 * all on insertion order and on the read-only guard.
 */
#include "common/base/Value.h"

#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Value, KindsAndEquality) {
    EXPECT_TRUE(Value().isNil());
    // Whole numbers and doubles are one kind, but a number does not equal its text, and asText()
    // raises on a number instead of converting it.
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_FALSE(Value(1) == Value("1"));
    Value a = Value::table();
    Value b = Value::table();
    EXPECT_EQ(a, a);
    EXPECT_FALSE(a == b); // tables compare by identity
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_FALSE(Value().truthy());
    EXPECT_TRUE(Value(0).truthy());
    EXPECT_TRUE(Value("").truthy());
    EXPECT_THROW((void)Value(1).asText(), ValueError);
}

TEST(Value, TablesIterateInInsertionOrder) {
    Value t = Value::table();
    t.set("zeta", 1);
    // Text and number keys are mixed on purpose: 10 comes before 2 because it was set first, so
    // nothing sorts the number keys.
    t.set(10, 2);
    t.set("alpha", 3);
    t.set(2, 4);
    std::vector<Value> keys;
    for (const auto& [k, v] : t.asTable()->entries()) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<Value>{"zeta", 10, "alpha", 2}));

    t.set(10, Value()); // removal keeps the order of the rest
    keys.clear();
    for (const auto& [k, v] : t.asTable()->entries()) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<Value>{"zeta", "alpha", 2}));
    EXPECT_EQ(t["alpha"], Value(3));
}

// The length is the end of the unbroken run from key 1. With 1, 2, 3 and 5 set it is 3, and
// removing 2 from 1..5 leaves 1 although 3 to 5 are still there.
TEST(Value, ListLengthFollowsTheBorder) {
    Value l = Value::list({"a", "b", "c"});
    const Table& t = *l.asTable();
    EXPECT_EQ(t.length(), 3u);
    l.set(5, "e");
    EXPECT_EQ(t.length(), 3u);
    l.set(4, "d");
    EXPECT_EQ(t.length(), 5u); // filling the gap joins the later key
    l.set(2, Value());
    EXPECT_EQ(t.length(), 1u);
    EXPECT_EQ(l[-0.0], Value()); // -0 and 0 are one key, and it is absent
}

TEST(Value, NilAndNanKeysAreRefused) {
    Value t = Value::table();
    EXPECT_THROW(t.set(Value(), 1), ValueError);
    EXPECT_THROW(t.set(std::nan(""), 1), ValueError);
    // Reading with a nil key is harmless and gives nil. Just writing raises.
    EXPECT_TRUE(t[Value()].isNil());
}

TEST(Value, FallbackChainAndReadOnlyGuard) {
    Value row = Value::table();
    row.set("hp", 100);
    auto guard = std::make_shared<Table>();
    guard->rawSet("___raw", row);
    guard->setFallback(row.asTable());
    guard->setReadOnly(true);
    Value g(guard);

    EXPECT_EQ(g["hp"], Value(100));
    test::LogCapture log;
    // hp exists on the row and not on the guard. The write must neither create it on the guard nor
    // pass through to the row.
    EXPECT_THROW(g.set("hp", 1), ValueError);
    EXPECT_TRUE(log.contains("............."));
    EXPECT_EQ(row["hp"], Value(100));
}
