#pragma once

// The activity hall over a player record that the loopback server pushed at login: the lead at
// the level the test gives and the save changed as it asks. The hall opens through the
// program's own registrations; requests go to the server, which answers by the rule sheets.

#include "LoopbackPageFixture.h"
#include "client/pages/activity/ActivityPage.h"
#include "common/logic/define/FunctionPage.h"
#include "support/bridge/RecordingDevice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class ActivityTest : public LoopbackPageTest {
public:
    ActivityTest() : LoopbackPageTest(kCalendarStart) {}

    static constexpr const char* kHall = "kTagActivityPage/pnl_root/";
    static constexpr std::int64_t kGoldHeld = 50000;
    static constexpr std::int64_t kGemsHeld = 1000;

    // 2027-01-04 10:00 UTC, a Monday.
    static constexpr double kCalendarStart = 1799056800;

    void SetUp() override;
    void TearDown() override;

    // A fresh record and server: the lead at that level, the save changed by `fill`, logged in.
    void start(int level, const std::function<void(loopback::PlayerSave&)>& fill = {});
    // The hall opened on that feature page (none: by its tag, as the hub's building opens it)
    // with the hub's widgets hidden, its entrance played.
    void openHall(std::optional<FunctionPage> feature = std::nullopt);
    clsActivityPage* hall() const { return clsActivityPage::running(); }

    static std::string tab(int id);
    // The sub-page with that tag under the content panel.
    std::string subPage(int tag) const;
    bool dotShown(int id) const;
    // The tabs whose glow is on.
    std::vector<int> glowing() const;
    // The sub-pages made so far, by tag, and the one shown (0: none).
    std::vector<int> madeSubPages() const;
    int shownSubPage() const;

    // The device: local reminders and spending reports land here.
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
};

} // namespace test
