#pragma once

// The recruit result page: plays the result animation of a recruit answer (or of a partner
// gained another way), drops the stars of a single partner, then offers the next recruit, the
// partner card and closing. Its states are empty (no message yet), playing (no controls) and
// presented (the controls of the kind); the armature's movement events and the star drop's
// timed actions move it on. A repeat recruit replays on the same page.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "client/pages/recruit/RecruitRules.h"
#include "platform/engine/Armature.h"

#include <optional>

#include <other.pb.h>

class clsRecruitShowPage : public clsBasePage, public RecruitShowView {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhaomu_result.json";
    static constexpr const char* kCards = "pnl_zhongxindian";
    static constexpr int kTenCards = 10;
    static constexpr int kStars = 6;
    static constexpr int kCardZOrder = 20;

    clsRecruitShowPage();

    // Adds the page to the running scene.
    void show() override;
    // Shows the controls of the state and the kind; the token count.
    void update() override;
    void onRecievedMsg(const responseRecruit& message) override;
    // Shakes the widget root sideways for 0.14 s.
    void shadePage();

    RecruitType recruitType() const { return recruitType_; }
    // The message last shown.
    const std::optional<responseRecruit>& recruitMsg() const { return recruitMsg_; }
    // Unset until the first message, false while it plays, true once presented.
    std::optional<bool> canDestroy() const { return bCanDestroy_; }
    bool isShaked() const { return bShaked_; }
    engine::Armature* armature() const { return armature_.get(); }
    // Where img_star03 stands in the layout: the centre of every star row.
    engine::Vec2 starAnchor() const { return starAnchor_; }

private:
    void bindButtons();
    void closePage();
    void openCard(int index) const;
    // The partners the page shows cards for: the first ten of a ten-recruit, else the first.
    int shownCards() const;
    void dressCards();
    void onMovement(engine::MovementEvent event, const std::string& movement);
    void dropStars();
    void present();
    void stopDrop();

    RecruitType recruitType_ = ITEM;
    std::optional<responseRecruit> recruitMsg_;
    std::optional<bool> bCanDestroy_;
    bool bShaked_ = false;
    engine::ArmaturePtr armature_;
    engine::Vec2 starAnchor_;
    engine::Vec2 checkHome_;
    std::optional<engine::Vec2> rootHome_;
    std::optional<engine::ActionHandle> presenting_;
};
