/*
 * Checks the copying of named fields between protobuf messages and tables, in both directions, and
 * the decoding of a message from its type name and bytes. Copying out goes by field presence and
 * merely logs an unknown name, whereas copying in raises ValueError for an unknown name or a value
 * that does not fit. The two directions also treat absence differently: an unset single field
 * leaves the table alone, but a key the table lacks clears the message's field. Most tests start
 * from the message built by samplePlayer().
 */
#include "common/base/PbCopy.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

#include <PbCopySample.pb.h>

namespace {

using pbcopysample::Player;

// Sets every field these tests use except scale, which stays unset so that the skipping of absent
// fields can be seen.
Player samplePlayer() {
    Player p;
    p.set_level(30);
    // 2^40 = 1099511627776 does not fit in 32 bits, so a narrowing copy would show.
    p.set_gold(1LL << 40);
    p.set_vip(0); // set, though zero
    p.set_rate(0.25);
    p.set_online(false);
    p.set_name("li");
    // The length is given because the zero byte would otherwise end the text at once.
    p.set_avatar(std::string("\0\xff", 2));
    p.set_colour(pbcopysample::GREEN);
    p.mutable_weapon()->set_id(7);
    p.add_bag()->set_name("sword");
    p.add_ids(4);
    p.add_ids(5);
    return p;
}

} // namespace

TEST(PbCopy, CopiesTheListedFieldsTheMessageHolds) {
    const Value dest = Value::table();
    dest.set("scale", "kept");
    dest.set("untouched", 1);
    pbCopy2Table(samplePlayer(), dest,
                 {"level", "gold", "vip", "rate", "scale", "online", "name", "avatar", "colour", "weapon",
                  "bag", "ids"});

    EXPECT_EQ(dest["level"], Value(30));
    EXPECT_EQ(dest["gold"], Value(1099511627776.0));
    EXPECT_EQ(dest["vip"], Value(0)) << "presence, not a comparison with 0";
    EXPECT_EQ(dest["rate"], Value(0.25));
    EXPECT_EQ(dest["scale"], Value("kept")) << "an unset field leaves the destination as it was";
    EXPECT_EQ(dest["online"], Value(false));
    EXPECT_EQ(dest["avatar"], Value(std::string("\0\xff", 2)));
    EXPECT_EQ(dest["colour"], Value(2));
    EXPECT_EQ(dest["weapon"]["id"], Value(7));
    EXPECT_TRUE(dest["weapon"]["name"].isNil()) << "a sub-record holds only the fields that are set";
    EXPECT_EQ(dest["bag"].asTable()->length(), 1u);
    // Repeated fields become lists that count from 1, so bag[1] is the first item and ids[2] is
    // the second id added.
    EXPECT_EQ(dest["bag"][1]["name"], Value("sword"));
    EXPECT_EQ(dest["ids"][2], Value(5));
    EXPECT_EQ(dest["untouched"], Value(1));
}

TEST(PbCopy, AbsentSubMessageIsSkippedAndAbsentListIsEmpty) {
    const Value dest = Value::table();
    const Value stale = Value::list({1, 2});
    dest.set("weapon", "old");
    dest.set("ids", stale);
    test::LogCapture log;
    // A default Player has no field set. The repeated field still overwrites its key, because an
    // empty list cannot be told from an absent one.
    pbCopy2Table(Player(), dest, {"weapon", "ids", "nosuch"});

    EXPECT_EQ(dest["weapon"], Value("old"));
    ASSERT_TRUE(dest["ids"].isTable());
    EXPECT_EQ(dest["ids"].asTable()->size(), 0u) << "the server's empty list replaces the stale one";
    EXPECT_TRUE(dest["nosuch"].isNil());
    EXPECT_TRUE(log.contains("pbcopysample.Player has no field nosuch"));
}

TEST(PbCopy, TableToMessageSetsListedFieldsAndClearsMissingOnes) {
    // Starts from a filled message, so that replaced, cleared and untouched fields can be told
    // apart afterwards.
    Player dest = samplePlayer();
    const Value source = Value::table();
    source.set("level", 31);
    source.set("colour", 1);
    source.set("weapon", Value::table());
    // get() hands back the same table that source holds, so this write lands inside source. The
    // sample's weapon has id 7 and this record has none, hence the id must be gone after the copy.
    source.get("weapon").set("name", "axe");
    source.set("bag", Value::list({Value::table(), Value::table()}));
    source.set("ids", Value::list({9}));
    tableCopy2Pb(source, dest, {"level", "colour", "weapon", "bag", "ids", "name"});

    EXPECT_EQ(dest.level(), 31);
    EXPECT_EQ(dest.colour(), pbcopysample::RED);
    EXPECT_FALSE(dest.weapon().has_id()) << "a record replaces the whole sub-message";
    EXPECT_EQ(dest.weapon().name(), "axe");
    EXPECT_EQ(dest.bag_size(), 2);
    ASSERT_EQ(dest.ids_size(), 1);
    EXPECT_EQ(dest.ids(0), 9);
    EXPECT_FALSE(dest.has_name()) << "a key the source lacks clears the field";
    EXPECT_TRUE(dest.has_gold()) << "unlisted fields stay";

    // Back again: the record of a message goes into the message unchanged.
    const Value record = Value::table();
    const Player original = samplePlayer();
    pbCopy2Table(original, record, {"gold", "weapon", "bag", "avatar", "online"});
    Player copy;
    tableCopy2Pb(record, copy, {"gold", "weapon", "bag", "avatar", "online"});
    EXPECT_EQ(copy.gold(), original.gold());
    EXPECT_EQ(copy.weapon().id(), 7);
    EXPECT_EQ(copy.bag(0).name(), "sword");
    EXPECT_EQ(copy.avatar(), original.avatar());
    EXPECT_TRUE(copy.has_online());
}

TEST(PbCopy, ValuesThatDoNotFitAreRefusedAndLeaveTheMessageAsItWas) {
    // The numbers sit just past a limit: 4294967296 is 2^32, 9.3e18 is above 2^63 (about 9.22e18)
    // and 1e39 is above the largest 32-bit float (about 3.4e38). The others have the wrong kind,
    // such as the number 1 for a bool, which is not converted.
    const std::pair<const char*, Value> cases[] = {
        {"level", "30"},
        {"level", 1.5},
        {"level", 4294967296.0},
        {"vip", -1},
        {"gold", 9.3e18},
        {"scale", 1e39},
        {"online", 1},
        {"name", 3},
        {"colour", 3},
        {"weapon", 5},
        {"ids", Value::list({"x"})},
        {"nosuch", 1},
    };
    for (const auto& [key, value] : cases) {
        Player dest = samplePlayer();
        const Value source = Value::table();
        source.set("level", 99); // listed first, so a partial copy would show
        // For the level cases this replaces the 99, so the bad value is the one under test.
        source.set(key, value);
        EXPECT_THROW(tableCopy2Pb(source, dest, {"level", key}), ValueError) << key << " = " << value;
        // 30 is the sample's own level. Finding it intact shows that a failure in a later field
        // also keeps the earlier ones from being written.
        EXPECT_EQ(dest.level(), 30) << key;
    }

    Player dest;
    // A table with a text key does not count as a list, so it cannot fill a repeated field.
    const Value notAList = Value::table();
    notAList.set("x", 1);
    const Value source = Value::table();
    source.set("ids", notAList);
    EXPECT_THROW(tableCopy2Pb(source, dest, {"ids"}), ValueError);
    const Value withStrayField = Value::table();
    // The key list names just the top-level field. The record inside is taken whole, so a key
    // unknown to the sub-message has to raise.
    withStrayField.set("weapon", Value::table());
    withStrayField.get("weapon").set("colour", 1);
    EXPECT_THROW(tableCopy2Pb(withStrayField, dest, {"weapon"}), ValueError);
}

TEST(PbCopy, MessagesDecodeByName) {
    EXPECT_EQ(_pbMessage2Table(Value()).asTable()->size(), 0u);

    // The argument is a pair: the full type name, then the serialized bytes.
    const Value record =
        _pbMessage2Table(Value::list({"pbcopysample.Player", samplePlayer().SerializeAsString()}));
    EXPECT_EQ(record["level"], Value(30));
    EXPECT_EQ(record["bag"][1]["name"], Value("sword"));
    EXPECT_TRUE(record["scale"].isNil());

    EXPECT_THROW(_pbMessage2Table(Value::list({"pbcopysample.Nothing", ""})), ValueError);
    // Both bytes have their continuation bit set, so the first field tag never ends and the parse
    // fails.
    EXPECT_THROW(_pbMessage2Table(Value::list({"pbcopysample.Player", "\xff\xff"})), ValueError);
    EXPECT_THROW(_pbMessage2Table("pbcopysample.Player"), ValueError);
    EXPECT_THROW(_pbMessage2Table(Value::list({"pbcopysample.Player", 3})), ValueError);
}
