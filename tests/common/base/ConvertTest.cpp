/*
 * Pins how loosely typed values are turned into numbers, whole numbers, truth values and tables,
 * along with the small table and range helpers beside them. The conversions do not raise on odd
 * input: tonum and toint fall back to 0, and totable still gives a table. The cases therefore
 * concentrate on the edge between input that is read and input that falls back.
 */
#include "common/base/Convert.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    Value x;
    int base;
    double expected;
};

} // namespace

TEST(Convert, TonumReadsNumbersAndNumericTexts) {
    // The base applies to texts, so 7.5 in base 16 stays 7.5. "zz" in base 36 is 35 * 36 + 35 =
    // 1295. Bases 1 and 37 lie just outside the usable range of 2 to 36 and give 0, as does a text
    // that overflows, such as "1e400".
    const NumberCase cases[] = {
        {7.25, 10, 7.25}, {"12.7", 10, 12.7}, {" -3e2\t", 10, -300},   {"+.5", 10, 0.5},
        {"5.", 10, 5},    {"0x1F", 10, 31},   {"-0X10", 10, -16},      {"ff", 16, 255},
        {"-101", 2, -5},  {"zz", 36, 1295},   {7.5, 16, 7.5},          {"", 10, 0},
        {"abc", 10, 0},   {"1e", 10, 0},      {"12 3", 10, 0},         {"--1", 10, 0},
        {"inf", 10, 0},   {"nan", 10, 0},     {"1e400", 10, 0},        {"0x", 10, 0},
        {"1.5", 16, 0},   {"12", 1, 0},       {"12", 37, 0},           {"+1", 16, 0},
        {Value(), 10, 0}, {true, 10, 0},      {Value::table(), 10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tonum(c.x, c.base), c.expected) << c.x << " in base " << c.base;
    }
}

TEST(Convert, TointFloorsTowardMinusInfinityAndNeverLeavesTheWholeRange) {
    // Rounding goes down and not toward zero, so -0.5 becomes -1. Huge values stop at 2^53 =
    // 9007199254740992, up to which a double holds every whole number exactly, but infinities and
    // NaN become 0 and not that limit.
    const std::pair<Value, double> cases[] = {
        {-0.5, -1},
        {-1.5, -2},
        {2.5, 2},
        {"12.7", 12},
        {"-12.7", -13},
        {"x", 0},
        {Value(), 0},
        {std::nan(""), 0},
        {kInf, 0},
        {-kInf, 0},
        {1e300, 9007199254740992.0},
        {-1e300, -9007199254740992.0},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(toint(x), expected) << x;
    }
    EXPECT_EQ(toint(3.99), 3);
}

TEST(Convert, TruthAndTables) {
    EXPECT_FALSE(tobool(Value()));
    EXPECT_FALSE(tobool(false));
    EXPECT_TRUE(tobool(0));
    EXPECT_TRUE(tobool(""));

    Value t = Value::table();
    EXPECT_EQ(totable(t), t);
    EXPECT_TRUE(totable(5).isTable());
}

TEST(Convert, IssetSeesFallbackFieldsAndRefusesNonTables) {
    Value cls = Value::table();
    cls.set("method", 1);
    auto instance = std::make_shared<Table>();
    instance->setFallback(cls.asTable());
    // A stored false separates "has a value" from "is true".
    instance->rawSet("own", false);
    const Value obj(instance);

    EXPECT_TRUE(isset(obj, "own")) << "false is a value";
    EXPECT_TRUE(isset(obj, "method"));
    EXPECT_FALSE(isset(obj, "missing"));
    EXPECT_FALSE(isset(obj, Value()));
    EXPECT_FALSE(isset("text", 1));
}

TEST(Convert, IsInTableLooksAtEveryValueUnderAnyKey) {
    Value inner = Value::table();
    Value t = Value::table();
    t.set("a", 3);
    t.set(7, "seven");
    t.set("inner", inner);

    EXPECT_TRUE(isInTable(t, 3.0));
    EXPECT_TRUE(isInTable(t, "seven"));
    EXPECT_TRUE(isInTable(t, inner));
    EXPECT_FALSE(isInTable(t, Value::table())) << "tables compare by identity";
    EXPECT_FALSE(isInTable(t, "a")) << "keys are not values";
    EXPECT_FALSE(isInTable(3, 3));
}

// The order of the tests shows when the bounds are crossed. With lo 5 and hi 1, x = 3 is above 1
// and gives 1, while x = 0 passes the upper test, is below 5 and gives 5.
TEST(Convert, ClampTestsTheUpperBoundFirst) {
    struct {
        double lo, hi, x, expected;
    } const cases[] = {
        {0, 10, 15, 10}, {0, 10, -3, 0}, {0, 10, 4, 4}, {5, 1, 3, 1}, {5, 1, 0, 5}, {5, 1, 9, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clamp(c.lo, c.hi, c.x), c.expected) << c.lo << ".." << c.hi << " of " << c.x;
    }
}
