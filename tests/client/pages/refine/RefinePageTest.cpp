/*
 * Checks what the two fill buttons of the refining tab put in its slots, and the line of text that
 * announces the yield. Partners come from the save given to start(), while pieces are pushed
 * straight into the client by ownEquipment(), so start() has to run first. Locks and pieces are in
 * place before the tab is built, then one tap fills the slots, and slotIds() and yieldText() read
 * the result back. The last test needs no screen and calls the text functions directly.
 */
#include "RefineFixture.h"
#include "client/SendMsg.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/heroAction/RefineYield.h"
#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>

#include <item.pb.h>

namespace {

using test::RefinePagesTest;
using test::SavedHero;
using ::testing::ElementsAre;

// Gives one id per slot, with 0 for an empty one, so a gap or a wrong order shows in the
// comparison. Partners and pieces are not told apart.
std::vector<InstanceId> slotIds(const clsRefinePage& tab) {
    std::vector<InstanceId> ids;
    for (const clsRefinePage::SlotRecord& record : tab.itemsArray()) {
        if (const auto* hero = std::get_if<OwnedHero>(&record)) {
            ids.push_back(hero->id);
        } else if (const auto* piece = std::get_if<OwnedEquipment>(&record)) {
            ids.push_back(piece->id);
        } else {
            ids.push_back(0);
        }
    }
    return ids;
}

std::vector<InstanceId> recordOrder() {
    std::vector<InstanceId> ids;
    // The list is optional; when unset it reads as empty.
    for (const OwnedHero* hero : g_User.herosArray.value_or(std::vector<const OwnedHero*>{})) {
        ids.push_back(hero->id);
    }
    return ids;
}

// An empty line is a valid result here, so a missing label gives "?" to stay distinct from it.
std::string yieldText(const clsRefinePage& tab) {
    const auto* label = ui::findAs<ui::TextLabel>(&tab.uiRoot(), "pnl_caozuoqu/img_wenzi_kehuode/lbt_huode");
    return label != nullptr ? label->string() : "?";
}

int equipOfQuality(int quality) {
    for (const EquipmentRow& row : g_equipDataConfig) {
        if (row.quality == quality) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no equipment of quality " << quality;
    return 0;
}

// Feeds the packet handler directly, without the server, which therefore knows nothing of these
// pieces. A heroID of 0 marks a piece that nobody wears.
void ownEquipment(const std::vector<OwnedEquipment>& pieces) {
    asynInfo message;
    for (const OwnedEquipment& piece : pieces) {
        EquipMsg& sent = *message.mutable_equipinfo()->add_items();
        sent.set_id(piece.id);
        sent.set_type(piece.type);
        sent.set_lev(piece.lev);
        sent.set_heroid(piece.heroID);
    }
    ASSERT_EQ(spt_OnPacketHandler("asynInfo", message.SerializeAsString()), 0);
}

// Nine benched partners (two locked) and a team member: the fill takes the six lowest by
// quality then level among the seven unlocked, and the player record keeps its own order.
TEST_F(RefinePagesTest, HeroFillTakesTheLowestUnlockedBenchedPartnersAndLeavesTheRecordAlone) {
    const int green = heroOfQuality(1), blue = heroOfQuality(2), purple = heroOfQuality(3);
    start({{21, purple, 0, 5},
           {22, green, 0, 9},
           {23, blue, 0, 2},
           {24, green, 0, 3},
           {25, green, 0, 1},
           {26, blue, 0, 1},
           {27, purple, 0, 1},
           {28, green, 0, 2},
           {29, blue, 0, 7},
           {30, green, 2, 1}});
    lock(25);
    lock(26);
    clsRefinePage& tab = refineTab();
    const std::vector<InstanceId> before = recordOrder();
    tapRefine("btn_huoban");
    // Locked 25 and 26 and team member 30 are out. The greens follow by level (28, 24, 22 at 2, 3,
    // 9), then the blues (23, 29 at 2, 7), then purple 27 at level 1. Purple 21 at level 5 is the
    // seventh and finds no slot.
    EXPECT_THAT(slotIds(tab), ElementsAre(28, 24, 22, 23, 29, 27));
    EXPECT_EQ(recordOrder(), before) << "the fill sorted the shared partner list";
    EXPECT_TRUE(tipIds().empty());
    for (int slot = 1; slot <= clsRefinePage::kSlots; ++slot) {
        EXPECT_NE(tab.slotWidget(slot)->childByTag(clsRefinePage::kIconTag), nullptr) << "slot " << slot;
    }
}

TEST_F(RefinePagesTest, FillsThatFindNothingTipAndLeaveTheSlotsEmpty) {
    // Neither fill has a candidate: 21 is in the team, 22 is locked, and both pieces are worn, one
    // by 21 and one by the lead.
    start({{21, heroOfQuality(1), 2, 1}, {22, heroOfQuality(1), 0, 1}});
    lock(22);
    ownEquipment({{31, equipOfQuality(5), 1, 21}, {32, equipOfQuality(7), 3, kLead}});
    clsRefinePage& tab = refineTab();
    const struct {
        const char* button;
        TipId tip;
    } cases[] = {{"btn_huoban", clsRefinePage::kTipNoHeros}, {"btn_suipian", clsRefinePage::kTipNoEquips}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bed.clearTips();
        tapRefine(c.button);
        EXPECT_THAT(tipIds(), ElementsAre(c.tip));
        EXPECT_THAT(slotIds(tab), ElementsAre(0, 0, 0, 0, 0, 0));
        EXPECT_EQ(yieldText(tab), "");
    }
}

TEST_F(RefinePagesTest, EquipmentFillTakesUnwornPiecesByQualityThenLevelWithTheirSilver) {
    start({{21, heroOfQuality(1), 2, 1}});
    const int low = equipOfQuality(5), high = equipOfQuality(7);
    ownEquipment({{31, high, 1, 0}, {32, low, 5, 0}, {33, low, 2, 0}, {34, low, 1, 21}});
    clsRefinePage& tab = refineTab();
    tapRefine("btn_suipian");
    // Quality comes before level: 33 and 32 are of quality 5 at levels 2 and 5, and 31 follows
    // with quality 7 despite its level 1. Piece 34 would be first, but 21 wears it.
    EXPECT_THAT(slotIds(tab), ElementsAre(33, 32, 31, 0, 0, 0));
    EXPECT_EQ(tab.refineType(), RefineKind::Equips);
    // The expected silver is summed from the three chosen pieces only, so counting the worn
    // piece's yield as well would break the match.
    const std::int64_t silver = refineYield(OwnedEquipment{31, high, 1, 0}).gold +
                                refineYield(OwnedEquipment{32, low, 5, 0}).gold +
                                refineYield(OwnedEquipment{33, low, 2, 0}).gold;
    EXPECT_EQ(yieldText(tab), std::to_string(silver) + "银两");
}

TEST(RefineYieldTest, TheYieldLineNamesWhatIsNotZero) {
    const struct {
        RefineYield totals;
        std::string heros;
        std::string equips;
    } cases[] = {
        {{.soul = 60, .rock = 10}, "60魂玉;10灵玉", ""},
        {{.soul = 0, .rock = 10}, ";10灵玉", ""},
        {{.soul = 60}, "60魂玉", ""},
        {{.gold = 1250}, "", "1250银两"},
        {{}, "", ""},
    };
    // Both texts are made from the same totals: the partner text ignores gold, and the piece text
    // ignores soul and rock. Rock brings its own separator, so without soul the line starts with a
    // semicolon.
    for (const auto& c : cases) {
        EXPECT_EQ(heroYieldText(c.totals), c.heros);
        EXPECT_EQ(equipYieldText(c.totals), c.equips);
    }
}

} // namespace
