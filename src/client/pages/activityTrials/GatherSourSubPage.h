#pragma once

// The activity hall's soul-gathering tab: the partners of the gathering list (collected ones
// first) shown one at a time with the arrows or picked from the list, their three souls, the
// gatherings left and the next one's price. A gathering runs Ready -> Playing (request sent,
// buttons hidden) -> Showing (the soul flies to its slot) -> Ready, and an error answer goes
// back to Ready.

#include "client/pages/activity/ActivitySubPage.h"
#include "platform/engine/Node.h"
#include "platform/fsm/StateMachine.h"

#include <optional>
#include <vector>

class clsGatherSourSubPage : public clsActivitySubPage, public fsm::StateHolder {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_juhun.json";
    static constexpr const char* kAnswer = "gatherSourResponse";
    static constexpr const char* kFlash = "ani_jiemianeffect_juhun1";
    static constexpr const char* kFlight = "ani_jiemianeffect_juhun2";
    static constexpr int kSoulIconTag = 123;
    static constexpr double kCellWidth = 120;
    static constexpr double kCellHeight = 160;
    static constexpr int kColumns = 4;

    clsGatherSourSubPage();

    void onchangestate(const fsm::Transition& /*transition*/) {}
    void tick(std::optional<double> /*dt*/) override { update(); }
    void update() override;
    // Whether the partner (the one shown when none is given) is in the player's collection.
    bool checkHeroCollected(std::optional<int> heroId = std::nullopt) const;
    // The server's pick: the soul flies to its slot, then the reward shows.
    void gotResult(int itemId);
    void openHeroList();
    void closeHeroList();

    const std::vector<int>& heroes() const { return heroList_; }
    int heroSelected() const { return heroSelected_; }

private:
    void gather();
    void step(int by);
    void drawHero();
    void send();

    std::vector<int> heroList_;
    int heroSelectedIndex_ = 1;
    int heroSelected_ = 0;
    int heroSelectedLast_ = 0;
    engine::NodePtr imgBody_;
};
