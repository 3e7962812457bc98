// The VIP page: the way to the next level for the VIP level and the gems topped up, the two
// panels' switch, the privileges list with each level's gift item, and the offered gift.

#include "client/pages/award/RechargePage.h"

#include "AwardFixture.h"
#include "CH/ch_recharge/FirstRechargeAward.h"
#include "CH/ch_recharge/VipPrivilege.h"
#include "client/pages/PageManager.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/LoadingBar.h"

#include <gmock/gmock.h>

namespace {

// Both end in a slash, so a widget's name can be added directly.
const std::string kCard = std::to_string(kTagRechargePage) + "/pnl_bg/pnl_chongzhi/";
const std::string kVip = kCard + "pnl_vip/";

class RechargePageTest : public test::AwardTest {
protected:
    // Sets the client's own values first, since the page is drawn from them when it opens. Neither
    // goes through the server, so any pairing of level and gems can be tried. Destroy the page
    // before calling this again with other values.
    engine::Node* open(int vip, std::int64_t recharged) {
        g_User.vip = vip;
        g_User.rechargeRecord = recharged;
        return openPage(kTagRechargePage);
    }
    // Each level's strips and gift icon, its panel below its header, the levels in order;
    // answers how many panels their gift icon made higher than their lines.
    int expectPrivilegeLevels() const;
};

TEST_F(RechargePageTest, TheVipPanelShowsTheWayToTheNextLevel) {
    struct VipCase {
        int vip;
        std::int64_t recharged;
        std::string level;
        std::string next;
        double percent;
        std::string bar;
        std::string asked;
    };
    // Level 3 with 2000 of 5000 gems fills 2000 / 5000 = 40 percent and leaves 5000 - 2000 = 3000
    // to ask for. Level 10 is the last: the next level repeats it, and having 250000 of 200000 is
    // held at 100 percent and asks for 0 instead of a negative amount, while the bar's text keeps
    // the true figures.
    const VipCase cases[] = {
        {0, 0, "=0", "=1", 0, "0/60", "60"},
        {3, 2000, "=3", "=4", 40, "2000/5000", "3000"},
        {10, 250000, "=10", "=10", 100, "250000/200000", "0"},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    for (const VipCase& vip : cases) {
        SCOPED_TRACE(vip.vip);
        ASSERT_NE(open(vip.vip, vip.recharged), nullptr);
        EXPECT_EQ(bed.text(kVip + "lba_vipLv"), vip.level);
        EXPECT_EQ(bed.text(kVip + "lba_vipLvNext"), vip.next);
        EXPECT_DOUBLE_EQ(dynamic_cast<ui::LoadingBar*>(bed.find(kVip + "ldb_vip"))->percent(), vip.percent);
        EXPECT_EQ(bed.text(kVip + "lba_vipBar"), vip.bar);
        engine::Node* nextPanel = bed.find(kVip + "pnl_vipNext");
        // Exactly one child, the text itself; the size is asserted because front() needs a child
        // to return.
        ASSERT_EQ(nextPanel->children().size(), 1u);
        auto* text = dynamic_cast<clsRichText*>(nextPanel->children().front().get());
        ASSERT_NE(text, nullptr);
        // The content is compared with its markup, so the codes around the amount must match as
        // well as the words.
        EXPECT_EQ(text->content().asText(),
                  "#FFFFFFFF再充值#FFFFFF00" + vip.asked + "#FFFFFFFF元宝即可成为：");
        // Only the order from left to right is checked, as the exact distance depends on how wide
        // the text turns out.
        EXPECT_GT(bed.find(kVip + "lba_vipLvNext")->position().x, nextPanel->position().x)
            << "the next level stands after the text";
        GetPageManager().destroyPage(kTagRechargePage);
    }
}

TEST_F(RechargePageTest, TheButtonsSwitchBetweenThePrivilegesAndTheGift) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(open(0, 0), nullptr);
    // The two groups are exact opposites: each panel shows with its own title and with the button
    // that leads to the other panel. Checking all six widgets catches a switch that leaves part of
    // the old panel standing.
    const auto expectShown = [this](bool gift) {
        EXPECT_EQ(bed.isShown(kCard + "pnl_chongzhi"), gift);
        EXPECT_EQ(bed.isShown(kCard + "img_biaoti_chongzhi"), gift);
        EXPECT_EQ(bed.isShown(kCard + "btn_vipRight"), gift);
        EXPECT_EQ(bed.isShown(kCard + "pnl_tequan"), !gift);
        EXPECT_EQ(bed.isShown(kCard + "img_biaoti_tequan"), !gift);
        EXPECT_EQ(bed.isShown(kCard + "btn_chongzhi"), !gift);
    };
    // The page opens on the privileges, before any button is tapped.
    expectShown(false);
    pause();
    ASSERT_TRUE(bed.tap(kCard + "btn_chongzhi"));
    expectShown(true);
    pause();
    ASSERT_TRUE(bed.tap(kCard + "btn_vipRight"));
    expectShown(false);
}

TEST_F(RechargePageTest, EachLevelsPrivilegesHangBelowItsHeaderAndFitItsGiftItem) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // With the placeholder art every level's lines stand higher than its gift icon; with thin
    // strips and full-size item pictures the icon is the higher, and the panel takes its height.
    for (const bool thinStrips : {false, true}) {
        SCOPED_TRACE(thinStrips ? "thin strips" : "placeholder strips");
        if (thinStrips) {
            // The pictures are written before the page opens, so that it is laid out with their
            // sizes. The placeholder round comes first, while the art is still untouched.
            bed.writeImage("res/UI/chongzhi/img_wenziBG.png", 500, 1);
            for (int level = 1; level <= 10; ++level) {
                // The gift pictures are numbered from the level: level 1 uses item5401 and level
                // 10 uses item5410.
                bed.writeImage("res/Icons/item" + std::to_string(5400 + level) + ".png", 100, 100);
            }
        }
        ASSERT_NE(open(0, 0), nullptr);
        const int fitted = expectPrivilegeLevels();
        // At least one level must be fitted to its icon with thin strips, and none at all with the
        // placeholders.
        EXPECT_EQ(fitted > 0, thinStrips) << "levels whose panel the gift icon sets";
        GetPageManager().destroyPage(kTagRechargePage);
    }
}

int RechargePageTest::expectPrivilegeLevels() const {
    int fitted = 0;
    const std::vector<std::vector<std::string>> privileges = ch_getVipPrivilege();
    const std::string list = kCard + "pnl_tequan/slv_vip/";
    // Infinity lets the first level pass the order check, as it has no level above it.
    double above = std::numeric_limits<double>::infinity();
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        char header[32];
        char content[32];
        // Two digits with a leading zero: level 1 gives img_dengji01 and level 10 gives
        // img_dengji10.
        std::snprintf(header, sizeof header, "img_dengji%02d", level);
        std::snprintf(content, sizeof content, "pnl_neirong%02d", level);
        engine::Node* panel = bed.find(list + content);
        engine::Node* title = bed.find(list + header);
        // A missing level is reported and skipped, so the remaining levels are still checked.
        if (panel == nullptr || title == nullptr) {
            ADD_FAILURE() << "level " << level << " is missing";
            continue;
        }
        const auto& lines = privileges[static_cast<std::size_t>(level - 1)];
        double needed = 0;
        double iconHeight = 0;
        std::size_t strips = 0;
        // The panel's children are sorted by type: an icon gives the height it needs, and
        // everything else counts as a strip. A strip's y plus its height is its top edge, and the
        // highest of these is what the lines need.
        for (const engine::NodePtr& child : panel->children()) {
            if (auto* icon = dynamic_cast<clsIconManager*>(child.get())) {
                iconHeight = icon->contentSize().width * icon->scale() + 5;
            } else {
                ++strips;
                needed = std::max(needed, child->position().y + child->contentSize().height);
            }
        }
        EXPECT_EQ(strips, lines.size());
        // iconHeight stays 0 unless an icon was found, so this checks that an icon is there
        // exactly when the level has a gift item.
        EXPECT_EQ(iconHeight > 0, vipGiftItem(level) != nullptr);
        EXPECT_DOUBLE_EQ(panel->contentSize().height, std::max(needed, iconHeight));
        // Counts a level only when the icon is strictly higher; on a tie the lines are taken to
        // set the height.
        fitted += iconHeight > needed ? 1 : 0;
        // The header's y is its middle, so half its height is taken off to reach its lower edge.
        // The panel's y is its bottom, and adding its height must give that same edge, with no gap
        // or overlap.
        const double titleBottom = title->position().y - title->contentSize().height / 2;
        EXPECT_DOUBLE_EQ(panel->position().y + panel->contentSize().height, titleBottom)
            << "hangs below its header";
        // Compared with the bottom of the previous level's panel, so each header's middle must lie
        // below everything of the level before.
        EXPECT_LT(title->position().y, above) << "levels run down the list in order";
        above = panel->position().y;
    }
    return fitted;
}

TEST_F(RechargePageTest, TheGiftIsTheOneOfThePlayersLevel) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    const std::string gift = kCard + "pnl_chongzhi/pnl_shouchong/";
    for (const auto& [vip, caption] : {std::pair{0, "res/UI/chongzhi/img_wenzi_dalibao.png"},
                                       std::pair{3, "res/UI/chongzhi/img_kegoumai.png"}}) {
        SCOPED_TRACE(vip);
        ASSERT_NE(open(vip, 0), nullptr);
        const VipGift offered = ch_firstRechargeAward(vip);
        EXPECT_EQ(bed.texture(gift + "img_wenzi"), caption);
        EXPECT_EQ(bed.texture(gift + "img_name"), offered.banner);
        // Slots are named from 1 while the gift counts from 0, so i = 0 is pnl_icon01. All five
        // are checked: a gift of three items must fill slots 1 to 3 with one child each and leave
        // 4 and 5 empty.
        for (std::size_t i = 0; i < 5; ++i) {
            engine::Node* slot = bed.find(gift + "pnl_icon0" + std::to_string(i + 1));
            EXPECT_EQ(slot->children().size(), i < offered.gift.size() ? 1u : 0u) << "slot " << i + 1;
        }
        GetPageManager().destroyPage(kTagRechargePage);
    }
}

} // namespace
