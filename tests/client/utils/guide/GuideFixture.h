#pragma once

// The tutorial on small test screens: a hub with the skip overlay and a lineup page, a battle
// scene with a counted pause and a skill button, the real dialogue page over the built tables,
// and the loopback game server that takes the finish records.

#include "client/scene/BaseScene.h"
#include "client/utils/guide/GuideHooks.h"
#include "client/utils/guide/GuideManager.h"
#include "support/client/ClientBed.h"
#include "tools/gameServer/GameServer.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace test {

inline constexpr const char* kHubLayout = "res/UI/test_guide_hub.json";
inline constexpr int kLineupTag = 102;

class GuideHub : public clsBaseScene, public GuideLayoutOwner, public GuideSkipScene {
public:
    GuideHub();
    ui::Widget& uiRoot() const override { return *ui_; }
    ui::Widget& endGuide() const override { return *endGuide_; }

    int otherTaps = 0;
    int challengeTaps = 0;

private:
    ui::WidgetPtr ui_;
    ui::WidgetPtr endGuide_;
};

class GuideBattle : public clsBaseScene,
                    public GuideLayoutOwner,
                    public GuidePausableScene,
                    public GuideTargetOwner {
public:
    static constexpr int kLeadHero = 0;

    GuideBattle();
    ui::Widget& uiRoot() const override { return *ui_; }
    void pauseMainView() override { ++pauses; }
    void resumeMainView() override { --pauses; }
    // The lead's skill button; for a hero not on the field the event is skipped.
    engine::Node* getGuideTarget(int heroId) override;

    int pauses = 0;
    int skillTaps = 0;

private:
    ui::WidgetPtr ui_;
};

// One stage of a synthetic script.
struct ScriptStage {
    GuideCondition condition;
    std::optional<GuideTargetPath> path;
    int dialogue = 0;
};

std::unique_ptr<clsGuideEvent> makeEvent(const char* name, int bit, GuideActivateCondition activate,
                                         std::initializer_list<ScriptStage> stages);
GuideTargetPath hubPath(std::vector<GuidePathStep> steps = {});

class GuideTest : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the script; the manager is made, evaluated and started as the hub does.
    void play(std::function<std::vector<std::unique_ptr<clsGuideEvent>>()> script);
    // Some ticks.
    void frames(int count = 3);
    // A tap past the touch debounce.
    void tapLater(std::string_view path);
    // Taps the dialogue line away; false when none shows.
    bool tapDialogue();
    // The finish records the server has, in order.
    std::vector<std::int64_t> records();
    // Delivers what the server sent until the condition holds.
    bool deliver(const std::function<bool()>& condition);

    bool fingerShown() const;

    // A player the server keeps the finish records for.
    static loopback::ServerOptions withPlayer();

    loopback::GameServer server{withPlayer()};
    std::shared_ptr<GuideHub> hub;
};

} // namespace test
