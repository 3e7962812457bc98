/*
 * Checks clone(): a value that is not a table comes back as it is, while a table becomes a new
 * table with its sharing, cycles, keys and insertion order kept. Tables compare by identity, so
 * the tests use == to tell a copy from its source, then write to one side and look at the other.
 * The optional second argument asks for a plain copy, which loses the fallback that class
 * instances and guarded rows read through.
 */
#include "common/base/Clone.h"

#include "common/base/ClassHelper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Clone, ValuesThatAreNotTablesComeBackAsTheyAre) {
    const Value f = Value::function([](const std::vector<Value>&) { return Value(); });
    EXPECT_EQ(clone(f), f);
    EXPECT_EQ(clone("text"), Value("text"));
    EXPECT_TRUE(clone(Value()).isNil());
}

TEST(Clone, KeepsSharingAndCyclesAndCopiesKeys) {
    Value shared = Value::table();
    shared.set("hp", 10);
    Value keyTable = Value::table();
    Value source = Value::table();
    // A copier that did not remember the tables it has already begun would never finish with this
    // field.
    source.set("self", source);
    source.set("a", shared);
    source.set("b", shared);
    source.set(keyTable, "by table key");

    const Value copy = clone(source);
    ASSERT_FALSE(copy == source);
    EXPECT_EQ(copy["self"], copy) << "a record that holds itself holds its copy";
    EXPECT_EQ(copy["a"], copy["b"]) << "two fields sharing a record share one copy";
    EXPECT_FALSE(copy["a"] == shared);
    EXPECT_EQ(copy["a"]["hp"], Value(10));

    // The entries are self, a, b and then the table key, so index 3 is the entry whose key is a
    // table.
    const auto& entries = copy.asTable()->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, Value("self")) << "insertion order is kept";
    EXPECT_TRUE(entries[3].first.isTable());
    EXPECT_FALSE(entries[3].first == keyTable) << "keys are copied like values";
    EXPECT_EQ(entries[3].second, Value("by table key"));

    shared.set("hp", 1);
    EXPECT_EQ(copy["a"]["hp"], Value(10)) << "the copy is independent of its source";

    // Tables are reference-counted: break the cycles so they can be freed.
    source.set("self", Value());
    copy.set("self", Value());
}

TEST(Clone, KeepsTheClassOfInstancesUnlessPlain) {
    const Value cls = makeClass("hero");
    cls.set("kind", "hero");
    const Value hero = cls["new"].call();

    const Value copy = clone(hero);
    EXPECT_EQ(copy["kind"], Value("hero"));
    EXPECT_EQ(copy.asTable()->fallback(), cls.asTable()) << "the copy is of the same class, not a copy of it";
    // "kind" is stored on the class and not on the instance, so a copy without a fallback finds
    // nothing.
    EXPECT_TRUE(clone(hero, true)["kind"].isNil());
}

TEST(Clone, CopyOfAReadOnlyRowReadsThroughAndRefusesWritesUnlessPlain) {
    Value row = Value::table();
    row.set("id", 7);
    // The guard owns just ___raw. Other reads fall through to the row, and writes are refused.
    auto guard = std::make_shared<Table>();
    guard->rawSet("___raw", row);
    guard->setFallback(row.asTable());
    guard->setReadOnly(true);

    const Value copy = clone(Value(guard));
    EXPECT_EQ(copy["id"], Value(7));
    row.set("id", 8);
    EXPECT_EQ(copy["id"], Value(8)) << "reads through to the row it was copied from";
    test::LogCapture log;
    EXPECT_THROW(copy.set("id", 1), ValueError);

    // Indexing the guard by ___raw gives the row itself, so this copies the row's own fields and
    // the result can be written without touching the row.
    const Value writable = clone(Value(guard)["___raw"], true);
    writable.set("id", 1);
    EXPECT_EQ(writable["id"], Value(1));
    EXPECT_EQ(row["id"], Value(8));

    const Value bare = clone(Value(guard), true);
    EXPECT_TRUE(bare["id"].isNil());
    EXPECT_NO_THROW(bare.set("id", 1));
}
