// The own profile: the card's texts from the player record, the recovery countdowns, renaming
// through the loopback server (and the server's rule for names) and the avatar from the
// device's picker.

#include "client/pages/rank/RoleInfoPage.h"

#include "RankFixture.h"
#include "client/SendMsg.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <login.pb.h>

namespace {

// Reads the own profile through paths under kProfile. The tests set values in the global player
// record g_User, or let the server change them, and then look at what the card shows.
class RoleInfoPageTest : public test::RankTest {
protected:
    clsRoleInfoPage* profile() const {
        // Null when the page is closed, which the tests also use to prove that it went away.
        return dynamic_cast<clsRoleInfoPage*>(
            engine::director().runningScene()->childByTag(kTagRoleInfoPage));
    }
    void openProfile() {
        open(kTagRoleInfoPage);
        ASSERT_NE(profile(), nullptr);
    }
    std::string at(const char* rest) const { return path(kProfile, rest); }
};

// Minutes are not carried into hours: 75 * 60 seconds give 75:00, and 61 seconds give 01:01. A
// time that is absent, zero, equal to now or already past gives 00:00, so the text never runs
// negative.
TEST(ResidueTime, CountsMinutesAndSecondsToTheTime) {
    const double now = 1'700'000'000;
    const struct {
        std::optional<std::int64_t> time;
        const char* text;
    } cases[] = {
        {std::nullopt, "00:00"},
        {0, "00:00"},
        {1'700'000'000 + 75 * 60, "75:00"},
        {1'700'000'000 + 61, "01:01"},
        {1'700'000'000, "00:00"},
        {1'699'999'000, "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(residueTimeText(c.time, now), c.text) << (c.time ? *c.time : -1);
    }
}

TEST_F(RoleInfoPageTest, TheCardShowsThePlayerRecord) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // These two values sit on either side of the shortening: 100000 is drawn as 10 followed by the
    // < sign, while 99999 is still written in full.
    g_User.gold = 100000;
    g_User.gem = 99999;
    // The recovery time is a point on the client's clock, not a duration, so the test adds 75
    // minutes to the present.
    g_User.staminaCD = static_cast<std::int64_t>(getClientTime()) + 75 * 60;
    // Without a recovery time the vigour countdown reads 00:00.
    g_User.vigourCD.reset();
    ASSERT_NO_FATAL_FAILURE(openProfile());

    EXPECT_EQ(bed.text(at("lbt_xingming")), "青云试剑");
    EXPECT_EQ(bed.text(at("img_juesexinxi02/lba_yinliang")), "10<");
    EXPECT_EQ(bed.text(at("img_juesexinxi02/lba_yuanbao")), "99999");
    EXPECT_EQ(bed.text(at("img_juesexinxi02/lba_hunyu")), "500");
    EXPECT_EQ(bed.text(at("lba_tili")), "60/120");
    EXPECT_EQ(bed.text(at("lba_huoli")), "20/20");
    EXPECT_TRUE(bed.isShown(at("img_nan")));
    EXPECT_FALSE(bed.isShown(at("img_nv")));
    EXPECT_EQ(bed.texture(at("img_touxiang")), "res/Icons/zhujuenan1.png");
    EXPECT_EQ(bed.text(at("lbt_huolihuifushijian")), "00:00");
    // A second may tick over between setting the time and reading the label, so both neighbouring
    // texts are accepted.
    const std::optional<std::string> stamina = bed.text(at("lbt_tilihuifushijian"));
    EXPECT_THAT(stamina,
                ::testing::AnyOf(std::optional<std::string>("75:00"), std::optional<std::string>("74:59")));
    // The countdown is redrawn every second.
    g_User.staminaCD = static_cast<std::int64_t>(getClientTime()) + 61;
    bed.advance(1.1);
    EXPECT_THAT(bed.text(at("lbt_tilihuifushijian")),
                ::testing::AnyOf(std::optional<std::string>("01:01"), std::optional<std::string>("01:00")));

    g_User.stamina = 61;
    clsRoleInfoPage* page = profile();
    ASSERT_NE(page, nullptr);
    // The stamina count is drawn anew by an explicit update, with the page staying open.
    page->update();
    EXPECT_EQ(bed.text(at("lba_tili")), "61/120");

    pause();
    ASSERT_TRUE(bed.tap("kTagRoleInfoPage/pnl_root"));
    bed.advance(0.5);
    EXPECT_EQ(profile(), nullptr);
}

TEST_F(RoleInfoPageTest, RenamingAsksFirstAndSendsOnlyAChangedName) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openProfile());
    clsRoleInfoPage* page = profile();
    ASSERT_NE(page, nullptr);
    // The box exists from the start but stays hidden, and it takes at most seven characters, the
    // same limit the server applies to names.
    ui::TextField* box = page->nameBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->maxLength(), 7u);

    pause();
    // Old tips are dropped so that the newest one is sure to come from the tap below.
    bed.clearTips();
    ASSERT_TRUE(bed.tap(at("pnl_edit")));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, clsRoleInfoPage::kTipRenameFirst);
    ASSERT_EQ(bed.tips().back().args.size(), 1u);
    // The tip's one argument is the price of a rename, 100.
    EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), 100);
    EXPECT_TRUE(bed.tips().back().hasCancel);
    // Confirming the question is what attaches the box to the keyboard, filled with the present
    // name.
    ASSERT_NO_FATAL_FAILURE(confirmTip());
    EXPECT_TRUE(box->isAttached());
    EXPECT_EQ(box->text(), "青云试剑");

    box->pressReturn();
    bed.advance(0.5);
    EXPECT_EQ(sent("renameRequest"), 0) << "the same name sends nothing";

    // Starts the edit directly, without going through the question again.
    box->attachWithIME();
    box->setText("逍遥子");
    box->pressReturn();
    // The label is awaited because the new name shows after the server has answered, not when
    // return is pressed.
    ASSERT_TRUE(settle([this] { return bed.text(at("lbt_xingming")) == "逍遥子"; }, 3));
    EXPECT_EQ(sent("renameRequest"), 1);
    // The sample player begins with 300 ingots, so one paid rename leaves 200.
    EXPECT_EQ(g_User.gem, 200) << "a rename after the free one costs 100 ingots";

    pause();
    bed.clearTips();
    // The flag selects which question is asked: with it set, the same tap brings up kTipRename
    // instead of kTipRenameFirst.
    g_User.bFirstChangedName = true;
    ASSERT_TRUE(bed.tap(at("pnl_edit")));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, clsRoleInfoPage::kTipRename);
}

TEST_F(RoleInfoPageTest, APickedPictureIsUploadedAndBecomesTheAvatar) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openProfile());
    host::FileUtils& files = host::fileUtils();

    pause();
    ASSERT_TRUE(bed.tap(at("img_touxiangBG")));
    EXPECT_THAT(device->calls(), ::testing::Contains("pickAvatar 130x130"));
    // First the picker reports failure. The answer reaches the page through poll, so checking
    // before that would prove nothing.
    ASSERT_TRUE(device->answerAvatar(false));
    device->poll();
    bed.advance(0.5);
    EXPECT_EQ(sent("uploadIcon"), 0) << "no picture file, nothing sent";

    pause();
    ASSERT_TRUE(bed.tap(at("img_touxiangBG")));
    // The file is put in place before the device reports success, because from then on the page
    // may read it.
    bed.writeImage(kAvatarFile, 130, 130);
    const std::optional<std::string> picked = files.getFileData(kAvatarFile);
    ASSERT_TRUE(picked);
    ASSERT_TRUE(device->answerAvatar(true));
    device->poll();
    ASSERT_TRUE(settle([this] { return sent("uploadIcon") == 1; }));
    const std::optional<loopback::Received> upload = server.expect("uploadIcon");
    ASSERT_TRUE(upload);
    // The upload must carry the file's bytes unchanged.
    EXPECT_EQ(upload->body<uploadIcon>().value_or(uploadIcon{}).data(), *picked);
    // The portrait then switches from the stock picture to the avatar file.
    ASSERT_TRUE(settle([this] { return bed.texture(at("img_touxiang")) == kAvatarFile; }));
}

TEST_F(RoleInfoPageTest, TheServerTakesOnlyANewNameOfOneToSevenCharactersItCanCharge) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // The cases run in order on one save, so the ingots carry over: 300, then 200, 100 and 0 after
    // the three accepted names. The empty name, the current name and the one of eight characters
    // are refused at no cost, and the last one fails because nothing is left to pay with. Seven of
    // these characters take 21 bytes in UTF-8, so the limit counts characters.
    const struct {
        const char* name;
        bool taken;
        std::int64_t gemAfter;
    } cases[] = {
        {"", false, 300},
        {"青云试剑", false, 300},
        {"一二三四五六七八", false, 300},
        {"一二三四五六七", true, 200},
        {"逍遥子", true, 100},
        {"云中君", true, 0},
        {"太乙", false, 0},
    };
    int applied = 0;
    std::string name = "青云试剑";
    for (const auto& c : cases) {
        renameRequest request;
        request.set_newname(c.name);
        sendMsg("renameRequest", request);
        // Refused requests count as applied too, so the number goes up by one in each case and
        // gives the loop something to wait for.
        ++applied;
        ASSERT_TRUE(settle([this, applied] { return sent("renameRequest") == applied; })) << c.name;
        // Leaves time for the push to reach the client before g_User is compared with the save.
        bed.advance(0.2);
        const PlayerInfoMsg& saved = *server.save().playerinfo;
        if (c.taken) {
            // After a refusal the expected name remains the last accepted one.
            name = c.name;
        }
        EXPECT_EQ(saved.name(), name) << c.name;
        EXPECT_EQ(saved.gem(), c.gemAfter) << c.name;
        EXPECT_EQ(g_User.gem, c.gemAfter) << c.name << ": the player-sync push carries the ingots";
    }
    EXPECT_EQ(g_User.name, "云中君");
}

} // namespace
