// The settings page on the hub: the switches and their stored keys (music off kept over a
// restart), binding for a guest only, and what the platform centre and logout do per channel.

#include "client/pages/setting/SettingPage.h"

#include "CH/services/RuleServices.h"
#include "SettingFixture.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/StoredAccount.h"
#include "client/user/ClientUser.h"
#include "client/utils/Sound.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"
#include "platform/ui/CheckBox.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class SettingPageTest : public test::SettingTest {
protected:
    // A missing widget or one that is no check box also reads as not selected, because the cast of
    // a null or foreign pointer gives null. A false result therefore says something about the
    // switch only where the box is known to be there.
    bool selected(const std::string& box) const {
        const auto* check = dynamic_cast<const ui::CheckBox*>(bed.find(path(kSettings, box)));
        return check != nullptr && check->isSelected();
    }
    void tapSettings(const std::string& widget) {
        // The wait comes before the tap, so two calls in a row are not swallowed by the debounce
        // that buttons share.
        pause();
        ASSERT_TRUE(bed.tap(path(kSettings, widget))) << bed.missing();
    }
};

TEST_F(SettingPageTest, TheSwitchesFlipTheirStoredKeysAndTheMusicFollows) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // Set before the page opens, since the boxes are checked right after opening. One key is
    // stored as false and the other left unset, which covers both starting states.
    g_localRepository.set("isPlaySoundEfc", false);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_FALSE(selected("chb_yinxiao"));
    EXPECT_TRUE(selected("chb_yinyue")) << "on while unset";

    ASSERT_NO_FATAL_FAILURE(tapSettings("chb_yinxiao"));
    EXPECT_EQ(g_localRepository.get("isPlaySoundEfc"), Value(true));
    EXPECT_TRUE(selected("chb_yinxiao"));

    // Clearing the record first means the calls checked below come from this tap and not from the
    // login or the hub.
    bed.clearAudio();
    ASSERT_NO_FATAL_FAILURE(tapSettings("chb_yinyue"));
    EXPECT_EQ(g_localRepository.get("isPlayBGM"), Value(false));
    EXPECT_FALSE(selected("chb_yinyue"));
    EXPECT_THAT(bed.audioCalls(), Contains("stopMusic keep"));
    // Stopping is not enough: a start of the hub's music after the stop would also appear in the
    // record, so the count has to be 0.
    EXPECT_EQ(std::ranges::count(bed.audioCalls(), std::string("playMusic res/Sound_Mp3/BGM_Main.mp3 loop")),
              0);

    bed.clearAudio();
    ASSERT_NO_FATAL_FAILURE(tapSettings("chb_yinyue"));
    EXPECT_EQ(g_localRepository.get("isPlayBGM"), Value(true));
    EXPECT_TRUE(selected("chb_yinyue"));
    EXPECT_THAT(bed.audioCalls(), Contains("playMusic res/Sound_Mp3/BGM_Main.mp3 loop"));
}

TEST_F(SettingPageTest, MusicSwitchedOffStaysOffAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapSettings("chb_yinyue"));
    ASSERT_EQ(g_localRepository.get("isPlayBGM"), Value(false));

    // A new process: the store is loaded anew from its file.
    const std::filesystem::path file = g_localRepository.path();
    // The new store is given the directory of the old file. The path was copied beforehand because
    // this assignment replaces the object it came from.
    g_localRepository = clsLocalRepository(file.parent_path());
    // Proves that the value read at the end comes from the file: a store already loaded would make
    // the restart meaningless.
    ASSERT_FALSE(g_localRepository.isloaded());
    bed.clearAudio();
    showLogin();
    playBGM("BGM_Main");
    // Searches for the bare call name, so music of whatever file fails the test, whether the login
    // scene or the explicit playBGM() asked for it.
    for (const std::string& call : bed.audioCalls()) {
        EXPECT_EQ(call.find("playMusic"), std::string::npos) << call;
    }
    EXPECT_EQ(g_localRepository.get("isPlayBGM"), Value(false));
}

TEST_F(SettingPageTest, BindingOpensTheRegisterPageForAGuestOnly) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    setGuestAccount(false);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapSettings("img_ditu01/btn_wanshan"));
    EXPECT_TRUE(tipShown(200001));
    EXPECT_EQ(engine::director().runningScene()->childByTag(kTagRegisterPage), nullptr);

    // The page stays open while the flag changes, so this tap also shows that the button goes by
    // the guest state at the moment of the tap and not by the one at opening.
    setGuestAccount(true);
    ASSERT_NO_FATAL_FAILURE(tapSettings("img_ditu01/btn_wanshan"));
    bed.advance(0.5);
    EXPECT_NE(engine::director().runningScene()->childByTag(kTagRegisterPage), nullptr);
    EXPECT_TRUE(bed.find("kTagSettingPage")) << "the settings page stays under it";
}

TEST_F(SettingPageTest, EachChannelHasItsButtonsItsConfirmationAndItsLogout) {
    // Read from the SDK settings, so the aggregator's row below follows the configured channel
    // name.
    const std::string aggregator(bridge::sdkSettings().aggregator.channel);
    struct Case {
        std::optional<std::string> channel;
        bool guest;
        bool bindShown;
        bool centreShown;
        // A player who is no guest gets 400002 in each row. A guest gets 400001, except on uc, tb,
        // Baidu, Qixiazi and the aggregator's channel, where 400002 is expected for a guest too.
        int tip;
        // The exact calls in order, from the centre button's tap, where it is shown, to the
        // confirmed logout. For pp that is the centre first and then the logout; for I4 the centre
        // alone, as its logout makes no SDK call.
        std::vector<std::string> sdkCalls;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true, true, false, 400001, {}},
        {"Dovran", false, true, false, 400002, {}},
        {"appstore", true, true, false, 400001, {}},
        {"uc", true, false, false, 400002, {"logoutSdk uc"}},
        {"tb", true, false, false, 400002, {"logoutSdk tb"}},
        {"Baidu", true, false, false, 400002, {"logoutSdk Baidu"}},
        {"Qixiazi", true, false, false, 400002, {"logoutSdk Qixiazi"}},
        {aggregator, true, false, false, 400002, {"aggregatorCall logout"}},
        {"pp", true, false, true, 400001, {"showSdkCenter pp", "logoutSdk pp"}},
        {"I4", false, false, true, 400002, {"showSdkCenter I4"}},
        {"hm", true, false, false, 400001, {"logoutSdk hm"}},
        {"xy", false, false, false, 400002, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel.value_or("(none)"));
        // The account login runs without a channel, whatever the previous case left. The case's
        // own channel and guest state are set afterwards but before the page opens, because the
        // visible buttons depend on them.
        g_appChannel.reset();
        ASSERT_NO_FATAL_FAILURE(loginToHub());
        // Written after the login, so that its absence at the end is the work of this logout.
        host::fileUtils().writeFile(host::fileUtils().writablePathFor("icon.jpg"), "jpg");
        g_appChannel = c.channel;
        setGuestAccount(c.guest);
        ASSERT_NO_FATAL_FAILURE(openSettings());
        EXPECT_EQ(bed.isShown(path(kSettings, "img_ditu01/btn_wanshan")), c.bindShown);
        EXPECT_EQ(bed.isShown(path(kSettings, "btn_ppzhongxin")), c.centreShown);
        // Drops what the login and the page's opening recorded; the comparison with sdkCalls below
        // is exact and would fail on one extra call.
        device->clear();
        device->setAggregator({false, std::nullopt, std::nullopt, "", {"logout"}});
        if (c.centreShown) {
            ASSERT_NO_FATAL_FAILURE(tapSettings("btn_ppzhongxin"));
        }
        // The centre button may have shown tips of its own, so they are cleared to let the count
        // of 1 stand for the logout's dialog.
        bed.clearTips();
        ASSERT_NO_FATAL_FAILURE(tapSettings("btn_zhuxiao"));
        ASSERT_EQ(bed.tips().size(), 1u);
        EXPECT_EQ(bed.tips()[0].id, c.tip);
        EXPECT_TRUE(bed.tips()[0].hasConfirm && bed.tips()[0].hasCancel);
        ASSERT_NO_FATAL_FAILURE(confirmTip());
        bed.advance(0.1);

        EXPECT_NE(running<clsLoginscene>(), nullptr);
        EXPECT_EQ(device->calls(), c.sdkCalls);
        // The logout has to wipe the account in both places it is kept and return to the guest
        // state, also in the cases that began with a registered player.
        EXPECT_EQ(storedAccount().name, "");
        EXPECT_FALSE(storedAccount().password);
        EXPECT_EQ(host::userDefault().getStringForKey("name"), "");
        EXPECT_TRUE(isGuestAccount());
        EXPECT_EQ(g_User.isCompleteAccount, 0);
        EXPECT_FALSE(std::filesystem::exists(host::fileUtils().writablePathFor("icon.jpg")));
    }
}

TEST_F(SettingPageTest, CancellingTheLogoutKeepsTheAccountAndATouchOutsideCloses) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapSettings("btn_zhuxiao"));
    // Cancelling must leave the stored name and the page alone; the same page then serves for the
    // touch outside.
    ASSERT_TRUE(bed.cancelLastTip());
    bed.advance(0.5);
    EXPECT_EQ(storedAccount().name, "player01");
    EXPECT_TRUE(bed.find("kTagSettingPage"));

    // A touch on the backdrop below the panel: a marker there is what the tap aims at.
    pause();
    engine::Node* root = bed.find("kTagSettingPage/pnl_root");
    ASSERT_NE(root, nullptr);
    auto marker = std::make_shared<engine::Node>();
    marker->setContentSize({10, 10});
    marker->setPosition(20, 20);
    root->addChild(marker);
    engine::tapNode(*marker);
    // Closing has two stages: the root turns transparent in the same step as the touch, while the
    // page stays in the scene until kCloseSeconds have passed. The extra 0.05 s below carries the
    // clock past that end.
    EXPECT_EQ(root->opacity(), 0) << "the backdrop goes at once";
    EXPECT_TRUE(bed.find("kTagSettingPage"));
    bed.advance(clsSettingPage::kCloseSeconds + 0.05);
    EXPECT_FALSE(bed.find("kTagSettingPage"));
}

} // namespace
