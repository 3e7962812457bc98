/*
 * Checks how coroutines are stepped, both by the runner, which resumes them once a tick, and by an
 * await, which resumes them when the answer arrives. In both cases the first step runs inside add,
 * and the value a step returns decides whether the coroutine waits, ends or fails. Names are
 * unique while listed.
 */
#include "SessionFixture.h"
#include "client/CoroutineMgr.h"
#include "client/utils/response/EventResponse.h"

#include <google/protobuf/message.h>

namespace {

using test::SessionTest;

TEST_F(SessionTest, TheRunnerResumesEachCoroutineOncePerTickUntilItEnds) {
    int steps = 0;
    auto counting = std::make_shared<clsCoroutine>([&](clsCoroutine&, const google::protobuf::Message*) {
        // Steps 1 and 2 return wait and step 3 ends, so two ticks are needed after add.
        return ++steps < 3 ? CoStep::wait() : CoStep::end();
    });
    ASSERT_TRUE(g_coroutineMgr.add("login", counting));
    EXPECT_EQ(steps, 1) << "the first step runs at once";
    // The name is still taken, so add refuses the newcomer and the counting coroutine carries on
    // undisturbed.
    EXPECT_FALSE(g_coroutineMgr.add(
        "login", std::make_shared<clsCoroutine>(
                     [](clsCoroutine&, const google::protobuf::Message*) { return CoStep::end(); })));
    advance(test::ClientBed::kFrameSeconds);
    EXPECT_EQ(steps, 2);
    advance(test::ClientBed::kFrameSeconds);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(g_coroutineMgr.get("login")) << "ended, listed until the next tick";
    advance(test::ClientBed::kFrameSeconds);
    EXPECT_FALSE(g_coroutineMgr.get("login"));

    ASSERT_TRUE(g_coroutineMgr.add(
        "updateAssest", std::make_shared<clsCoroutine>([](clsCoroutine&, const google::protobuf::Message*) {
            return CoStep::fail("no space");
        })));
    // The failure happens in the first step, inside add, which still returns true; the entry goes
    // with the next tick.
    EXPECT_TRUE(log.contains("coroutine error updateAssest no space"));
    advance(test::ClientBed::kFrameSeconds);
    EXPECT_FALSE(g_coroutineMgr.get("updateAssest"));
}

TEST_F(SessionTest, AnAwaitWithACoroutineGetsTheAnswerAndEnds) {
    const google::protobuf::Message* answer = nullptr;
    int steps = 0;
    auto waiting = std::make_shared<clsCoroutine>([&](clsCoroutine&, const google::protobuf::Message* value) {
        ++steps;
        answer = value;
        return value ? CoStep::end() : CoStep::wait();
    });
    ASSERT_TRUE(g_eventResponse.add("loginAwardResponse", waiting, 10));
    EXPECT_EQ(g_eventResponse.get("loginAwardResponse"), waiting.get());
    EXPECT_FALSE(g_eventResponse.add("loginAwardResponse", nullptr, 3)) << "one await per name";

    server.sendFrame("loginAwardResponse", "");
    advance(0.1);
    // One step ran in add with a null value and returned wait; the second got the message.
    EXPECT_EQ(steps, 2);
    EXPECT_NE(answer, nullptr);
    EXPECT_FALSE(g_eventResponse.get("loginAwardResponse"));
    EXPECT_FALSE(indicatorShown());
}

} // namespace
