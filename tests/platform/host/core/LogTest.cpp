/*
 * Checks that log sinks nest and that repeated lines can be held back. The sink is global, so each
 * replacement must be undone in reverse order.
 */
#include "platform/host/core/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    host::LogSink previous = host::setLogSink([&](std::string_view l) { outer.emplace_back(l); });
    {
        test::LogCapture capture;
        host::logLine("inner");
        EXPECT_TRUE(capture.contains("inner"));
    }
    host::logLine("outer");
    host::setLogSink(std::move(previous));
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}

TEST(Log, ALineLoggedOnceShowsAtItsFirstOccurrenceOnlyUntilTheLogIsForgotten) {
    test::LogCapture capture;
    // Five calls give two lines, a and b; the plain line adds a third, and b shows again as the
    // fourth after forgetting.
    for (const char* line : {"a", "b", "a", "b", "a"}) {
        host::logOnce(line);
    }
    host::logLine("a");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"a", "b", "a"})) << "plain lines always show";
    host::forgetLoggedOnce();
    host::logOnce("b");
    EXPECT_EQ(capture.lines().back(), "b");
    EXPECT_EQ(capture.lines().size(), 4U);
}
