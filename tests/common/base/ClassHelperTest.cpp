/*
 * Checks makeClass, which builds classes out of plain Value tables. A class's "new" creates an
 * instance, points its "class" field at the class and runs "ctor" with the instance in front of
 * the caller's arguments. A subclass starts with its base's members as they were when it was
 * defined and reaches the base through "super".
 */
#include "common/base/ClassHelper.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Args = std::vector<Value>;

Value method(NativeFunction f) {
    return Value::function(std::move(f));
}

// A base with a ctor that records its argument, and a subclass that calls it through super.
struct Hierarchy {
    Value base = makeClass("unit");
    Value derived;

    Hierarchy() {
        // a[0] is the instance; the caller's arguments start at a[1].
        base.set("ctor", method([](const Args& a) {
                     a[0].set("hp", a[1]);
                     return Value();
                 }));
        base.set("describe", method([](const Args& a) { return Value("unit " + a[0]["name"].asText()); }));
        derived = makeClass("hero", base);
        // Captures this and reads derived at call time, so the Hierarchy must stay in place while
        // its classes are used.
        derived.set("ctor", method([this](const Args& a) {
                        // Names hero's own super instead of going through the instance's class.
                        // For an "elite" instance that class's super is hero, and this ctor would
                        // call itself without end.
                        derived["super"]["ctor"].call(a);
                        a[0].set("name", a[2]);
                        return Value();
                    }));
    }
};

} // namespace

TEST(ClassHelper, NewBuildsAnInstanceThatLooksItsMethodsUpInTheClass) {
    Hierarchy h;
    const Value hero = h.derived["new"].call({120, "li"});

    EXPECT_EQ(hero["class"], h.derived);
    EXPECT_EQ(hero["class"]["__cname"], Value("hero"));
    EXPECT_EQ(hero["hp"], Value(120)) << "the base ctor ran through super";
    EXPECT_EQ(hero["name"], Value("li"));
    EXPECT_EQ(hero["describe"].call({hero}), Value("unit li"));
    // The three are class, hp and name.
    EXPECT_EQ(hero.asTable()->size(), 3u) << "methods stay in the class";
    EXPECT_EQ(h.derived["super"], h.base);
    EXPECT_TRUE(h.base["super"].isNil());
}

TEST(ClassHelper, SubclassTakesItsBaseAsItStoodAtDefinition) {
    Hierarchy h;
    h.base.set("later", method([](const Args&) { return Value(1); }));
    EXPECT_TRUE(h.derived["later"].isNil());

    const Value sub = makeClass("elite", h.derived);
    EXPECT_EQ(sub["ctor"], h.derived["ctor"]) << "ctor is the base's until the class sets its own";
    // Elite sets no ctor, so hero's runs and stores the second argument as the name.
    EXPECT_EQ(sub["new"].call({5, "wu"})["name"], Value("wu"));
    EXPECT_EQ(h.derived["new"].call({5, "wu"})["class"], h.derived) << "each class has its own new";
}

TEST(ClassHelper, ClassWithoutBaseHasAQuietCtor) {
    const Value cls = makeClass("queue");
    const Value instance = cls["new"].call({1, 2});
    EXPECT_EQ(instance.asTable()->size(), 1u) << "only its class field";
    // A base has to be a class table; a function is refused with a ValueError.
    EXPECT_THROW(makeClass("scene", Value::function([](const Args&) { return Value(); })), ValueError);
}
