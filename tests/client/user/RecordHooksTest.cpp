// What the record tells the scene and the pages, the marquee queue, and the helpers that
// read the record (bag limits, the shown partner name).

#include "UserFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/user/BagLimits.h"
#include "client/user/PlayerName.h"
#include "client/user/RecordReminders.h"
#include "client/user/TutorialReevaluation.h"
#include "client/utils/Text.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <functional>

#include <other.pb.h>

namespace {

using test::addStack;
using test::UserTest;

// Writes down each hook by name in the order it is called. It is a scene and a receiver of
// reminders at once, so whether a hook arrives depends on the scene's tag and not on its type.
class RecordingScene : public engine::Scene, public RecordReminders {
public:
    void update() override { calls.push_back("update"); }
    void remindButton() override { calls.push_back("remindButton"); }
    void remindItemCanUse() override { calls.push_back("remindItemCanUse"); }
    void remindRecruit() override { calls.push_back("remindRecruit"); }
    void remindEquip() override { calls.push_back("remindEquip"); }
    void remindCompound() override { calls.push_back("remindCompound"); }

    std::vector<std::string> calls;
};

// Stands in for a real page under whatever tag a test needs, and counts its refreshes.
class CountingPage : public clsBasePage {
public:
    explicit CountingPage(int tag) : clsBasePage("res/UI/none.json") { setTag(tag); }
    void update() override { ++updates; }
    int updates = 0;
};

using Calls = std::vector<std::string>;

// The same push goes to two scenes that differ only in their tag.
TEST_F(UserTest, TheHubHearsItsHooksAndOtherScenesOnlyTheCompoundOne) {
    const int itemType = test::itemWhere([](const ItemRow&) { return true; }).id;
    const auto pushes = [&] {
        asynInfo message;
        message.mutable_playerinfo()->set_gold(1);
        addStack(*message.mutable_iteminfo(), 1, itemType);
        // These parts carry nothing. Touching them makes them present in the message, and being
        // present is enough for their handlers to run.
        message.mutable_equipinfo();
        message.mutable_herofragmentinfo();
        message.mutable_equipfragmentinfo();
        message.mutable_treasurefragmentinfo();
        message.mutable_treasureinfo();
        message.mutable_factioninfo();
        push(message);
    };
    for (const bool hub : {true, false}) {
        SCOPED_TRACE(hub ? "the hub" : "another scene");
        // A new scene for each round, so the calls of the hub do not show up in the second list.
        auto scene = std::make_shared<RecordingScene>();
        scene->setTag(hub ? kTagMainScene : kTagMainScene + 1);
        bed.run(scene);
        pushes();
        // The order counts as well as the names: nine calls for the hub, with the compound, equip
        // and button reminders each heard twice, and two compound calls elsewhere.
        const Calls expected = hub ? Calls{"update",         "remindButton", "remindItemCanUse",
                                           "remindRecruit",  "remindEquip",  "remindCompound",
                                           "remindCompound", "remindEquip",  "remindButton"}
                                   : Calls{"remindCompound", "remindCompound"};
        EXPECT_EQ(scene->calls, expected);
    }
}

TEST_F(UserTest, UpdatersRefreshTheOpenPagesOfTheirTags) {
    const auto open = [](int tag) {
        auto page = std::make_shared<CountingPage>(tag);
        // Pages are found by tag among the children of the running scene, so hanging them there is
        // all that opening takes here.
        engine::director().runningScene()->addChild(page);
        return page;
    };
    const auto bagPage = open(kTagBagPage);
    const auto levelPage = open(kTagLevelPage);
    const auto clanPage = open(kTagClanHomePage);

    pushPlayer([](PlayerInfoMsg& info) { info.set_gold(1); });
    // The counters are not reset during the test, so each number covers all pushes since the page
    // was opened. The checkpoint push below adds two, taking this page from 1 to 3.
    EXPECT_EQ(levelPage->updates, 1);
    pushPlayer([](PlayerInfoMsg& info) { info.add_checkpointrecords()->set_id(101); });
    EXPECT_EQ(levelPage->updates, 3) << "changed checkpoints refresh the level page once more";

    test::UserTest::pushHeroes([](HeroBagMsg&) {});
    asynInfo bags;
    bags.mutable_iteminfo();
    bags.mutable_treasurefragmentinfo();
    bags.mutable_factioninfo();
    push(bags);
    EXPECT_EQ(bagPage->updates, 3) << "the items and the treasure fragments each refresh the inventory";
    EXPECT_EQ(clanPage->updates, 1);
}

TEST_F(UserTest, TheTutorialIsReevaluatedAfterNewCheckpointsAndAfterTheLeadsLevelChanged) {
    int reevaluations = 0;
    // The callback refers to a local counter, so it is taken out again at the end of the test.
    setTutorialReevaluation([&] { ++reevaluations; });
    const int lead = VAR_LEAD_HERO[0];
    struct Case {
        const char* what;
        std::function<void()> push;
        int reevaluated;
    };
    const Case cases[] = {
        {"the lead arrives", [&] { pushHeroes([&](HeroBagMsg& bag) { test::addHero(bag, 1, lead, 1, 5); }); },
         1},
        {"gold only", [] { pushPlayer([](PlayerInfoMsg& info) { info.set_gold(1); }); }, 0},
        {"a checkpoint record",
         [] { pushPlayer([](PlayerInfoMsg& info) { info.add_checkpointrecords()->set_id(10101); }); }, 1},
        {"another partner", [] { pushHeroes([](HeroBagMsg& bag) { test::addHero(bag, 2, 10100, 2, 30); }); },
         0},
        {"the lead's level", [&] { pushHeroes([&](HeroBagMsg& bag) { test::addHero(bag, 1, lead, 1, 6); }); },
         1},
    };
    // The cases build on each other and the record is not reset in between: the last one counts as
    // a level change because the first left the lead at 5 and it now arrives at 6. Reordering them
    // changes the expected counts.
    for (const Case& c : cases) {
        reevaluations = 0;
        c.push();
        EXPECT_EQ(reevaluations, c.reevaluated) << c.what;
    }
    setTutorialReevaluation({});
}

TEST_F(UserTest, TheMarqueeKeepsTheNewestTextsUpToItsCap) {
    const std::size_t pushed = clsUser::kNoticeQueueCap + 10;
    for (std::size_t i = 1; i <= pushed; ++i) {
        horseNoticeResponse notice;
        notice.set_content("line " + std::to_string(i));
        ASSERT_EQ(spt_OnPacketHandler("horseNoticeResponse", notice.SerializeAsString()), 0);
    }
    std::vector<std::string> kept;
    g_User.noticeQueue.foreach ([&](const std::string& line) { kept.push_back(line); });
    ASSERT_EQ(kept.size(), clsUser::kNoticeQueueCap);
    EXPECT_EQ(kept.front(), "line 11");
    EXPECT_EQ(kept.back(), "line " + std::to_string(pushed));
}

TEST_F(UserTest, AFullBagAsksToRefineAndItsConfirmOpensTheRefinePage) {
    TipHandler confirm;
    // Declared before it is assigned because the listener refers to it, and its value is what
    // setTipListener() returns while installing that listener.
    TipListener previous;
    previous = setTipListener([&](const TipRequest& tip, const TipHandler& ok, const TipHandler& cancel) {
        if (tip.id == 400000) {
            confirm = ok;
        }
        // Passing the tip on lets the test bed record it too, which the checks on bed.tips() need.
        previous(tip, ok, cancel);
    });

    EXPECT_FALSE(isHeroFull()) << "no heroes pushed yet";
    const auto fill = [](std::size_t count) {
        test::UserTest::pushHeroes([&](HeroBagMsg& bag) {
            // Ids start from 1 at each call, so the second fill ends with kBagLimit + 1 heroes in
            // all and does not add to the first.
            for (std::size_t i = 1; i <= count; ++i) {
                test::addHero(bag, static_cast<InstanceId>(i), 10100, VAR_Postion_InBag);
            }
        });
    };
    fill(kBagLimit);
    // Holding exactly the limit is not yet full; one hero more is.
    EXPECT_FALSE(isHeroFull());
    fill(kBagLimit + 1);
    EXPECT_TRUE(isHeroFull());
    EXPECT_FALSE(isEquipFull());
    setTipListener(previous);

    // Of the four questions asked above, the one answered with "full" is the one that shows a tip.
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 400000);
    ASSERT_EQ(bed.tips()[0].args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(bed.tips()[0].args[0].value()), "伙伴");
    EXPECT_TRUE(bed.tips()[0].hasCancel);
    ASSERT_TRUE(confirm);
    // Runs what the dialog's confirm button would run; the frames after it give the page time to
    // open.
    confirm();
    bed.advance(0.5);
    EXPECT_NE(GetPageManager().getPage(kTagHeroActionPage), nullptr)
        << "the cultivation screen on its refine tab";
}

TEST_F(UserTest, ALeadHeroIsShownUnderThePlayersName) {
    pushPlayer([](PlayerInfoMsg& info) { info.set_name("云游子"); });
    const HeroRow* lead = g_heroConfig.find(VAR_LEAD_HERO[0]);
    // The first configured hero that is not a lead.
    const HeroRow* partner = &*std::find_if(g_heroConfig.begin(), g_heroConfig.end(),
                                            [](const HeroRow& row) { return !isLeadHero(row.id); });
    ASSERT_NE(lead, nullptr);
    using Shown = std::optional<std::pair<std::string, bool>>;
    // The flag is false when a player's name or the given alias stands in for the hero's, and true
    // for the name from the configuration. The alias wins over the recorded name for a lead and is
    // ignored for another partner.
    EXPECT_EQ(replacePlayerName(lead), (Shown{{"云游子", false}}));
    EXPECT_EQ(replacePlayerName(lead, "别名"), (Shown{{"别名", false}}));
    EXPECT_EQ(replacePlayerName(partner, "别名"), (Shown{{toUTF8(partner->name), true}}));
    EXPECT_EQ(replacePlayerName(nullptr), std::nullopt);
}

} // namespace
