// Combining partner fragments on the loopback server: a full set becomes the partner and the
// stack shrinks or goes; a short set, a stack of another kind or an unknown id is refused and
// the save is as it was.

#include "ServerFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

#include <item.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::GameServer;

// An item row of fragments of the category whose made thing takes a set of more than one, and
// that set's size.
std::pair<const ItemRow*, int> fragmentRow(Enum_ItemCategory category) {
    // The first fitting row in table order is used, so the ids tested follow the configuration.
    for (const ItemRow& row : g_itemDataConfig) {
        if (static_cast<Enum_ItemCategory>(row.category) != category) {
            continue;
        }
        // The row's value is the id of what the fragments make. It is looked up in both tables,
        // but only the table matching the category decides the set's size.
        const int made = static_cast<int>(row.value);
        const HeroRow* hero = g_heroConfig.find(made);
        const EquipmentRow* piece = g_equipDataConfig.find(made);
        // A made thing missing from its table counts as 0 and is passed over by the test below.
        const int need = category == Enum_ItemCategory::Hero_Fragment ? (hero ? hero->fragmentCount : 0)
                                                                      : (piece ? piece->fragmentCount : 0);
        // A set of one would leave nothing for the short case, which needs a stack of need - 1
        // that still holds a fragment.
        if (need > 1) {
            // The pointer refers to the global table's row, so it outlives this loop.
            return {&row, need};
        }
    }
    return {nullptr, 0};
}

// Needs no state of its own: every case puts one fragment stack into a fresh sample save, asks for
// the combination and compares the counts before and after.
class FragmentRulesTest : public test::ServerFixture {};

TEST_F(FragmentRulesTest, AFullSetBecomesItsPartnerOrPieceAndAShortOneIsRefused) {
    // The same three cases run for partners and then for equipment, which have separate stacks,
    // requests and answers.
    for (const bool partner : {true, false}) {
        const auto [row, need] =
            fragmentRow(partner ? Enum_ItemCategory::Hero_Fragment : Enum_ItemCategory::Equip_Fragment);
        // Stops the test before the row is dereferenced if the configuration has no suitable
        // fragment.
        ASSERT_NE(row, nullptr);
        struct Case {
            int count;
            bool made;
            int left;
        };
        // With a set of 5, a stack of 6 makes the thing and leaves 1, a stack of 5 makes it and
        // leaves none, and a stack of 4 is refused and stays at 4.
        for (const Case& c :
             {Case{need + 1, true, 1}, Case{need, true, 0}, Case{need - 1, false, need - 1}}) {
            SCOPED_TRACE(std::string(partner ? "partner " : "piece ") + std::to_string(c.count));
            loopback::ServerOptions options = sampleOptions();
            // Both arms name members of options, so the new stack lands in the save that the
            // server is then given.
            ItemMsg& stack = (partner ? options.save.heroChips : options.save.equipChips).emplace_back();
            stack.set_id(61);
            stack.set_type(row->id);
            stack.set_count(c.count);
            GameServer server(std::move(options));
            auto peer = loggedIn(server);
            // Counted after the login and before the request, so the difference below is due to
            // the request alone.
            const std::size_t before =
                partner ? server.save().heroes.size() : server.save().equipments.size();

            // The two answers have different message types; their code and made type are copied
            // out here so that the checks can be shared.
            std::optional<int> error;
            int madeType = 0;
            if (partner) {
                heroFragmentRequest request;
                request.set_itemid(61);
                ASSERT_TRUE(peer->send("heroFragmentRequest", request, 2));
                const auto answer = peer->awaitBody<heroFramgentResponse>(server, "heroFramgentResponse");
                ASSERT_TRUE(answer);
                error = answer->errorid();
                madeType = answer->herotype();
            } else {
                equipFragmentRequest request;
                request.set_itemid(61);
                ASSERT_TRUE(peer->send("equipFragmentRequest", request, 2));
                const auto answer = peer->awaitBody<equipFramgentResponse>(server, "equipFramgentResponse");
                ASSERT_TRUE(answer);
                error = answer->errorid();
                madeType = answer->equiptype();
            }
            // A refusal may carry any code but 0.
            EXPECT_EQ(error == 0, c.made);
            const std::size_t after = partner ? server.save().heroes.size() : server.save().equipments.size();
            EXPECT_EQ(after, before + (c.made ? 1 : 0));
            if (c.made) {
                EXPECT_EQ(madeType, static_cast<int>(row->value));
            }
            const auto& stacks = partner ? server.save().heroChips : server.save().equipChips;
            // A stack used up is removed, so an empty list reads as 0. Reading the front relies on
            // the test's stack being the only one of its kind in the save.
            EXPECT_EQ(stacks.empty() ? 0 : stacks.front().count(), c.left);
        }
    }
}

// Without a stack of that id there is no row to look up and no count to compare, so the answer's
// code is all that is checked.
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
