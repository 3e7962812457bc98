#pragma once

// The refining and rebirth tabs in the cultivation screen over a player record that the
// loopback server pushed at login. Tips are recorded with their handlers, so a test can
// confirm or cancel a dialog; reward pop-ups are read back from the running scene.

#include "UserFixture.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/heroAction/RebirthPage.h"
#include "client/pages/heroAction/RefinePage.h"
#include "client/utils/tips/ShowTips.h"
#include "tools/gameServer/GameServer.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

struct SavedHero {
    InstanceId id = 0;
    int type = 0;
    int position = 0;
    int level = 1;
};

class RefinePagesTest : public UserTest {
public:
    static constexpr InstanceId kLead = 11;

    void SetUp() override;
    void TearDown() override;

    // A fresh server whose save holds the lead at position 1 and these partners, the gems and
    // large pills given; logged in, the cultivation screen open.
    void start(const std::vector<SavedHero>& partners, std::int64_t gems = 500, int pills = 0);
    // The screen's tab, shown (made on first use) on that partner.
    clsRefinePage& refineTab();
    clsRebirthPage& rebirthTab(const OwnedHero* partner);

    // A partner row of that quality that is the first form of its line (nothing to refund).
    static int heroOfQuality(int quality);
    // The first partner row two forms above its line's first.
    static int thirdForm();

    // Taps the widget under the tab's `pnl_caozuoqu`.
    void tapRefine(const std::string& widget);
    void tapRebirth(const std::string& widget);
    // The open picker's row of the partner, its control tapped; a picker's own button.
    void tapPickerRow(InstanceId hero, const std::string& control);
    void tapPicker(const std::string& button);
    // The last tip's dialog handlers; the test fails when the last tip had none.
    void confirmTip();
    void cancelTip();
    std::vector<TipId> tipIds() const;
    // Locks the partner in the account's lock record of the local store.
    static void lock(InstanceId hero);

    // The reward pop-ups in the scene, in order, as "<loot name> <count>" (the count's atlas text).
    std::vector<std::string> popups() const;
    // Delivers until the condition holds.
    void deliver(const std::function<bool()>& condition);

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsHeroActionPage> screen_;
};

} // namespace test
