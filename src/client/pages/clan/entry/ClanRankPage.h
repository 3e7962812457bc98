#pragma once

// The clan ranking and the search results (one pop-up over the running scene): the clans by
// level, then fighting power. The ranking shows places and construction progress; the search
// results offer each clan's details with its join button. A tap beside the list closes it.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "client/pages/clan/entry/ClanRows.h"
#include "common/logic/define/Enums.h"

#include <optional>

class clsClanRankPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpaipaiming.json";

    explicit clsClanRankPage(std::optional<Enum_factionRankType> showType = std::nullopt);

    void showClanList(std::vector<FactionListEntry> list);
    void show() override;

    Enum_factionRankType kind() const { return kind_; }

private:
    void openDetail(const FactionListEntry& entry);
    void close();

    Enum_factionRankType kind_;
    ClanPop pop_;
};
