#pragma once

// Another player's card: avatar, name, gender, VIP level, charm, level, total power and the six
// team slots, whose partners open that player's team view. A tap outside closes it.

#include "client/pages/BasePage.h"

#include <other.pb.h>

class clsOtherInfoPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_viewother.json";
    static constexpr int kZOrder = 10;
    static constexpr double kAvatarWidth = 92;
    static constexpr double kHeroIconScale = 0.85;
    static constexpr double kSlotFlipSeconds = 2;
    static constexpr double kStarGap = 3;

    explicit clsOtherInfoPage(const SimplePlayerDataMsg& player);

    void show() override;

protected:
    void onCleanup() override;

private:
    void drawAvatar();
    void drawTeam();
    void drawSlot(int slot, const HeroMsg* hero);
    void openTeam() const;
    void close();

    SimplePlayerDataMsg player_;
    bool closing_ = false;
};
