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
