#pragma once

// The damage page of the world boss, the expel battle and the clan boss: the total damage and
// each partner's share.

#include "client/pages/battle/ResultPage.h"

class clsHarmResultPage : public clsResultPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shanghaijiesuan.json";
    static constexpr std::size_t kPartnerSlots = 6;

    explicit clsHarmResultPage(ResultInfo resultInfo);

protected:
    // A boss fight ends in damage dealt, so it always sounds like a win.
    const char* enterSound() const override { return "eft_result_win"; }
    void showKindBlock() override;
};
