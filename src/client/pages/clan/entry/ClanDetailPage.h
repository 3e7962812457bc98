#pragma once

// One clan's details, opened from the search results, with the button to apply to it.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "client/pages/clan/entry/ClanRows.h"

class clsClanDetailPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai_xiangqing.json";

    explicit clsClanDetailPage(const FactionListEntry& entry);

    void initView(const FactionListEntry& entry);
    void show() override;

private:
    std::int64_t clanID_ = 0;
    ClanPop pop_;
};
