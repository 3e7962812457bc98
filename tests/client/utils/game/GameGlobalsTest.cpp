/*
 * Covers the client clock with its server offset, the timed purge of unused textures, and the red
 * dot added to a parent node. The offset and the purge's tick are globals, so the tests start them
 * from known values and put the clock back afterwards.
 */
#include "client/utils/game/GameGlobals.h"

#include "client/utils/game/RemindImg.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

namespace {

using test::ClientTest;

TEST_F(ClientTest, TheClientClockIsTheDeviceClockUntilLoginSetsTheOffset) {
    const auto previous = host::setCalendarClock([] { return 1700000000.0; });
    EXPECT_EQ(getClientTime(), 1700000000.0);
    setServerAndClientDifferTime(-30.5);
    EXPECT_EQ(g_serverAndClientDifferTime, -30.5);
    // 1700000000 less 30.5 is 1699999969.5; getClientTime drops the fraction, while serverTime
    // keeps it.
    EXPECT_EQ(getClientTime(), 1699999969.0);
    EXPECT_EQ(host::serverTime(), 1699999969.5) << "the rule sheets' server clock moves with it";
    setServerAndClientDifferTime(0);
    host::setCalendarClock(previous);
}

TEST_F(ClientTest, UnusedTexturesArePurgedOnceTwoSecondsHaveGathered) {
    bed.writeImage("res/UI/test_purge.png", 8, 8);
    g_cleanUnusedTextureTick = 0;
    engine::textureCache().addImage("res/UI/test_purge.png");
    ASSERT_NE(engine::textureCache().textureForKey("res/UI/test_purge.png"), nullptr);
    // 1.5 s is short of two, so the texture stays; 0.5 more makes 2.0, which purges it and returns
    // the tick to 0.
    cleanUnusedTexture(1.5);
    EXPECT_NE(engine::textureCache().textureForKey("res/UI/test_purge.png"), nullptr);
    cleanUnusedTexture(0.5);
    EXPECT_EQ(engine::textureCache().textureForKey("res/UI/test_purge.png"), nullptr);
    EXPECT_EQ(g_cleanUnusedTextureTick, 0);
}

TEST_F(ClientTest, TheRedDotIsAddedOnceNearTheTopRightCorner) {
    auto button = std::make_shared<engine::Node>();
    button->setContentSize({100, 80});
    EXPECT_EQ(addRemindImg(button.get()), kRemindImgTag);
    // The dot is already there, so this call adds nothing and its position {5, 5} is ignored, as
    // the corner position checked below shows.
    EXPECT_EQ(addRemindImg(button.get(), engine::Vec2{5, 5}), kRemindImgTag);
    ASSERT_EQ(button->children().size(), 1u);
    const engine::Node& dot = *button->childByTag(kRemindImgTag);
    EXPECT_EQ(dot.localZOrder(), 100);
    const engine::Size own = dot.contentSize();
    EXPECT_EQ(dot.position(), (engine::Vec2{100 - own.width / 1.5, 80 - own.height / 1.5}));

    test::LogCapture log;
    EXPECT_EQ(addRemindImg(nullptr), std::nullopt);
    EXPECT_TRUE(log.contains("parent node is nil"));
}

} // namespace
