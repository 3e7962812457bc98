#pragma once

// Classes of plain records over Value tables. A class is a table that holds its methods and
//   __cname  the name given to makeClass,
//   super    the base, when there is one,
//   ctor     the initialiser, called by new with the instance and the arguments of new,
//   new      the factory: an empty instance whose fields fall back to the class, with its
//            "class" field set to the class, initialised by ctor.
// A class built on a base starts as a deep copy of the base as it stands at that moment, so
// its ctor is the base's until it sets its own and methods added to the base later do not
// reach it. Methods take the instance as their first argument and reach base methods, the
// base's ctor above all, explicitly through super.
//
// Classes over engine objects (scenes, nodes, widgets) are C++ classes deriving from the
// engine's node types, not Value tables; this helper builds only plain classes.

#include "common/base/Value.h"

#include <string_view>

// Throws ValueError when `base` is neither nil nor a table.
Value makeClass(std::string_view name, const Value& base = Value());
