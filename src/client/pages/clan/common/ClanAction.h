#pragma once

// The bottom bar of every clan page: its home button fades the owner page out, then runs the
// main callback (the clan list and the clan home: close for good) or, without one, hides the
// owner for reuse (the halls, uncovering the clan home). The owner adds the bar to its layout.

#include "client/pages/clan/common/ClanPop.h"
#include "client/scene/BaseWidget.h"
#include "platform/ui/Widget.h"

#include <functional>

class clsBasePage;

inline constexpr const char* kClanActionLayout = "res/UI/ui_bangpai_gongnengtiao.json";
inline constexpr double kClanHomeFadeSeconds = 0.4;

class clsClanAction : public clsBaseWidget {
public:
    explicit clsClanAction(clsBasePage& owner);

    void setCallBackMain(std::function<void()> callback) { callBackMain_ = std::move(callback); }
    // Pops the bar in.
    void show();

private:
    void goHome();

    clsBasePage& owner_;
    ui::WidgetPtr layout_;
    std::function<void()> callBackMain_;
    ClanPop pop_;
};
