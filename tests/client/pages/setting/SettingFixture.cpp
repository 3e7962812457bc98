/*
 * Puts a test on the hub with a player logged in through the login scene, and wraps the steps the
 * settings tests share. The constructor hands the base a server built on the sample save.
 * loginToHub() has to come before openSettings(), which looks for the page on the running scene.
 */
#include "SettingFixture.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Tags.h"
#include "tools/gameServer/SaveFile.h"

namespace test {

namespace {

loopback::ServerOptions sampleServer() {
    loopback::ServerOptions options;
    // A sample save that cannot be loaded gives an empty save instead of a failure here.
    options.save = loopback::loadSave(LOOPBACK_SAMPLE_SAVE).value_or(loopback::PlayerSave{});
    return options;
}

} // namespace

SettingTest::SettingTest() : LoginTest(sampleServer()) {}

std::string SettingTest::path(std::string_view base, std::string_view rest) {
    std::string joined(base);
    joined.append(rest);
    return joined;
}

void SettingTest::SetUp() {
    LoginTest::SetUp();
}

void SettingTest::TearDown() {
    LoginTest::TearDown();
}

void SettingTest::loginToHub() {
    showLogin();
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("player01", "pw-1"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1.5);
}

void SettingTest::openSettings() {
    GetPageManager().showTagPage(kTagSettingPage);
    bed.advance(0.5);
    ASSERT_TRUE(bed.find(kSettings)) << bed.missing();
}

void SettingTest::confirmTip() {
    ASSERT_TRUE(bed.confirmLastTip());
}

} // namespace test
