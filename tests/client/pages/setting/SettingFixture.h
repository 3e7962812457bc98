#pragma once

// The settings pages on the login bed: logged in to the hub against the loopback game server
// with the sample save, the general pushes' handlers and the settings pages registered, and
// the confirm handlers of the tips kept so a test can confirm a dialog.

#include "LoginFixture.h"
#include "client/utils/tips/ShowTips.h"

#include <string>
#include <string_view>

namespace test {

class SettingTest : public LoginTest {
protected:
    static constexpr const char* kSettings = "kTagSettingPage/pnl_root/pnl_shezhi/";
    static constexpr const char* kEntry = "kTagCDKeyExchagePage/pnl_root/pnl_libao/";

    SettingTest();

    void SetUp() override;
    void TearDown() override;

    // base + rest, joined out of line (GCC's overflow check misreads the inlined append).
    static std::string path(std::string_view base, std::string_view rest);

    // Logged in as "player01" and on the hub.
    void loginToHub();
    void openSettings();
    // Runs the confirm handler of the newest tip that has one.
    void confirmTip();
    // Lets the shared debounce pass.
    void pause() { bed.advance(0.2); }
};

} // namespace test
