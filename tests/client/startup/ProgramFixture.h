#pragma once

// The program's own start-up, headless against the loopback game server: what `client --server`
// does (the loopback server is the list), init with the test's device and stores, the update
// scene, and the login scene with the notice board of the run's first visit, closed.

#include "LoginFixture.h"

#include <memory>

namespace test {

class ProgramFlowTest : public LoginTest {
protected:
    explicit ProgramFlowTest(loopback::ServerOptions options = {}) : LoginTest(std::move(options)) {}

    // What `client --server` does: the loopback server is the list. The registrations are
    // the process's once, as in the program.
    void SetUp() override;
    void TearDown() override;
    // A new run to its login scene, whose notice board it closes.
    void startProgram();
    void closeNoticeBoard();

    std::shared_ptr<RecordingWebService> web = std::make_shared<RecordingWebService>();
};

} // namespace test
