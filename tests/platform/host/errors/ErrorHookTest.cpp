/*
 * Throws errors inside the catching wrapper and checks where the message ends up: with the
 * installed handler, or in the log when there is none. The wrapper returns true only if the
 * function finished without throwing. The handler is global, so each test removes its own.
 */
#include "platform/host/errors/ErrorHook.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;

TEST(ErrorHook, AnInstalledHandlerHearsEveryCaughtErrorAndWithoutOneTheLogDoes) {
    std::vector<std::string> heard;
    EXPECT_TRUE(host::setErrorHandler([&](std::string_view message) { heard.emplace_back(message); }));
    EXPECT_TRUE(host::runCatchingErrors([] {}));
    EXPECT_FALSE(host::runCatchingErrors([] { throw std::runtime_error("bad argument #1"); }));
    // A thrown int carries no message, so the handler gets a fixed text instead.
    EXPECT_FALSE(host::runCatchingErrors([] { throw 7; }));
    EXPECT_THAT(heard, ElementsAre("bad argument #1", "unknown error"));

    // Must happen before the test ends, because the handler refers to the local list.
    EXPECT_FALSE(host::setErrorHandler(nullptr));
    test::LogCapture log;
    EXPECT_FALSE(host::runCatchingErrors([] { throw std::runtime_error("no handler"); }));
    EXPECT_THAT(log.lines(), ElementsAre("error: no handler"));
}

TEST(ErrorHook, AHandlerThatThrowsItselfIsLoggedNotPassedOn) {
    EXPECT_TRUE(host::setErrorHandler([](std::string_view) { throw std::logic_error("handler broke"); }));
    test::LogCapture log;
    EXPECT_FALSE(host::runCatchingErrors([] { throw std::runtime_error("first"); }));
    host::setErrorHandler(nullptr);
    // Both failures share one line, so the first error is not lost when the handler breaks.
    EXPECT_THAT(log.lines(), ElementsAre("error: first (the error handler failed: handler broke)"));
}

} // namespace
