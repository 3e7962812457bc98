#pragma once

// The rewards a gift code gave: one icon per slot ("pnl_icon01", "pnl_icon02", ...; rewards
// past the last slot get none), and on OK every reward pops up, 0.7 s apart, before the
// dialog fades away. It replaces the entry dialog.

#include "client/pages/BasePage.h"

#include <google/protobuf/repeated_ptr_field.h>
#include <vector>

#include <playerinfo.pb.h>

class clsCDKeyShowPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_libaoneirong.json";
    static constexpr double kCloseSeconds = 0.3;
    static constexpr double kIconScale = 0.9;

    explicit clsCDKeyShowPage(const google::protobuf::RepeatedPtrField<RewardMsg>& rewards);

    // At z-order 1 in the running scene under kTagCDKeyShowPage; the entry dialog goes.
    void show() override;
    // Fills the icon slots from the rewards.
    void initView(const std::vector<RewardMsg>& rewards);

protected:
    void onCleanup() override;

private:
    void confirm();

    std::vector<RewardMsg> rewards_;
    bool closing_ = false;
};
