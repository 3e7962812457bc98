#pragma once

// The leaderboards and player cards on the login bed: logged in to the hub against the loopback
// game server with the sample save, the general pushes' handlers and the rank pages registered,
// and the confirm handler of the newest tip kept.

#include "LoginFixture.h"
#include "client/utils/tips/ShowTips.h"

#include <string>
#include <string_view>

#include <rank.pb.h>

namespace test {

class RankTest : public LoginTest {
protected:
    static constexpr const char* kList =
        "kTagRankPage/pnl_root/pnl_xinxi/kTagRankPage/pnl_root/pnl_paihangbang/";
    static constexpr const char* kTabs = "kTagRankPage/pnl_root/pnl_biaoqian/";
    static constexpr const char* kCard = "kTagPlayerInfoPage/pnl_root/pnl_viewother/";
    static constexpr const char* kProfile = "kTagRoleInfoPage/pnl_root/img_juesexinxi/";
    // The sample save's player.
    static constexpr std::int64_t kOwnId = 10001;

    RankTest();

    void SetUp() override;
    void TearDown() override;

    static std::string path(std::string_view base, std::string_view rest);

    void loginToHub();
    // Opens the page of the tag and lets its entry play.
    void open(int tag);
    void confirmTip();
    // Lets the shared debounce pass.
    void pause() { bed.advance(0.2); }
    // How often the server has applied the request since the test began.
    int sent(std::string_view name) const { return server.applied(name); }
};

// A board's list entry.
RankEntryMsg rankEntry(int rank, std::int64_t playerID, std::string name = "道友");

} // namespace test
