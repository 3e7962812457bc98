#pragma once

// The world boss: the countdown to the next fight or to the end of the running one, the boss's
// hit points, the own damage and place, the rest after an attack (cleared early for gems), the
// last fight's results, the embedded top-ten damage board and a damage number for every hit
// the server pushes, paced across the page's 0.1 s tick. Every time comes from the server.

#include "client/pages/BasePage.h"
#include "client/pages/rank/DamageBoard.h"
#include "client/scene/main/HubHooks.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include <bossbattle.pb.h>

class clsBossBattlePage : public clsBasePage, public HubReturnView, public OwnMusicView {
public:
    static constexpr const char* kLayout = "res/UI/ui_shijieboss.json";
    static constexpr double kTickSeconds = 0.1;
    // A damage number waits this long after the one before (counted on ticks with hits waiting).
    static constexpr double kHitPause = 0.1;
    // After the page is entered again, queued numbers wait this long.
    static constexpr double kResumeDelay = 0.5;
    static constexpr int kLastRankedPlace = 10;
    static constexpr int kNotRanked = 11;

    struct Hit {
        double hp = 0;
        std::int64_t harm = 0;
    };

    clsBossBattlePage();

    void show() override;
    // When first shown, and when the hub comes back after a battle: asks for the information
    // again and lets the waiting numbers go on half a second later.
    void onEnter() override;
    void update() override;
    void playBGM() override;

    void onTick(double dt);
    void onRecievedInfo(const bossBattleInfoResponse& message);
    void onHit(const bossHitResponse& message);
    // The attack's answer: the request is no longer out; a refusal also lets the waiting
    // damage numbers go on, since no battle scene comes to pause them.
    void onAttackAnswered(bool refused);

    const std::optional<bossBattleInfoResponse>& info() const { return info_; }
    std::size_t queuedHits() const { return hitList_.size(); }
    bool numbersPaused() const { return bPauseSchedule_; }
    bool attackOut() const { return bSentMsg_; }
    clsDamageBoard& damageBoard() const { return *paihang_; }

protected:
    void onCleanup() override;

private:
    void buildRules();
    void attack();
    void sendAttack(bool cleanupCD);
    void showStatus(double now);
    void showNextHit(double dt);

    std::optional<bossBattleInfoResponse> info_;
    std::deque<Hit> hitList_;
    double showHitCD_ = 0;
    bool bPauseSchedule_ = false;
    bool bSentMsg_ = false;
    engine::EntryHandle scheduleID_ = 0;
    engine::EntryHandle resumeID_ = 0;
    std::unique_ptr<clsDamageBoard> paihang_;
};

// The hit-point bar's percent: empty for a maximum of 0 or less, never beyond full.
double bossHpPercent(double hp, double maxHp);
