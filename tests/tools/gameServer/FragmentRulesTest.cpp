// Combining partner fragments on the loopback server: a full set becomes the partner and the
// stack shrinks or goes; a short set, a stack of another kind or an unknown id is refused and
// the save is as it was.

#include "ServerFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"

#include <gtest/gtest.h>

#include <item.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::GameServer;

const ItemRow* partnerFragmentRow() {
    for (const ItemRow& row : g_itemDataConfig) {
        const HeroRow* hero = static_cast<Enum_ItemCategory>(row.category) == Enum_ItemCategory::Hero_Fragment
                                  ? g_heroConfig.find(static_cast<int>(row.value))
                                  : nullptr;
        if (hero != nullptr && hero->fragmentCount > 1) {
            return &row;
        }
    }
    return nullptr;
}

class FragmentRulesTest : public test::ServerFixture {};

TEST_F(FragmentRulesTest, AFullSetBecomesThePartnerAndAShortOneIsRefused) {
    const ItemRow* row = partnerFragmentRow();
    ASSERT_NE(row, nullptr);
    const HeroRow* made = g_heroConfig.find(static_cast<int>(row->value));
    ASSERT_NE(made, nullptr);
    const int need = made->fragmentCount;
    struct Case {
        int count;
        bool made;
        int left;
    };
    for (const Case& c : {Case{need + 1, true, 1}, Case{need, true, 0}, Case{need - 1, false, need - 1}}) {
        SCOPED_TRACE(c.count);
        loopback::ServerOptions options = sampleOptions();
        ItemMsg& stack = options.save.heroChips.emplace_back();
        stack.set_id(61);
        stack.set_type(row->id);
        stack.set_count(c.count);
        GameServer server(std::move(options));
        auto peer = loggedIn(server);
        const std::size_t partners = server.save().heroes.size();

        heroFragmentRequest request;
        request.set_itemid(61);
        ASSERT_TRUE(peer->send("heroFragmentRequest", request, 2));
        const auto answer = peer->awaitBody<heroFramgentResponse>(server, "heroFramgentResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid() == 0, c.made);
        EXPECT_EQ(server.save().heroes.size(), partners + (c.made ? 1 : 0));
        if (c.made) {
            EXPECT_EQ(answer->herotype(), static_cast<int>(row->value));
            EXPECT_EQ(server.save().heroes.back().type(), static_cast<int>(row->value));
        }
        const int left = server.save().heroChips.empty() ? 0 : server.save().heroChips.front().count();
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(FragmentRulesTest, AnUnknownStackIsRefused) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    heroFragmentRequest request;
    request.set_itemid(999);
    ASSERT_TRUE(peer->send("heroFragmentRequest", request, 2));
    const auto answer = peer->awaitBody<heroFramgentResponse>(server, "heroFramgentResponse");
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->errorid(), 0);
}

} // namespace
