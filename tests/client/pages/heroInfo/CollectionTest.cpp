// The album: its quality lists, the grid of a tab, the reward area by the collection's count,
// and the claim cycle against the loopback server, whose button holds until the answer.

#include "CardRows.h"
#include "UserFixture.h"
#include "client/Session.h"
#include "client/pages/heroInfo/CollectionPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <other.pb.h>

namespace {

using namespace test::card;

const std::string kAlbum = "kTagCollectionPage/pnl_root/pnl_huoban/";
const std::string kReward = kAlbum + "pnl_jiangli/";

// Nine purple-tab partners (qualities 3 to 5), no blue one, two green ones.
const std::vector<AlbumRow> kAlbumRows = {
    {60101, 5, 2}, {60102, 3, 1}, {60103, 4, 1}, {60104, 3, 1}, {60105, 4, 2}, {60106, 3, 3},
    {60107, 5, 1}, {60108, 3, 1}, {60109, 4, 1}, {60201, 1, 2}, {60202, 1, 1},
};

// Reduces rows to their ids, so that a failed comparison prints the order itself.
std::vector<int> ids(const std::vector<const HeroRow*>& rows) {
    std::vector<int> out;
    for (const HeroRow* row : rows) {
        out.push_back(row->id);
    }
    return out;
}

// Takes the first rows of kAlbumRows, so 5 means partners 60101 to 60105. The count must not
// exceed the eleven rows there.
HeroCollection collected(int count) {
    HeroCollection collection;
    for (int i = 0; i < count; ++i) {
        collection.insert(kAlbumRows[static_cast<std::size_t>(i)].id);
    }
    return collection;
}

class CollectionTest : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Comes after the base set-up, and before any page opens or any server starts in a test.
        installCardRows(kAlbumRows);
    }

    // The page goes first, while what it may still refer to exists; then the waiting responses,
    // the connection, and last the server at its other end. The album may be null, as the reward
    // test resets it itself.
    void TearDown() override {
        if (album) {
            album->destroy();
        }
        g_eventResponse.clear();
        net.reset();
        server.reset();
        UserTest::TearDown();
    }

    clsCollection& open(int tierIndex = 1) {
        // Sets the client's tier index before the page is built, as the reward area is drawn from
        // it. After startServer() the default of 1 matches what the server pushed.
        g_User.collectionReward = tierIndex;
        album = std::make_shared<clsCollection>();
        album->show();
        bed.advance(1);
        return *album;
    }

    // The cast is dereferenced unchecked, so this is only for use while the album is open.
    ui::ScrollView& grid() const {
        return *dynamic_cast<ui::ScrollView*>(bed.find(kAlbum + "slv_xianshiqu"));
    }
    ui::Button& claimButton() const { return *dynamic_cast<ui::Button*>(bed.find(kReward + "btn_lingqu")); }
    std::string tabImage(const std::string& tab) const {
        const auto* button = dynamic_cast<const ui::Button*>(bed.find(kAlbum + tab));
        // A missing tab gives a readable text instead of a crash, and the comparison then fails
        // with the tab's name.
        return button != nullptr ? button->textureNormal().name : "no tab " + tab;
    }
    // Being claimable has two signs, touch and the untinted white colour. Both must hold, so a
    // button that is enabled but still tinted counts as not claimable.
    bool claimable() const {
        return claimButton().isTouchEnabled() && claimButton().color() == engine::Color3{255, 255, 255};
    }

    // The server holds the collection and the tier index; the client has them from its push.
    void startServer(int collectedCount) {
        loopback::ServerOptions options;
        PlayerInfoMsg& player = options.save.playerinfo.emplace();
        player.set_name("player");
        player.set_collectionreward(1);
        // Marks the tutorial as finished for this player, so that the album is tested without it.
        player.set_guiderecordflags(test::kTutorialFinished);
        for (const int id : collected(collectedCount)) {
            player.add_herocollection(id);
        }
        server = std::make_unique<loopback::GameServer>(std::move(options));
        // A tier index of 1 in g_User is the sign that the pushed player record has arrived.
        ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.collectionReward == 1; }));
    }

    int rewardSounds() const {
        return static_cast<int>(
            std::count_if(bed.audioCalls().begin(), bed.audioCalls().end(),
                          [](const auto& line) { return line.find("eft_got_reward") != std::string::npos; }));
    }

    std::shared_ptr<clsCollection> album;
    std::unique_ptr<loopback::GameServer> server;
};

// Within a list, quality falls, job rises and id falls. Partners 60109 and 60103 share quality 4
// and job 1, so the higher id leads; 60105 follows them with job 2. Being collected does not
// change the order.
TEST_F(CollectionTest, TheAlbumSplitsByQualityAndOrdersByQualityJobAndId) {
    // kLine is not an album row, yet the total below still counts it: three collected over eleven
    // rows.
    g_User.herocollection = HeroCollection{60107, 60202, kLine};
    clsCollection& page = open();
    EXPECT_EQ(ids(page.heroCollectionPurple()),
              (std::vector<int>{60107, 60101, 60109, 60103, 60105, 60108, 60104, 60102, 60106}));
    EXPECT_TRUE(page.heroCollectionBlue().empty());
    EXPECT_EQ(ids(page.heroCollectionGreen()), (std::vector<int>{60202, 60201}));
    EXPECT_EQ(bed.text(kAlbum + "img_zongshouji/lba_zongshouji"), "3/11");
    EXPECT_FALSE(bed.isShown("kTagCollectionPage/pnl_root/pnl_zhuangbei"));
    EXPECT_FALSE(bed.isShown("kTagCollectionPage/pnl_root/pnl_baowu"));
}

TEST_F(CollectionTest, ATabLaysItsPartnersInFourColumnsFromTheTop) {
    g_User.herocollection = HeroCollection{60107, 60202};
    clsCollection& page = open();
    EXPECT_EQ(page.currentType(), VAR_QUALITY_ZI);
    // W = 600: the step is (600 - 400) / 5 + 50 = 90; three rows would take 465.
    const auto& icons = grid().innerContainer().children();
    ASSERT_EQ(icons.size(), 9U);
    EXPECT_DOUBLE_EQ(grid().innerContainerSize().height, 490);
    const std::vector<engine::Vec2> expected = {{90, 400},  {230, 400}, {370, 400},
                                                {510, 400}, {90, 260},  {90, 120}};
    for (const auto& [k, at] : std::vector<std::pair<std::size_t, engine::Vec2>>{{0, expected[0]},
                                                                                 {1, expected[1]},
                                                                                 {2, expected[2]},
                                                                                 {3, expected[3]},
                                                                                 {4, expected[4]},
                                                                                 {8, expected[5]}}) {
        EXPECT_EQ(icons[k]->position(), at) << "partner " << k + 1;
    }
    // Only 60107 belongs to this tab; 60202 is green and shows up in the count of the green tab
    // below.
    EXPECT_EQ(bed.text(kAlbum + "img_shouji/lba_shouji"), "1/9");
    EXPECT_EQ(tabImage("btn_zi"), "res/UI/tujian/btn_zi02.png");

    ASSERT_TRUE(bed.tap(kAlbum + "btn_lan"));
    bed.advance(1);
    EXPECT_EQ(page.currentType(), VAR_QUALITY_LAN);
    // The blue list is empty, so the purple icons must have been removed and not just covered.
    EXPECT_TRUE(grid().innerContainer().children().empty());
    EXPECT_DOUBLE_EQ(grid().innerContainerSize().height, 490) << "an empty tab keeps the minimum height";
    EXPECT_EQ(bed.text(kAlbum + "img_shouji/lba_shouji"), "0/0");
    EXPECT_EQ(tabImage("btn_lan"), "res/UI/tujian/btn_lan02.png");
    EXPECT_EQ(tabImage("btn_zi"), "res/UI/tujian/btn_zi01.png");
    EXPECT_EQ(tabImage("btn_lv"), "res/UI/tujian/btn_lv01.png");

    ASSERT_TRUE(bed.tap(kAlbum + "btn_lv"));
    bed.advance(1);
    EXPECT_EQ(bed.text(kAlbum + "img_shouji/lba_shouji"), "1/2");
    // The address identifies the icon: a rebuilt grid would hold a new node here.
    const engine::Node* first = grid().innerContainer().children().front().get();
    // Plants a wrong picture on the shown tab, so the second tap has something visible to put
    // right.
    dynamic_cast<ui::Button*>(bed.find(kAlbum + "btn_lv"))->loadTextureNormal(ui::TextureRef::file("x.png"));
    ASSERT_TRUE(bed.tap(kAlbum + "btn_lv"));
    bed.advance(1);
    EXPECT_EQ(grid().innerContainer().children().front().get(), first) << "the tab shown is not rebuilt";
    EXPECT_EQ(tabImage("btn_lv"), "res/UI/tujian/btn_lv02.png") << "but its images are set again";
}

TEST_F(CollectionTest, TheRewardAreaOffersTheTierOnceEnoughPartnersAreCollected) {
    struct Case {
        int collected;
        std::string remaining;
        bool offered;
    };
    // The first tier needs 5 partners. Four leave 1 to go, five reach it exactly, and nine must
    // show 0, not a negative number.
    for (const Case& c : {Case{4, "1", false}, Case{5, "0", true}, Case{9, "0", true}}) {
        SCOPED_TRACE(c.collected);
        g_User.herocollection = collected(c.collected);
        open();
        EXPECT_EQ(bed.text(kReward + "lba_num"), c.remaining);
        EXPECT_EQ(claimable(), c.offered);
        EXPECT_EQ(claimButton().numberOfRunningActions() > 0, c.offered) << "a claimable button pulses";
        EXPECT_EQ(bed.isShown(kReward + "img_wenzi_lingqu"), c.offered);
        EXPECT_EQ(bed.isShown(kReward + "lba_num"), !c.offered);
        EXPECT_EQ(bed.isShown(kReward + "img_wenzi_jindu"), !c.offered);
        EXPECT_EQ(bed.find(kReward + "pnl_jiangli1")->children().size(), 1U) << "the tier's gems";
        EXPECT_EQ(bed.find(kReward + "pnl_jiangli2")->children().size(), 1U) << "the tier's item";
        EXPECT_TRUE(bed.find(kReward + "pnl_jiangli3")->children().empty());
        // open() would replace the pointer without destroying the page, and the next pass would
        // then find the old album's nodes by the same paths.
        album->destroy();
        album.reset();
    }
}

// The claim holds its button until the answer: a second press before it claims nothing more.
TEST_F(CollectionTest, AClaimHoldsTheButtonUntilTheAnswerThenOffersTheNextTier) {
    // Five partners on both sides: enough for tier 1, and five short of the 10 that tier 2 asks
    // for.
    startServer(5);
    open();
    ASSERT_TRUE(claimable());
    bed.clearAudio();
    ASSERT_TRUE(bed.tap(kReward + "btn_lingqu"));
    bed.advance(0.2);
    EXPECT_TRUE(album->claimPending());
    EXPECT_FALSE(claimable());
    // The result of this tap is not checked, because a disabled button may not take it. What
    // counts is that the server applied one request, as checked below.
    bed.tap(kReward + "btn_lingqu");
    bed.advance(0.2);
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return !album->claimPending(); }));
    EXPECT_EQ(server->applied("collectionRewardRequest"), 1);
    EXPECT_EQ(g_User.collectionReward, 2);
    // Gives both reward sounds time to play before they are counted.
    bed.advance(2);
    EXPECT_EQ(rewardSounds(), 2) << "the claimed tier's gems and item";
    EXPECT_EQ(bed.text(kReward + "lba_num"), "5") << "the next tier needs 10";
    EXPECT_FALSE(claimable());
}

TEST_F(CollectionTest, ARefusedOrUnansweredClaimShowsTheTipAndOffersTheTierAgain) {
    // The server knows four partners and the client five. The client therefore offers the claim
    // and sends it, and the server refuses, which the page alone would have prevented.
    startServer(4);
    g_User.herocollection = collected(5); // the client believes in one partner more
    open();
    bed.clearTips();
    ASSERT_TRUE(bed.tap(kReward + "btn_lingqu"));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return !album->claimPending(); }));
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 60001);
    EXPECT_EQ(g_User.collectionReward, 1);
    EXPECT_TRUE(claimable());

    // No answer at all: the await runs out and lets go of the button.
    net.reset();
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap(kReward + "btn_lingqu"));
    EXPECT_FALSE(claimable());
    bed.advance(kAwaitSeconds + 0.1);
    // The expiry is checked in tick(), so it has to run after the time has passed.
    g_eventResponse.tick();
    EXPECT_FALSE(album->claimPending());
    EXPECT_TRUE(claimable());
}

} // namespace
