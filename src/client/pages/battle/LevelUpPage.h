#pragma once

// The lead hero's level-up over whatever scene runs (the battle after its result, the hub
// after a sweep or an explore): the old and new level, stamina and vigour, the feature the
// new level opens and a go button that leads there. It adds itself to the running scene at
// z-order 101 (tag kTagLevelUpPage), without the page manager.
//
// Taps close it only from 0.5 s after its burst effect has ended. Over the hub it fades
// away; over any other scene it stays and its destroy listener leaves that scene. Closing
// and the go button's way out of the battle are taken once.

#include "client/pages/BasePage.h"
#include "client/pages/battle/LeadUpLevel.h"
#include "client/utils/guide/GuideHooks.h"
#include "common/logic/define/FunctionPage.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <optional>

class clsLevelUpPage : public clsBasePage, public GuideTargetOwner {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhujueshengji.json";
    static constexpr int kZOrder = 101;
    static constexpr int kBurstEffect = 1000;
    // After the burst, before taps close the page.
    static constexpr double kTapDelay = 0.5;
    static constexpr int kTextFontSize = 22;

    static std::shared_ptr<clsLevelUpPage> create(const LeadUpLevel& record);
    explicit clsLevelUpPage(const LeadUpLevel& record);

    // Adds the page to the running scene and plays its entrance.
    void show() override;
    // Runs when the go button is used while the hub runs.
    void setGotoListener(std::function<void()> listener) { gotoListener_ = std::move(listener); }
    // Runs when the page is closed.
    void setDestroyListener(std::function<void()> listener) { destroyListener_ = std::move(listener); }
    // Closes the page, once: the destroy listener runs, and over the hub the page fades away.
    void hideAndDestroy() override;

    // The tutorial's target: the go button when the player's level is the level; nothing
    // otherwise, and a player already above it skips the tutorial's current event.
    ui::Button* getGuideTarget(int level) override;

    bool bSkipShow() const { return bSkipShow_; }
    std::optional<FunctionPage> newFunctionType() const { return newFunctionType_; }
    ui::Button* btn_qianwang() const { return btn_qianwang_; }

protected:
    void onCleanup() override;

private:
    void buildAnnouncement(int newLevel);
    void playBurst();
    void onGo();

    bool bSkipShow_ = false;
    bool closing_ = false;
    bool leaving_ = false;
    std::optional<FunctionPage> newFunctionType_;
    ui::Button* btn_qianwang_ = nullptr;
    std::function<void()> gotoListener_;
    std::function<void()> destroyListener_;
};
