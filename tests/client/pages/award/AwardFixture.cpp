/*
 * Starts a login test against a loopback server whose save is the sample with the test's own
 * changes, then drives pages by tag and reads back what they show. The save is settled at
 * construction, before any login, so a test changes the server's starting state only through the
 * constructor. Login must come before a page is opened, and a page must be open before its rows
 * are read.
 */
#include "AwardFixture.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "platform/engine/Director.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>

namespace test {

namespace {

// A sample that can't be loaded gives way to a default save, and the adjustment still runs on it.
loopback::ServerOptions serverWith(const std::function<void(loopback::PlayerSave&)>& adjust) {
    loopback::ServerOptions options;
    options.save = loopback::loadSave(LOOPBACK_SAMPLE_SAVE).value_or(loopback::PlayerSave{});
    if (adjust) {
        adjust(options.save);
    }
    return options;
}

} // namespace

AwardTest::AwardTest(const std::function<void(loopback::PlayerSave&)>& adjust)
    : LoginTest(serverWith(adjust)) {}

void AwardTest::SetUp() {
    LoginTest::SetUp();
}

void AwardTest::loginToHub() {
    showLogin();
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("player01", "pw-1"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1.5);
}

engine::Node* AwardTest::openPage(int tag) {
    GetPageManager().showTagPage(tag);
    bed.advance(0.5);
    return GetPageManager().getPage(tag);
}

std::vector<engine::Node*> AwardTest::rows(int tag, const std::vector<std::string>& list) const {
    std::vector<engine::Node*> found;
    clsBasePage* page = GetPageManager().getPage(tag);
    auto* view = page == nullptr ? nullptr : getwidget<ui::ScrollView>(&page->uiRoot(), list);
    if (view == nullptr) {
        return found;
    }
    for (const engine::NodePtr& row : view->innerContainer().children()) {
        found.push_back(row.get());
    }
    // Child order need not match the screen; y grows upward, so the greatest y is the top row.
    std::ranges::sort(found, [](const engine::Node* a, const engine::Node* b) {
        return a->position().y > b->position().y;
    });
    return found;
}

// Pop-ups are counted by their sound, one matching audio call each.
std::size_t AwardTest::awardsShown() const {
    return static_cast<std::size_t>(std::ranges::count_if(bed.audioCalls(), [](const std::string& call) {
        return call.find(kAwardSound) != std::string::npos;
    }));
}

} // namespace test
