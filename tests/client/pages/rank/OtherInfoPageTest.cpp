// Another player's card: opened from a leaderboard row through the loopback server, its texts,
// portrait and team slots, the partners' way to the team view, its replacement by a second
// card, its close, and the picture file it keeps.

#include "client/pages/rank/OtherInfoPage.h"

#include "RankFixture.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/pages/hero/HeroTeamOther.h"
#include "client/pages/rank/OtherAvatar.h"
#include "client/pages/rank/RankRows.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ResourceDict.h"

#include <algorithm>

namespace {

// Works on a card opened from the leaderboard. tapRowOf brings up the board, taps a row and waits
// for the card, and the tests then read the card through paths under kCard. The helpers hold fatal
// assertions, which only leave the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
class OtherInfoPageTest : public test::RankTest {
protected:
    engine::Node* card() const { return engine::director().runningScene()->childByTag(kTagPlayerInfoPage); }
    // Counts the scene's direct children with the card's tag. card() yields a single node, so it
    // could not tell one open card from two stacked ones.
    int openCards() const {
        const auto& children = engine::director().runningScene()->children();
        return static_cast<int>(std::ranges::count_if(
            children, [](const engine::NodePtr& child) { return child->tag() == kTagPlayerInfoPage; }));
    }
    // Opens the board and taps the row of the named player.
    void tapRowOf(const std::string& name) {
        // A second call in the same test finds the board still open and goes straight to the row.
        if (engine::director().runningScene()->childByTag(kTagRankPage) == nullptr) {
            open(kTagRankPage);
            // The pool may hold rows that are not on screen, so waiting for a filled pool is not
            // enough; the first row must also have a parent before it can be tapped.
            ASSERT_TRUE(settle([] { return !g_rankList.empty() && g_rankList[0]->parent() != nullptr; }));
            bed.advance(0.5);
        }
        // Rows are found by the name they display, so the test does not depend on the place the
        // server gives the player.
        const auto row = std::ranges::find_if(g_rankList, [&name](const ui::WidgetPtr& each) {
            return labelString(*getwidget(each.get(), {"lbt_name"})) == name;
        });
        ASSERT_NE(row, g_rankList.end()) << name;
        // Without this wait the shared debounce could swallow the tap when another one came just
        // before.
        pause();
        ASSERT_TRUE(engine::tapNode(**row).reached);
        // The card is filled from the server's answer, so both its presence and the expected name
        // are awaited; a card left over from another player would not satisfy this.
        ASSERT_TRUE(settle([this, name] {
            return card() != nullptr && bed.text(path(kCard, "lbt_name")) == name;
        })) << name;
        bed.advance(0.4);
    }
    // Path of a widget in team slot k. The zero is part of the fixed text, so k must be a single
    // digit: slot 3 gives pnl_huoban03.
    std::string slot(int k, const char* widget) const {
        return path(kCard, "pnl_zhenrong/pnl_huoban0" + std::to_string(k) + "/" + widget);
    }
    // Writes a real 64 by 64 image and returns its file contents. A failed read gives an empty
    // string rather than an error.
    std::string pictureBytes() const {
        bed.writeImage("picture.png", 64, 64);
        return host::fileUtils().getFileData("picture.png").value_or("");
    }
};

TEST_F(OtherInfoPageTest, ARowOpensThatPlayersCardWithItsTeam) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(tapRowOf("紫霄真人"));
    const std::optional<loopback::Received> asked = server.expect("queryPlayerRequest");
    ASSERT_TRUE(asked);
    // An unreadable body falls back to a default message, so the comparison fails instead of the
    // test reading an empty optional.
    EXPECT_EQ(asked->body<queryPlayerRequest>().value_or(queryPlayerRequest{}).playerid(), 20001);

    EXPECT_EQ(bed.texture(path(kCard, "img_headPic")), "res/Icons/zhujuenan1.png");
    engine::Node* portrait = bed.find(path(kCard, "img_headPic"));
    // The portrait is scaled to a fixed width, so the product of its own width and its scale is
    // compared, which holds whatever the size of the texture.
    EXPECT_DOUBLE_EQ(portrait->contentSize().width * portrait->scaleX(), clsOtherInfoPage::kAvatarWidth);
    EXPECT_TRUE(bed.isShown(path(kCard, "img_nan")));
    EXPECT_FALSE(bed.isShown(path(kCard, "img_nv")));
    EXPECT_EQ(bed.text(path(kCard, "lba_vip")), "=0");
    EXPECT_EQ(bed.text(path(kCard, "lba_meili")), "880");
    EXPECT_EQ(bed.text(path(kCard, "lba_lv")), "40");
    EXPECT_EQ(bed.text(path(kCard, "lba_zongzhanli")), "40000");

    // The rival's team fills slots 1, 3 and 4; the level shows first.
    for (int k : {2, 5, 6}) {
        // Slots without a partner hide their labels and carry no icon node.
        for (const char* label : {"lba_lv", "lbf_name", "lba_jieji"}) {
            EXPECT_FALSE(bed.isShown(slot(k, label))) << k << " " << label;
        }
        EXPECT_TRUE(bed.find(slot(k, "img_head"))->children().empty()) << k;
    }
    for (int k : {1, 3, 4}) {
        const auto& icons = bed.find(slot(k, "img_head"))->children();
        // Fatal on purpose, since the next lines index the first icon.
        ASSERT_EQ(icons.size(), 1u) << k;
        EXPECT_NE(dynamic_cast<clsIconManager*>(icons[0].get()), nullptr);
        EXPECT_DOUBLE_EQ(icons[0]->scale(), clsOtherInfoPage::kHeroIconScale);
        EXPECT_TRUE(bed.isShown(slot(k, "lba_lv"))) << k;
        EXPECT_FALSE(bed.isShown(slot(k, "lbf_name"))) << k;
    }
    EXPECT_EQ(bed.text(slot(1, "lba_lv")), "40");
    // One flip period swaps the level for the name. The slots start on the level, so one period
    // shows the name and a second one brings the level back.
    bed.advance(clsOtherInfoPage::kSlotFlipSeconds);
    EXPECT_TRUE(bed.isShown(slot(1, "lbf_name")));
    EXPECT_FALSE(bed.isShown(slot(1, "lba_lv")));
    EXPECT_EQ(bed.text(slot(1, "lbf_name")), "紫霄真人") << "the lead shows the player's name";
    EXPECT_FALSE(bed.isShown(slot(1, "lba_jieji"))) << "no star";
    EXPECT_TRUE(bed.isShown(slot(3, "lba_jieji")));
    EXPECT_EQ(bed.text(slot(3, "lba_jieji")), ">1");
    engine::Node* name = bed.find(slot(3, "lbf_name"));
    engine::Node* star = bed.find(slot(3, "lba_jieji"));
    // Both nodes are placed by their centres, so the star's x is the name's centre plus half of
    // each scaled width plus the gap. With the name at 100 and 80 wide and a star 20 wide, that is
    // 100 + 40 + 10 + kStarGap.
    EXPECT_DOUBLE_EQ(star->position().x, name->position().x + name->contentSize().width * name->scaleX() / 2 +
                                             star->contentSize().width * star->scaleX() / 2 +
                                             clsOtherInfoPage::kStarGap);
    bed.advance(clsOtherInfoPage::kSlotFlipSeconds);
    EXPECT_TRUE(bed.isShown(slot(1, "lba_lv"))) << "and back to the level";

    pause();
    // The tap goes to the icon inside the slot, not to the img_head node that holds it.
    ASSERT_TRUE(engine::tapNode(*bed.find(slot(3, "img_head"))->children()[0]).reached);
    bed.advance(0.5);
    const auto& children = engine::director().runningScene()->children();
    // The team view is recognised by its class among the scene's children, so its tag plays no
    // part.
    EXPECT_TRUE(std::ranges::any_of(children, [](const engine::NodePtr& child) {
        return dynamic_cast<clsHeroTeamOther*>(child.get()) != nullptr;
    }));
}

TEST_F(OtherInfoPageTest, ASecondCardReplacesTheFirstAndATapOutsideClosesIt) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(tapRowOf("紫霄真人"));
    // pnl_root is the parent of the card's own panel, so a tap that lands on it counts as a tap
    // outside the card.
    ASSERT_TRUE(bed.tap("kTagPlayerInfoPage/pnl_root"));
    bed.advance(1);
    EXPECT_EQ(card(), nullptr);

    ASSERT_NO_FATAL_FAILURE(tapRowOf("紫霄真人"));
    // The card covers the board: the second query goes as the next row's tap would send it.
    queryPlayerResponse second;
    second.set_errorid(0);
    second.mutable_simpleplayerdata()->set_playerid(20002);
    second.mutable_simpleplayerdata()->set_name("碧落仙子");
    second.mutable_simpleplayerdata()->set_role(2);
    // Calling the handler directly stands for the server's answer arriving while the first card is
    // still open.
    onQueryPlayer(second);
    bed.advance(0.4);
    // The count proves that the first card went away; the texts alone would also match if the new
    // card merely lay on top of it.
    EXPECT_EQ(openCards(), 1);
    EXPECT_EQ(bed.text(path(kCard, "lbt_name")), "碧落仙子");
    EXPECT_EQ(bed.texture(path(kCard, "img_headPic")), "res/Icons/zhujuenv1.png");
    EXPECT_TRUE(bed.isShown(path(kCard, "img_nv")));
    EXPECT_FALSE(bed.isShown(path(kCard, "img_nan")));
}

TEST_F(OtherInfoPageTest, ThePictureFileIsNamedFromAPositiveIdOnly) {
    // 1 is the smallest id that gives a file name. Zero, a negative id and an absent id all give
    // none.
    const struct {
        std::optional<std::int64_t> id;
        std::optional<std::string> file;
    } cases[] = {{20001, "icon20001.jpg"},
                 {1, "icon1.jpg"},
                 {0, std::nullopt},
                 {-7, std::nullopt},
                 {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        SimplePlayerDataMsg player;
        // An absent id leaves the field unset, which is a different input from an explicit 0.
        if (c.id) {
            player.set_playerid(*c.id);
        }
        EXPECT_EQ(otherAvatarFile(player), c.file) << (c.id ? std::to_string(*c.id) : "absent");
    }
}

TEST_F(OtherInfoPageTest, APictureIsKeptUnderItsPlayersNameAndNeverAsTheOwnAvatar) {
    host::FileUtils& files = host::fileUtils();
    // The own avatar gets known contents first, so that any of the cases below overwriting it
    // would show up.
    ASSERT_TRUE(files.writeFile(kAvatarFile, "own picture"));
    const std::string picture = pictureBytes();
    // The first case is the one that is kept. The others each break one condition: an id that is
    // missing, an id of 0, or bytes that are no image under a valid id.
    const struct {
        const char* what;
        std::optional<std::int64_t> id;
        std::string bytes;
        std::optional<std::string> kept;
    } cases[] = {
        {"a picture", 20001, picture, "icon20001.jpg"},
        {"no id", std::nullopt, picture, std::nullopt},
        {"id 0", 0, picture, std::nullopt},
        {"no picture bytes", 20003, "not a picture", std::nullopt},
    };
    for (const auto& c : cases) {
        SimplePlayerDataMsg player;
        if (c.id) {
            player.set_playerid(*c.id);
        }
        player.set_icon(c.bytes);
        EXPECT_EQ(keepOtherAvatar(player), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(files.getFileData(*c.kept), c.bytes) << c.what;
            // A kept file must also be marked as ignored in the resource dictionary, besides being
            // on disk.
            EXPECT_TRUE(host::resourceDict().isIgnored(*c.kept)) << c.what;
        }
        EXPECT_EQ(files.getFileData(kAvatarFile), "own picture") << c.what;
    }
    // The refused bytes came with a usable id, so this checks that nothing was written under the
    // name that id would give.
    EXPECT_FALSE(files.isFileExist(files.writablePathFor("icon20003.jpg")));
}

} // namespace
