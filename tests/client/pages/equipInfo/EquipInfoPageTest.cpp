// The equipment and treasure card against the loopback server: the quality bands, the level
// against the strengthening cap, the treasure's extra attributes, the suit's tiers and pieces;
// wearing, replacing and taking off from the partner screen's gear slots as the requests sent,
// the save the server keeps and the slot the push redraws; the way to the forge.

#include "EquipInfoFixture.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/hero/HeroPage.h"
#include "client/utils/game/QualityBands.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Labels.h"

#include <gtest/gtest.h>

namespace {

using test::EquipInfoTest;
using test::firstRow;

// The three frame textures a quality band can give. The band table and the card face cases both
// expect these paths, so a renamed picture is changed here once.
const std::string kGreen = "res/UI/equipment/img_lv.png";
const std::string kBlue = "res/UI/equipment/img_lan.png";
const std::string kPurple = "res/UI/equipment/img_zi.png";

// Counts the visible stars among img_star1 to img_star of kCardStars. Only the number is checked,
// not which stars are lit, so a card showing stars 2 and 3 would count the same as one showing 1
// and 2.
int shownStars(const test::ClientBed& bed) {
    int shown = 0;
    for (int i = 1; i <= kCardStars; ++i) {
        shown += bed.isShown(EquipInfoTest::at("img_kapai/img_star" + std::to_string(i))) ? 1 : 0;
    }
    return shown;
}

// Checks the pure band function without a client, so a failure here points at the band limits and
// not at the card's drawing.
TEST(QualityBands, FramesCloseAtTheTopOfTheirBandAndStarsAtTheBottom) {
    struct Case {
        int quality;
        std::string frame;
        int stars;
    };
    // Each limit is tested from both sides, because frame and stars do not change together.
    // Quality 10 already has 4 stars but keeps the green frame, and 11 turns blue with the same 4.
    // In the same way 16 gains the fifth star while still blue, and 17 turns purple. Quality 22 is
    // purple with one star, and from 23 on the frame falls back to green.
    const Case cases[] = {
        {1, kGreen, 2},   {4, kGreen, 2},  {5, kGreen, 3},  {9, kGreen, 3},   {10, kGreen, 4},
        {11, kBlue, 4},   {15, kBlue, 4},  {16, kBlue, 5},  {17, kPurple, 5}, {21, kPurple, 5},
        {22, kPurple, 1}, {23, kGreen, 1}, {40, kGreen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(qualityBand(c.quality).frame, c.frame);
        EXPECT_EQ(qualityBand(c.quality).stars, c.stars);
    }
}

// Finds rows by slot and quality instead of fixed type ids, so the expectations hold when table
// ids move. Every case is a preview at level 1, since the face depends on the row's quality and
// not on who owns the piece.
TEST_F(EquipInfoTest, TheCardFaceFollowsTheRowsQualityBand) {
    struct Case {
        const char* what;
        int type;
        EquipShowType mode;
        std::string frame;
        int stars;
    };
    const Case cases[] = {
        {"a green piece", equipmentRow(VAR_EQUIP_WUQI, 5), kShowTypeEquip, kGreen, 3},
        {"a blue piece", equipmentRow(VAR_EQUIP_WUQI, 11), kShowTypeEquip, kBlue, 4},
        {"a purple piece", equipmentRow(VAR_EQUIP_WUQI, 17), kShowTypeEquip, kPurple, 5},
        {"a suit piece", suitRow(kSuit, VAR_EQUIP_WUQI), kShowTypeEquip, kPurple, 5},
        {"a treasure above the bands",
         firstRow(g_treasureDataConfig, [](const TreasureRow& r) { return r.quality > 22; }),
         kShowTypeTreasure, kGreen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPreview(c.type, 1, c.mode);
        EXPECT_EQ(bed.texture(at("img_kapai/img_pinzhi")), c.frame);
        EXPECT_EQ(shownStars(bed), c.stars);
        // The type is looked up in both tables, but only the result for the case's mode is used
        // below.
        const EquipmentRow* piece = g_equipDataConfig.find(c.type);
        const TreasureRow* treasure = g_treasureDataConfig.find(c.type);
        // A row that is not found becomes an empty optional, so the assertion after it ends the
        // test with a clear failure instead of reading through a null pointer.
        const std::optional<int> quality = c.mode == kShowTypeEquip
                                               ? (piece ? std::optional(piece->quality) : std::nullopt)
                                               : (treasure ? std::optional(treasure->quality) : std::nullopt);
        ASSERT_TRUE(quality);
        EXPECT_EQ(bed.text(at("img_kapai/lba_pinzhi")), std::to_string(*quality));
        // The card is removed before the next case opens its own, so that the widget paths, which
        // are fixed strings, lead to one card only.
        card()->destroy();
    }
}

// Opens the same piece in two ways. Both cards get the same type and level, so any difference
// comes from ownership: the player's own record has a wearer, a cap and actions, while a preview
// has none of them.
TEST_F(EquipInfoTest, AWornPieceReadsItsLevelAgainstTwiceTheLeadsAndOffersItsActions) {
    struct Case {
        const char* what;
        bool own;
        std::string level;
        bool actions;
    };
    // The cap is twice the lead's level: with the lead at 20 the suit weapon of level 12 reads
    // "12/40". The preview has no cap to compare with and reads just "12".
    const Case cases[] = {
        {"worn, from the wearer's gear", true, "12/" + std::to_string(2 * kLeadLevel), true},
        {"the same piece from an icon", false, "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OwnedEquipment& piece = g_User.equipments.at(kSuitWeapon);
        clsEquipInfoPage& shown =
            c.own ? openOwn(kSuitWeapon, kShowTypeEquip) : openPreview(piece.type, piece.lev, kShowTypeEquip);
        EXPECT_EQ(shown.heroID(), c.own ? std::optional(kLead) : std::nullopt);
        EXPECT_EQ(bed.text(at("img_shuxing/lba_lev")), c.level);
        for (const char* button : {"btn_genghuan", "btn_xiexia", "btn_qianghua"}) {
            EXPECT_EQ(bed.isShown(at(button)), c.actions) << button;
        }
        // The OK button is the counterpart of the three action buttons: a card offers either the
        // actions or OK, never both in these cases.
        EXPECT_EQ(bed.isShown(at("btn_queding")), !c.actions);
        shown.destroy();
    }
}

// Runs one artefact through levels around its two activation levels, 8 and 15, then a treasure
// without extra attributes. Previews are used so that the level can be chosen freely without
// changing the save.
TEST_F(EquipInfoTest, ATreasureShowsItsExtrasWithTheLevelsThatActivateThem) {
    struct Case {
        const char* what;
        int type;
        int level;
        std::string shownLevel;
        // The activation labels' texts, nothing for a hidden one.
        std::optional<std::string> first, second;
        bool extras;
    };
    const int artefact = g_User.treasureds.at(kArtefact).type;
    // A row whose attribute1 is 0 has no extra attributes, which is what must hide the third and
    // fourth rows.
    const int plain = firstRow(g_treasureDataConfig, [](const TreasureRow& r) { return r.attribute1 == 0; });
    // The activation level itself counts as reached: at 15 the second label is gone. At level 10
    // only the first is, since 10 is past 8 but short of 15. Level 0 is displayed as 1, and both
    // labels stay.
    const Case cases[] = {
        {"level 10: the first active, the second at 15", artefact, 10, "10", std::nullopt, "（15级激活）",
         true},
        {"level 15: both active", artefact, 15, "15", std::nullopt, std::nullopt, true},
        {"no level: shown as 1, both waiting", artefact, 0, "1", "（8级激活）", "（15级激活）", true},
        {"no extra attributes: no third or fourth row", plain, 3, "3", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPreview(c.type, c.level, kShowTypeTreasure);
        EXPECT_EQ(bed.text(at("img_shuxing/lba_lev")), c.shownLevel);
        for (const char* row :
             {"img_shuxing/lba_shuxing3", "img_shuxing/lba_shuxing4", "img_shuxing/img_shuxing4"}) {
            EXPECT_EQ(bed.isShown(at(row)), c.extras) << row;
        }
        // Visibility is compared in every case, but the text only where a label is expected,
        // because a hidden label's text carries no meaning.
        EXPECT_EQ(bed.isShown(at("img_shuxing/lbt_jihuo1")), c.first.has_value());
        EXPECT_EQ(bed.isShown(at("img_shuxing/lbt_jihuo2")), c.second.has_value());
        if (c.first) {
            EXPECT_EQ(bed.text(at("img_shuxing/lbt_jihuo1")), *c.first);
        }
        if (c.second) {
            EXPECT_EQ(bed.text(at("img_shuxing/lbt_jihuo2")), *c.second);
        }
        card()->destroy();
    }
}

// Compares the suit card of a worn piece with a preview of the same piece. The layout and suit id
// are the same in both; only the lit tiers and the running borders depend on what the wearer has
// on.
TEST_F(EquipInfoTest, TheSuitCardLightsTheTiersAndPiecesTheWearerWears) {
    const SuitEquipRow* suit = g_equipSuitDataConfig.find(kSuit);
    ASSERT_TRUE(suit != nullptr && !suit->fightingValues.empty());
    // Tier 1 takes its numbers from the first entry of the suit's fightingValues, so the expected
    // texts follow the table.
    const FightingValueRow* tier1 = g_fightingValueConfig.find(suit->fightingValues.front());
    ASSERT_NE(tier1, nullptr);
    const FightingValue first = tier1->value;
    struct Case {
        const char* what;
        bool own;
        // Tiers 1 to 3 lit, and the slot panels' running borders.
        std::vector<bool> lit, running;
    };
    // The lead wears weapon, helmet and clothes, so the first three panels run and the necklace's
    // does not. Three pieces reach tiers 1 and 2, whose pictures are numbered 2 and 3, but not
    // tier 3, numbered 4.
    const Case cases[] = {
        {"three pieces worn: tiers 1 and 2 lit", true, {true, true, false}, {true, true, true, false}},
        {"a preview: nothing lit", false, {false, false, false}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OwnedEquipment& piece = g_User.equipments.at(kSuitWeapon);
        clsEquipInfoPage& shown =
            c.own ? openOwn(kSuitWeapon, kShowTypeEquip) : openPreview(piece.type, piece.lev, kShowTypeEquip);
        // Despite its boolean look, isRunAction() is compared with the suit's id, and it gives
        // that id for a preview too.
        EXPECT_EQ(shown.isRunAction(), kSuit);
        EXPECT_EQ(shown.uiFile(), clsEquipInfoPage::kSuitLayout);
        EXPECT_TRUE(bed.text(at("lbf_suitname")).has_value());
        const std::string bonus = "img_taozhuangshuxing/";
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(tier);
            const bool lit = c.lit[static_cast<std::size_t>(tier - 1)];
            // Picture names carry the tier number plus one: tier 1 uses img_taozhuang2jian. An
            // unlit tier uses the same name with "_1" before the extension, as do the digits and
            // attribute icons below.
            EXPECT_EQ(bed.texture(at(bonus + "img_taozhuang" + std::to_string(tier + 1) + "jian")),
                      "res/UI/equipment/img_taozhuang" + std::to_string(tier + 1) +
                          (lit ? ".png" : "_1.png"));
            // Each tier owns two attribute labels, and this picks the first of the pair: 1, 3 and
            // 5 for tiers 1, 2 and 3.
            const std::string n = std::to_string(2 * tier - 1);
            const auto* value = dynamic_cast<const ui::AtlasLabel*>(bed.find(at(bonus + "lba_shuxing" + n)));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->label().charMapFile(),
                      lit ? "res/UI/shuzi/shuzi01.png" : "res/UI/shuzi/shuzi01_1.png");
            EXPECT_EQ(bed.texture(at(bonus + "img_shuxing" + n)),
                      std::string("res/UI/huobanxiangqing/img_atk") + (lit ? ".png" : "_1.png"));
        }
        // Tier 1 shows its own first two of the listed attributes: atk, then hp.
        EXPECT_EQ(bed.text(at(bonus + "lba_shuxing1")),
                  ":" + std::to_string(static_cast<int>(first.get(FvField::atk))));
        EXPECT_EQ(bed.text(at(bonus + "lba_shuxing2")),
                  ":" + std::to_string(static_cast<int>(first.get(FvField::hp))));
        // Walks the expected borders in step with the panels, so the panel names must keep the
        // order of the running list: weapon, helmet, clothes, necklace.
        int slot = 0;
        for (const char* panel : {"pnl_wuqi", "pnl_toukui", "pnl_kaijia", "pnl_xianglian"}) {
            SCOPED_TRACE(panel);
            auto* icon = dynamic_cast<clsIconManager*>(bed.childWithTag(at(panel), 1));
            ASSERT_NE(icon, nullptr) << "the suit's piece is not shown";
            EXPECT_EQ(icon->getIcon()->runSprites() > 0, c.running[static_cast<std::size_t>(slot++)]);
        }
        shown.destroy();
    }
}

// Both ways of closing get a fresh card. The second path is pnl_equip itself, not a widget inside
// it. Closing must stay local, so the request list is checked once after both rounds.
TEST_F(EquipInfoTest, OkAndATapOutsideCloseTheCard) {
    for (const std::string& tapped :
         {at("btn_queding"), std::string("kTagEquipInfoPage/pnl_root/pnl_equip")}) {
        SCOPED_TRACE(tapped);
        openPreview(equipmentRow(VAR_EQUIP_WUQI, 5), 1, kShowTypeEquip);
        ASSERT_TRUE(bed.tap(tapped)) << bed.missing();
        bed.advance(0.5);
        EXPECT_EQ(card(), nullptr);
    }
    EXPECT_EQ(sent(), std::vector<std::string>{});
}

TEST_F(EquipInfoTest, StrengthenOpensTheForgeAndTheCardGoes) {
    openOwn(kPlainWeapon, kShowTypeEquip);
    ASSERT_TRUE(bed.tap(at("btn_qianghua"))) << bed.missing();
    bed.advance(0.05);
    EXPECT_EQ(card(), nullptr);
    EXPECT_NE(bed.find("kTagEquipActionPage"), nullptr);
}

// The partner screen's team tab with a partner chosen: a worn slot opens its card.
class EquipInfoFlowTest : public EquipInfoTest {
protected:
    // The screen is still set only when an assertion ended the test early, since each finished
    // case resets it. It has to go before the base class tears down.
    void TearDown() override {
        if (screen_) {
            screen_->destroy();
        }
        EquipInfoTest::TearDown();
    }
    static std::string team(const std::string& widget) {
        return "kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage/pnl_root/" + widget;
    }
    // A failed assertion leaves only this helper, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The portrait must be tapped before the slot, because the slots show
    // the gear of the chosen hero.
    void openSlot(int portrait, const std::string& slot) {
        screen_ = std::make_shared<clsHeroPage>(kHeroSubPageTeam);
        screen_->show();
        bed.advance(1);
        ASSERT_TRUE(bed.tap(team("pnl_weizhi/img_touxiang" + std::to_string(portrait)))) << bed.missing();
        bed.advance(0.5);
        ASSERT_TRUE(bed.tap(team("pnl_huobanxinxi/" + slot))) << bed.missing();
        bed.advance(1);
        ASSERT_NE(card(), nullptr) << "the slot opened no card";
    }
    // Turns an id into a button by its place in the picker's content. Button names count from 1,
    // so the row is raised before the comparison: the first key is btn_item1.
    void pick(InstanceId id) {
        auto* bag = dynamic_cast<clsEquipmentBag*>(bed.find("kTagBagOperationPage/kTagEquipmentBag"));
        ASSERT_NE(bag, nullptr) << "no picker";
        int row = 0;
        for (const EquipmentKey& key : bag->getPageContent()) {
            ++row;
            if (key.id == id) {
                ASSERT_TRUE(bed.tap("kTagBagOperationPage/kTagEquipmentBag/pnl_bag/slv_container/btn_item" +
                                    std::to_string(row) + "/pnl_equipment/btn_chuandai"))
                    << bed.missing();
                return;
            }
        }
        FAIL() << "the picker does not list " << id;
    }
    std::shared_ptr<clsHeroPage> screen_;
};

// Follows each action from the tap through the request and the server's save back to the redrawn
// slot. The cases share one server and one save, so they must run in this order.
TEST_F(EquipInfoFlowTest, WearReplaceAndTakeOffSendTheirMessagesAndThePushRedrawsTheSlot) {
    struct Case {
        const char* what;
        int portrait;
        std::string slot;
        std::string button;
        InstanceId picked; // 0: no picker
        std::string sent;
        // The piece whose wearer changes, its wearer after, the piece that comes off.
        InstanceId worn;
        InstanceId wearer;
        InstanceId off;
        std::string slotPicture;
    };
    const auto equipIcon = [](InstanceId id) {
        return g_equipDataConfig.find(g_User.equipments.at(id).type)->icon;
    };
    const auto treasureIcon = [](InstanceId id) {
        return g_treasureDataConfig.find(g_User.treasureds.at(id).type)->icon;
    };
    // The second case takes off the spare weapon that the first one put on, which is why it names
    // kSpareWeapon and not the plain weapon the partner started with. A wearer of 0 means the
    // piece is unworn.
    const Case cases[] = {
        {"replacing the partner's weapon by the spare", 2, "pnl_wuqi/btn_wuqitu", "btn_genghuan",
         kSpareWeapon, "msgEquip " + std::to_string(kSpareWeapon) + " -> " + std::to_string(kPartner),
         kSpareWeapon, kPartner, kPlainWeapon, equipIcon(kSpareWeapon)},
        {"taking the weapon off", 2, "pnl_wuqi/btn_wuqitu", "btn_xiexia", 0,
         "msgUnEquip " + std::to_string(kSpareWeapon), kSpareWeapon, 0, 0, "res/UI/zhenrong/img_wuqi.png"},
        {"replacing the lead's artefact by the spare", 1, "pnl_fabao/btn_fabao", "btn_genghuan",
         kSpareArtefact, "treasureEquip " + std::to_string(kSpareArtefact) + " -> " + std::to_string(kLead),
         kSpareArtefact, kLead, kArtefact, treasureIcon(kSpareArtefact)},
        {"taking the partner's mount off", 2, "pnl_zuoqi/btn_zuoqi", "btn_xiexia", 0,
         "treasureUnEquip " + std::to_string(kMount), kMount, 0, 0, "res/UI/zhenrong/img_zuoqi.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the mark to the frames received so far, so that sent() can be compared with this
        // case's single message although earlier cases sent theirs to the same server.
        framesBefore_ = server->frames().size();
        ASSERT_NO_FATAL_FAILURE(openSlot(c.portrait, c.slot));
        ASSERT_TRUE(bed.tap(at(c.button))) << bed.missing();
        bed.advance(0.5);
        if (c.picked != 0) {
            EXPECT_NE(card(), nullptr) << "the card goes with the pick, not before";
            ASSERT_NO_FATAL_FAILURE(pick(c.picked));
            bed.advance(0.05);
        }
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(sent(), std::vector{c.sent});
        const bool treasure = c.slot.starts_with("pnl_fabao") || c.slot.starts_with("pnl_zuoqi");
        const auto wearer = [treasure](InstanceId id) {
            return treasure ? g_User.treasureds.at(id).heroID : g_User.equipments.at(id).heroID;
        };
        // The client's record changes only after the server's answer is delivered, so the checks
        // on the replaced piece and the slot picture must come after this wait.
        deliver([&] { return wearer(c.worn) == c.wearer; });
        if (c.off != 0) {
            EXPECT_EQ(wearer(c.off), 0) << "the piece replaced is still worn";
        }
        // Reads the wearer from the server's save, in the list that fits the case. A missing piece
        // gives -1, which differs from the 0 of an unworn one, so a lost record cannot pass as
        // taken off.
        const auto saved = [&](InstanceId id) -> std::int64_t {
            for (const auto& piece : server->save().equipments) {
                if (!treasure && piece.id() == id) {
                    return piece.heroid();
                }
            }
            for (const auto& piece : server->save().treasures) {
                if (treasure && piece.id() == id) {
                    return piece.heroid();
                }
            }
            return -1;
        };
        EXPECT_EQ(saved(c.worn), c.wearer);
        const std::string slotButton = team("pnl_huobanxinxi/" + c.slot);
        EXPECT_EQ(bed.texture(slotButton), c.slotPicture);
        // The next case builds a new screen, so this one is destroyed only after its slot picture
        // has been read.
        screen_->destroy();
        screen_.reset();
        bed.advance(0.5);
    }
}

} // namespace
