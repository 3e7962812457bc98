#pragma once

// The reward pop-ups on the login bed: logged in to the hub against the loopback game server
// with a save of the test's own, the general pushes' handlers and the award pages registered.

#include "LoginFixture.h"
#include "platform/ui/ScrollView.h"

#include <string>
#include <vector>

namespace test {

class AwardTest : public LoginTest {
protected:
    // The sample save's player with the fields the test sets.
    explicit AwardTest(const std::function<void(loopback::PlayerSave&)>& adjust = {});

    void SetUp() override;

    // Logged in as "player01" and on the hub.
    void loginToHub();
    // Opens the page of the tag and lets its opening play.
    engine::Node* openPage(int tag);
    // The rows of the list at the path below the page's layout root, from the top down.
    std::vector<engine::Node*> rows(int tag, const std::vector<std::string>& list) const;
    // Lets the shared debounce pass.
    void pause() { bed.advance(0.2); }
    // The reward pop-ups shown since the audio was last cleared.
    std::size_t awardsShown() const;
};

} // namespace test
