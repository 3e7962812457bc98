/*
 * Checks jsonEncode and jsonDecode from both ends: the exact text a value gives, the value a text
 * gives, and the errors for what either refuses. Both return a result holding a value and an
 * error, and the helpers unwrap it for cases that should succeed. Tables are handles to shared
 * data, which the cycle and nesting tests rely on. Object entries keep their order through both
 * directions, so many checks compare whole texts.
 */
#include "common/json/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A failed encode is reported here but does not stop the test, so the caller's own comparison
// fails as well.
std::string encoded(const Value& v) {
    JsonResult<std::string> r = jsonEncode(v);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value;
}

Value decoded(std::string_view text) {
    JsonResult<Value> r = jsonDecode(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value;
}

// Keys come out in the table's own entry order, unsorted. The value must hold a table, as the
// pointer from asTable() is used unchecked.
std::vector<Value> keysOf(const Value& t) {
    std::vector<Value> keys;
    for (const auto& entry : t.asTable()->entries()) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

TEST(Json, EncodesScalarsAndNumbersWithoutNeedlessFractions) {
    // Whole numbers print without a fraction even past the signed 32-bit range, as 4294967295
    // shows, and negative zero loses its sign. 1e300 takes an exponent instead of 301 digits.
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value(), "null"},         {Value(true), "true"},
        {Value(3), "3"},           {Value(-0.0), "0"},
        {Value(100000), "100000"}, {Value(1.5), "1.5"},
        {Value(0.35), "0.35"},     {Value(4294967295.0), "4294967295"},
        {Value(1e300), "1e+300"},  {Value("a\"b\n"), R"("a\"b\n")"},
        {Value("仙"), "\"仙\""},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(encoded(value), text) << value;
    }
}

TEST(Json, ListsBecomeArraysAndOtherTablesObjects) {
    EXPECT_EQ(encoded(Value::list({1, "two", true})), R"([1,"two",true])");
    EXPECT_EQ(encoded(Value::table()), "{}");

    Value locks = Value::table();
    locks.set(50001, 1);
    locks.set(50140, 1);
    EXPECT_EQ(encoded(locks), R"({"50001":1,"50140":1})");

    Value sparse = Value::table(); // a hole makes it an object
    sparse.set(1, "a");
    sparse.set(3, "c");
    EXPECT_EQ(encoded(sparse), R"({"1":"a","3":"c"})");

    Value mixed = Value::list({"a"});
    // One text key is enough to turn the list into an object. Its element at number key 1 is then
    // written under the name "1", and 2.5 becomes "2.5".
    mixed.set("name", "x");
    mixed.set(2.5, "half");
    EXPECT_EQ(encoded(mixed), R"({"1":"a","name":"x","2.5":"half"})");

    Value outOfOrder = Value::table(); // keys 1..n in any insertion order still form a list
    outOfOrder.set(2, "b");
    outOfOrder.set(1, "a");
    EXPECT_EQ(encoded(outOfOrder), R"(["a","b"])");
}

TEST(Json, DecodesInDocumentOrder) {
    Value v = decoded(R"({"zeta":1,"alpha":{"b":[10,20],"a":null},"50001":true})");
    // Sorting would put "50001" first and "zeta" last, so this comparison fails if the decoder
    // reorders keys.
    EXPECT_EQ(keysOf(v), (std::vector<Value>{"zeta", "alpha", "50001"}));
    // Lists count from 1, so index 2 of [10,20] is 20.
    EXPECT_EQ(v["alpha"]["b"][2], Value(20));
    EXPECT_EQ(v["alpha"]["b"].asTable()->length(), 2u);
    EXPECT_FALSE(v["alpha"].asTable()->has("a")); // null is absent
    EXPECT_EQ(v["50001"], Value(true));
    EXPECT_TRUE(v[50001].isNil()); // object keys stay texts

    for (const char* empty : {"[]", "{}", " { } "}) {
        Value e = decoded(empty);
        ASSERT_TRUE(e.isTable()) << empty;
        EXPECT_TRUE(e.asTable()->empty()) << empty;
    }
    // The null leaves no entry at 2, so the length stops at 1, yet the 3 stays at its own position
    // instead of moving down.
    Value holes = decoded("[1,null,3]");
    EXPECT_EQ(holes.asTable()->length(), 1u);
    EXPECT_EQ(holes[3], Value(3));
}

TEST(Json, RoundTripKeepsValuesAndOrder) {
    Value record = Value::table();
    record.set("gameSpeed", 1.5);
    record.set("bAutoUseSkill", false);
    record.set("PvPRecordFlags", Value::list({1500000000, 1500000100}));
    Value locks = Value::table();
    locks.set("50047", 1);
    record.set("heroLockRecord", locks);
    std::string text = encoded(record);
    // Comparing texts instead of tables checks key order along with the values. The lock id is set
    // as a text key because a number key would come back as text.
    EXPECT_EQ(encoded(decoded(text)), text);
}

TEST(Json, RefusesWhatJsonCannotHold) {
    // Returns the error of an encode that has to fail. Errors give a path from the root "$", with
    // a key or a list position after each dot.
    const auto errorOf = [](const Value& v) {
        JsonResult<std::string> r = jsonEncode(v);
        EXPECT_FALSE(r.ok()) << r.value;
        return r.error;
    };
    Value withFunction = Value::table();
    withFunction.set("cb", Value::function([](const std::vector<Value>&) { return Value(); }));
    EXPECT_EQ(errorOf(withFunction), "cannot encode a function at $.cb");

    Value nan = Value::list({std::numeric_limits<double>::quiet_NaN()});
    EXPECT_NE(errorOf(nan).find("at $.1"), std::string::npos);
    EXPECT_NE(errorOf(Value(INFINITY)).find("at $"), std::string::npos);

    Value boolKey = Value::table();
    boolKey.set(true, 1);
    EXPECT_NE(errorOf(boolKey).find("boolean key"), std::string::npos);

    // Number 7 and text "7" are two different keys in a table, but both would be written as the
    // object name "7", so one entry would hide the other.
    Value clash = Value::table();
    clash.set(7, "number");
    clash.set("7", "text");
    EXPECT_NE(errorOf(clash).find("\"7\""), std::string::npos);

    Value gbk = Value::table();
    gbk.set("name", std::string("\xD6\xD0")); // GBK, not UTF-8
    EXPECT_EQ(errorOf(gbk), "cannot encode a text that is not UTF-8 at $.name");
    EXPECT_FALSE(jsonEncode(Value(std::string("\xED\xA0\x80"))).ok()); // a surrogate
}

TEST(Json, RefusesCyclesButNotSharedTables) {
    // The same table reached twice by separate branches is no cycle: it is written out in full at
    // each place.
    Value shared = Value::list({1});
    Value twice = Value::table();
    twice.set("a", shared);
    twice.set("b", shared);
    EXPECT_EQ(encoded(twice), R"({"a":[1],"b":[1]})");

    Value outer = Value::table();
    Value inner = Value::table();
    outer.set("inner", inner);
    // Setting this after inner was put into outer still closes the loop, because outer holds the
    // same table and not a copy.
    inner.set("back", outer);
    JsonResult<std::string> r = jsonEncode(outer);
    EXPECT_EQ(r.error, "cannot encode a table that contains itself at $.inner.back");
    inner.set("back", Value()); // break the cycle so the tables can be freed
}

TEST(Json, InvalidTextGivesAnErrorNamingThePlace) {
    // Columns count from 1. In the first case the second line is a space, "b" in quotes at 2 to 4,
    // the colon at 5 and the unexpected brace at 6. Text that ends early is reported one past its
    // last character, so "[1,2" gives column 5. 1e400 is well formed but too large for a double,
    // and the error quotes it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"a\":1,\n \"b\":}", "line 2, column 6"}, {"", "line 1, column 1"}, {"[1,2", "line 1, column 5"},
        {"{\"a\":1} x", "line 1, column 9"},         {"[1e400]", "1e400"},     {"\"\xD6\xD0\"", "line 1"},
    };
    for (const auto& [text, where] : cases) {
        JsonResult<Value> r = jsonDecode(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_TRUE(r.value.isNil()) << text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.error.rfind("not valid JSON: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(where), std::string::npos) << r.error;
    }
}

TEST(Json, DeepNestingIsRefusedBothWays) {
    // Only the two sides of the limit are pinned: 600 levels fail and 100 pass. The exact limit
    // may move between them without breaking this test.
    std::string deep(600, '[');
    deep += std::string(600, ']');
    JsonResult<Value> r = jsonDecode(deep);
    EXPECT_NE(r.error.find("nested deeper than"), std::string::npos) << r.error;

    std::string fine(100, '[');
    fine += std::string(100, ']');
    EXPECT_TRUE(jsonDecode(fine).ok());

    Value chain = Value::table();
    // cursor starts as a second handle to chain's table. Assigning next to it later moves the
    // handle one level down and leaves chain at the top.
    Value cursor = chain;
    for (int i = 0; i < 600; ++i) {
        Value next = Value::table();
        cursor.set("n", next);
        cursor = next;
    }
    EXPECT_NE(jsonEncode(chain).error.find("nested deeper than"), std::string::npos);
}
