#pragma once

// The display rows of the currencies, keyed by loot type. Their texts are UTF-8 already
// (isNoUTF8), unlike the GBK texts of the configuration tables.

#include "common/logic/define/Enums.h"

#include <map>
#include <string_view>

struct CurrencyRow {
    std::string_view name;
    std::string_view icon;
    std::string_view describe;
    std::string_view source;
    bool isNoUTF8 = true;
};

extern const std::map<Enum_LootType, CurrencyRow> VAR_CURRENCY_CONFIG;
