#pragma once

// The fail page: four ways to get stronger, each leaving the battle for a partner or
// equipment page that opens when the hub is entered again.

#include "CH/ch_common/FunctionGate.h"
#include "client/pages/battle/ResultPage.h"
#include "common/logic/define/FunctionPage.h"

#include <optional>

class clsFailResultPage : public clsResultPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhandoushibai.json";

    explicit clsFailResultPage(ResultInfo resultInfo);

protected:
    const char* enterSound() const override { return "eft_result_lost"; }
    void showKindBlock() override;

private:
    // Leaves for the feature page; a closed gate (when one guards it) shows its tip instead.
    void leaveFor(FunctionPage page, std::optional<Enum_Function> gate);
};
