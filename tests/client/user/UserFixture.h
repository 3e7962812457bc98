#pragma once

// The bed started from the program's start-up (every module registered, the built tables and
// schemas), a fresh g_User and a running scene. Pushes go through the real dispatcher as the connection would
// hand them over.

#include "client/user/ClientUser.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Constants.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <playerinfo.pb.h>

namespace loopback {
class GameServer;
}

namespace test {

class UserTest : public ClientTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects to the server and logs in as the program does; delivers until the condition
    // holds and the login has put the hub in place, then lets it enter and lift its cover.
    void enterGame(loopback::GameServer& server, const std::function<bool()>& condition = {});

    // Encodes the push and hands it to the dispatcher under "asynInfo".
    static void push(const asynInfo& message);
    // A push with only the player part, or only one bag part, filled by `fill`.
    static void pushPlayer(const std::function<void(PlayerInfoMsg&)>& fill);
    static void pushHeroes(const std::function<void(HeroBagMsg&)>& fill);

    LogCapture log;
};

HeroMsg& addHero(HeroBagMsg& bag, InstanceId id, int type, int position, int level = 1);
ItemMsg& addStack(ItemBagMsg& bag, InstanceId id, int type, int count = 1);

// The first row of the table that satisfies the test; the test fails without one.
const ItemRow& itemWhere(const std::function<bool(const ItemRow&)>& test);

// The first id of the table's rows that pass the test; the test fails without one.
template <class Table, class Test>
int firstRow(const Table& table, Test test) {
    for (const auto& row : table) {
        if (test(row)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no row fits the test";
    return 0;
}

// Partner (non-lead) hero types: two of one family, then three of other families, each its own.
std::vector<int> partnerTypes();

} // namespace test
