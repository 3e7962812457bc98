#pragma once

// A chapter's star chests: three chests, each with the stars it needs and three rewards. A
// chest is claimed with "mapRewardRequest"; the claimed state comes back in the record push
// (the chapter's star-chest flag), which redraws the open pop-up by its tag. A tap outside the
// controls closes it.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "common/logic/shapes/Shapes.h"

#include <vector>

class clsLevelRewardPage : public clsBasePage, public ChapterRewardView {
public:
    static constexpr const char* kLayout = "res/UI/ui_xingdengjiangli.json";
    static constexpr int kChests = 3;
    static constexpr int kZOrder = 10;
    static constexpr engine::Color3 kGrey{88, 88, 88};

    explicit clsLevelRewardPage(int mapID);

    void show() override;
    // Every chest from the record: the claim button while unclaimed, taking touches at full
    // colour once the chapter has the stars it needs and greyed without touches before; the
    // claimed mark once claimed.
    void update() override;
    // The claimed chest's three rewards pop up, 0.5 s apart.
    void receiveMapReward(int index) override;
    void hideAndDestroy() override;

    int mapID() const { return mapID_; }

private:
    void claim(int index);

    int mapID_;
    std::vector<RewardTier> tiers_;
    bool closing_ = false;
};

// Builds and shows the star chests of the chapter.
void openChapterRewards(int mapID);
