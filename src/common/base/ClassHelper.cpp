/*
 * Builds classes as tables: makeClass starts from an empty table or a copy of the base, then sets
 * the class's own fields.
 */
#include "common/base/ClassHelper.h"

#include "common/base/Clone.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// `new` holds its class weakly: the class holds `new`, and a strong hold would keep both alive
// for ever.
Value factoryOf(const TableRef& cls) {
    return Value::function([weakClass = std::weak_ptr<Table>(cls)](const std::vector<Value>& args) {
        const TableRef owner = weakClass.lock();
        if (!owner) {
            throw ValueError("new: the class no longer exists");
        }
        auto instance = std::make_shared<Table>();
        instance->setFallback(owner);
        instance->rawSet("class", Value(owner));
        std::vector<Value> ctorArgs{Value(instance)};
        // Calling new with a and b runs ctor with the instance, a and b.
        ctorArgs.insert(ctorArgs.end(), args.begin(), args.end());
        // Looked up at each call, so a ctor set after makeClass is used.
        owner->get("ctor").call(ctorArgs);
        return Value(instance);
    });
}

} // namespace

Value makeClass(std::string_view name, const Value& base) {
    if (!base.isNil() && !base.isTable()) {
        throw ValueError("makeClass: the base of " + std::string(name) + " is a " + base.typeName() +
                         ", not a class");
    }
    Value cls = base.isNil() ? Value::table() : clone(base);
    if (base.isNil()) {
        cls.set("ctor", Value::function([](const std::vector<Value>&) { return Value(); }));
    } else {
        // Refers to the base itself, not the copy, and replaces any "super" copied from the base.
        cls.set("super", base);
    }
    cls.set("__cname", name);
    // Must replace the "new" copied from the base, which would still create instances of the base.
    cls.set("new", factoryOf(cls.asTable()));
    return cls;
}
