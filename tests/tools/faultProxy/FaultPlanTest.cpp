/*
 * Checks the generated fault plans and the broken bytes that faults put into a stream. Plans are
 * made from a range of seeds and examined for repeatability, variety and spacing; garbage and the
 * oversize header go into a real FrameDecoder to show that it rejects them; hand-written plans pin
 * the wording of describePlan().
 */
#include "tools/faultProxy/FaultPlan.h"

#include "platform/host/net/FrameCodec.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

using faultProxy::Direction;
using faultProxy::Fault;
using faultProxy::FaultKind;
using faultProxy::FaultPlan;
using faultProxy::makeFaultPlan;

TEST(FaultPlan, TheSameSeedGivesTheSamePlan) {
    std::set<std::string> distinct;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const FaultPlan plan = makeFaultPlan(seed);
        EXPECT_EQ(plan, makeFaultPlan(seed)) << "seed " << seed;
        EXPECT_EQ(plan.seed, seed);
        // Only kind and start frame go into the shape, so plans that differ just in direction,
        // time or length count as one, which makes the count below a low estimate.
        std::string shape;
        for (const Fault& fault : plan.faults) {
            shape += std::string(faultProxy::faultKindName(fault.kind)) + std::to_string(fault.atFrame) + ";";
        }
        distinct.insert(shape);
    }
    EXPECT_GT(distinct.size(), 100u) << "seeds should give plans of their own";
}

// What a soak session relies on: faults inside the session, windows of one direction apart, so
// none undoes another, at most one fault that ends the stream and nothing planned after it, and
// every kind of fault somewhere.
TEST(FaultPlan, PlansKeepTheirShape) {
    const faultProxy::FaultPlanLimits limits{12, 5};
    std::set<FaultKind> kinds;
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const FaultPlan plan = makeFaultPlan(seed, limits);
        ASSERT_FALSE(plan.faults.empty());
        ASSERT_LE(plan.faults.size(), 5u);
        // The first frame still free in each direction, indexed by the Direction value; frames
        // count from 1.
        std::array<std::uint32_t, 2> free = {1, 1};
        for (std::size_t i = 0; i < plan.faults.size(); ++i) {
            const Fault& fault = plan.faults[i];
            kinds.insert(fault.kind);
            std::uint32_t& next = free[static_cast<std::size_t>(fault.direction)];
            EXPECT_GE(fault.atFrame, next);
            EXPECT_LE(fault.atFrame, limits.frames);
            // A fault at frame 3 over 2 frames takes 3 and 4, so the next in that direction may
            // start at 5.
            next = fault.atFrame + fault.frames;
            if (faultProxy::endsTheStream(fault.kind)) {
                EXPECT_EQ(i + 1, plan.faults.size());
            }
            if (fault.kind == FaultKind::delay || fault.kind == FaultKind::stall ||
                fault.kind == FaultKind::coalesce) {
                EXPECT_GT(fault.seconds, 0) << "a generated hold always ends";
            }
        }
    }
    // One plan cannot show them all, since it holds at most 5 faults; the set is gathered over the
    // 1000 seeds.
    EXPECT_EQ(kinds.size(), 8u);
}

TEST(FaultPlan, GarbageBreaksTheStreamAsSoonAsItIsIn) {
    host::Random random(11);
    for (int i = 0; i < 500; ++i) {
        host::FrameDecoder decoder;
        // The decoder must give up on these bytes at once instead of waiting for more, and because
        // of the name, not the length.
        decoder.feed(faultProxy::garbageFrameStart(random));
        EXPECT_FALSE(decoder.next());
        ASSERT_TRUE(decoder.broken()) << "draw " << i;
        EXPECT_NE(decoder.error().find("is not printable"), std::string::npos) << decoder.error();
    }
    host::FrameDecoder decoder;
    decoder.feed(faultProxy::oversizeFrameHeader());
    EXPECT_FALSE(decoder.next());
    // The length is one over the cap, and the header alone is enough to be refused.
    EXPECT_EQ(decoder.error(), "frame 1 at byte 0: length 1048577 over the cap of 1048576");
}

// A failing soak seed is named with its plan: every fault, with what it holds and where.
TEST(FaultPlan, APlanIsDescribedInOneLine) {
    const FaultPlan plan{7,
                         {{FaultKind::delay, Direction::toClient, 3, 2.5, 1, 0, ""},
                          {FaultKind::coalesce, Direction::toServer, 1, 0.5, 3, 0, ""},
                          {FaultKind::truncate, Direction::toServer, 5, 0, 1, 4, ""},
                          {FaultKind::garbage, Direction::toClient, 6, 0, 1, 0, "abcdef"}}};
    EXPECT_EQ(
        faultProxy::describePlan(plan),
        "seed 7: delay 2.5 s to the client at frame 3; coalesce 3 frames within 0.5 s to the server at "
        "frame 1; truncate keeping 4 bytes to the server at frame 5; garbage of 6 bytes to the client at "
        "frame 6");
    EXPECT_EQ(faultProxy::describePlan(FaultPlan{9, {}}), "seed 9: no faults");
}
