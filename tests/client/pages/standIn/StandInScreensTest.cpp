// The stand-in screens over the hub, against the loopback game server: each names its page and
// closes showing the hub again, and the sub-pages name themselves on rows of their own.

#include "client/pages/standIn/StandInScreens.h"

#include "UserFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/campaign/level/LevelPage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class StandInScreensTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        loopback::ServerOptions options = sampleServerOptions();
        // The flags go into the save before the options are moved into the server, which reads the
        // player from them.
        options.save.playerinfo->set_guiderecordflags(kTutorialFinished);
        server = std::make_unique<loopback::GameServer>(std::move(options));
        ASSERT_TRUE(connectToLoopback(*server));
        ASSERT_TRUE(loginToLoopback(*server));
        // The hub is created only after the login's data has arrived with the team in it.
        ASSERT_TRUE(deliverUntil(*server, [] { return g_User.team.has_value(); }));
        hub = clsMainScene::create();
        bed.run(hub);
        bed.advance(0.5);
    }

    void TearDown() override {
        // The handlers and the client's connection go before the server they talk to, and the base
        // class cleans up last.
        g_eventResponse.clear();
        net.reset();
        server.reset();
        UserTest::TearDown();
    }

    // A tap past the shared debounce and the page's entry.
    bool tapLater(const std::string& path) {
        bed.advance(0.5);
        return bed.tap(path);
    }

    std::unique_ptr<loopback::GameServer> server;
    std::shared_ptr<clsMainScene> hub;
};

TEST_F(StandInScreensTest, EachNamesItsPageAndClosesShowingTheHubAgain) {
    for (const StandInScreen& screen : standInScreens()) {
        SCOPED_TRACE(screen.text);
        // Hiding the hub by hand gives the later check its meaning: if the hub is visible after
        // the close, the closing page must have shown it.
        hub->hideUI();
        GetPageManager().showTagPage(screen.tag);
        const std::string page = std::to_string(screen.tag) + "/pnl_root/";
        ASSERT_EQ(bed.pageTags(), std::vector<int>{screen.tag});
        EXPECT_EQ(bed.text(page + "lbt_standIn"), screen.text);
        clsBasePage* shown = GetPageManager().getPage(screen.tag);
        ASSERT_NE(shown, nullptr);
        for (const StandInChild& child : screen.children) {
            // An empty parent path means that the sub-page hangs on the page itself; otherwise it
            // hangs on the named widget below the page's root.
            engine::Node* parent =
                child.parent.empty() ? shown : ui::findPath(&shown->uiRoot(), child.parent.names());
            ASSERT_NE(parent, nullptr) << child.parent.text();
            EXPECT_NE(parent->childByTag(child.tag), nullptr) << child.tag;
        }
        // A screen without a close button is closed by a tap on its root. For tag 12 the page path
        // is "12/pnl_root/", and cutting the last character gives "12/pnl_root", the root itself;
        // with a button, its path is appended after the slash.
        ASSERT_TRUE(
            tapLater(screen.close.empty() ? page.substr(0, page.size() - 1) : page + screen.close.text()));
        bed.advance(0.1);
        EXPECT_TRUE(bed.pageTags().empty());
        // A full-screen page brings the hub back on closing, while a smaller one leaves it as it
        // was, hidden here. showUI() afterwards gives the next screen the same start.
        EXPECT_EQ(hub->uiRoot().isVisible(), screen.fullScreen);
        hub->showUI();
    }
}

// The lines that name a screen and its sub-pages never draw over each other.
TEST_F(StandInScreensTest, EachSubPageNamesItselfOnARowOfItsOwn) {
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so boxes that merely touch do not overlap. Rows from 0 to 20
        // and from 20 to 40 pass, because 20 < 20 is false.
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    };
    for (const StandInScreen& screen : standInScreens()) {
        if (screen.children.empty()) {
            continue;
        }
        SCOPED_TRACE(screen.text);
        hub->hideUI();
        GetPageManager().showTagPage(screen.tag);
        clsBasePage* shown = GetPageManager().getPage(screen.tag);
        ASSERT_NE(shown, nullptr);
        // Entry 0 is the screen's own line and the sub-pages follow from 1 in the order of the
        // table, which is how to read the numbers in a failure message.
        std::vector<engine::Rect> lines{
            bed.find(std::to_string(screen.tag) + "/pnl_root/lbt_standIn")->worldBoundingBox()};
        for (const StandInChild& child : screen.children) {
            engine::Node* parent =
                child.parent.empty() ? shown : ui::findPath(&shown->uiRoot(), child.parent.names());
            ASSERT_NE(parent, nullptr);
            auto* page = dynamic_cast<clsBasePage*>(parent->childByTag(child.tag));
            ASSERT_NE(page, nullptr) << child.tag;
            engine::Node* text = ui::findPath(&page->uiRoot(), std::string_view("lbt_standIn"));
            ASSERT_NE(text, nullptr) << child.tag;
            lines.push_back(text->worldBoundingBox());
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Starting after i compares each pair once and keeps a line from being tested against
            // itself.
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                EXPECT_FALSE(overlap(lines[i], lines[j])) << "lines " << i << " and " << j;
            }
        }
        // Destroyed directly, since closing by tap is the other test's subject. The short wait
        // lets the page go before the next screen opens.
        shown->destroy();
        bed.advance(0.1);
        hub->showUI();
    }
}

} // namespace
} // namespace test
