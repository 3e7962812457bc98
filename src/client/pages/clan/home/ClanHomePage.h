#pragma once

// The clan home of a member: the clan's grounds with five buildings and a header with the
// clan's name, level, scrolling notice and picture. Four buildings open halls kept as the
// page's children, each made on its first visit: the contribution hall, the clan store, the
// member hall and the clan boss (the last two made by their modules, ClanHalls.h); the fifth
// only shows a tip. The member hall's building carries the join-request red dot.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "client/pages/clan/home/ClanHalls.h"
#include "platform/engine/Geometry.h"

#include <memory>

class clsClanContributePage;
class clsClanStorePage;

class clsClanHomePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai_ditu.json";
    static constexpr int kZOrder = 1;
    static constexpr int kHallZOrder = 3;
    static constexpr int kBottomBarZOrder = 5;
    // Notices longer than this many characters scroll.
    static constexpr int kNoticeStillLength = 20;
    static constexpr double kNoticeRest = 2;
    static constexpr double kNoticeRise = 120;
    static constexpr double kNoticeRiseSeconds = 7;
    static constexpr double kCloudRise = 5;
    static constexpr double kCloudSeconds = 1;
    static constexpr double kClanPictureScale = 1.4;
    static constexpr const char* kClanPictureFile = "faction.jpg";
    static constexpr const char* kClanPictureStencil = "res/UI/main/btn_touxiang01.png";
    static constexpr int kTipBossNotYet = 600034;
    static constexpr int kTipComingSoon = 200002;
    // The bottom bar's node name on the layout.
    static constexpr const char* kBottomBarName = "clanAction";

    clsClanHomePage();

    // The open clan home among the running scene's children; nothing when none is.
    static clsClanHomePage* running();

    void initView();
    void refreshIcon();
    void show() override;
    // Each visible hall redrawn, then the header.
    void update() override;
    void remindJoinRequest();

    // The halls made so far (nothing before their first visit).
    clsClanContributePage* clanContributePage() const { return clanContributePage_.get(); }
    clsClanStorePage* clanStorePage() const { return clanStorePage_.get(); }
    clsBasePage* clanMessagePage() const { return clanMessagePage_.get(); }
    clsBasePage* clanBossPage() const { return clanBossPage_.get(); }
    engine::Vec2 noticPosition() const { return noticPosition_; }

protected:
    void onCleanup() override;

private:
    void bindBuildings();
    void openContributeHall();
    void openStore();
    void openBoss();
    void openHall(std::shared_ptr<clsBasePage>& hall, ClanHall kind);
    void addHall(const std::shared_ptr<clsBasePage>& hall);
    void startClouds();
    void addBottomBar();

    std::shared_ptr<clsClanContributePage> clanContributePage_;
    std::shared_ptr<clsClanStorePage> clanStorePage_;
    std::shared_ptr<clsBasePage> clanMessagePage_;
    std::shared_ptr<clsBasePage> clanBossPage_;
    engine::Vec2 noticPosition_;
    ClanPop pop_;
};
