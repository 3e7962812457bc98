#pragma once

// The texts of an attribute record as the attribute panels show them in the digit atlas.

#include "common/logic/fightingValue/FightingValue.h"

#include <functional>
#include <string>
#include <string_view>

using AttributeTextCallback =
    std::function<void(const std::string& text, std::string_view field, double value)>;

// For each field that is not 0 and is one of the twenty shown: whole-number fields (atk, hp,
// def, speed, power) as their value; percentage fields as value / 100 with one decimal between
// the atlas's plus and percent signs. Other fields are skipped.
void showAttributeNumber(const FightingValue& record, const AttributeTextCallback& callback);
