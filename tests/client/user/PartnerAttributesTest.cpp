// An owned partner's totals read the record: what that partner wears counts, other partners'
// pieces do not, and the record's lead bonus and arrays are the ones used.

#include "client/user/PartnerAttributes.h"

#include "UserFixture.h"
#include "client/utils/game/HeroAttribute.h"
#include "common/logic/config/GameData.h"

namespace {

class PartnerAttributesTest : public test::UserTest {};

TEST_F(PartnerAttributesTest, TheRecordSuppliesWhatThePartnerWearsAndTheLeadBonus) {
    const HeroRow& lead = *g_heroConfig.find(VAR_LEAD_HERO[0]);
    const EquipmentRow& piece = *g_equipDataConfig.begin();
    pushHeroes([&](HeroBagMsg& bag) {
        // Both partners have the same type and level, and differ in id and position, so the piece
        // put on the first one below can be told apart in the totals.
        test::addHero(bag, 1, lead.id, 1, 10);
        test::addHero(bag, 2, lead.id, 0, 10);
    });
    asynInfo message;
    EquipMsg& worn = *message.mutable_equipinfo()->add_items();
    worn.set_id(7);
    worn.set_type(piece.id);
    worn.set_lev(3);
    // Ties the piece to partner 1; partner 2 must not gain from it.
    worn.set_heroid(1);
    HpAtkDefMsg& bonus = *message.mutable_playerinfo()->mutable_leadclassattribute();
    bonus.set_hp(50);
    push(message);

    const LeadClassAttribute lead50{50, 0, 0};
    // Gives the expected total by passing pieces and lead bonus by hand, where the calls under
    // test take them from the record.
    const auto explicitTotal = [&](double level, InstanceId id,
                                   const std::map<InstanceId, std::vector<EquipEntry>>& pieces) {
        return heroAttributeAddition(lead, level, id, {}, pieces, {}, {}, lead50);
    };
    const std::map<InstanceId, std::vector<EquipEntry>> wornByFirst{{1, {EquipEntry{piece.id, 3}}}};
    EXPECT_EQ(heroAttributeAddition(lead, g_User.heros.at(1)), explicitTotal(10, 1, wornByFirst));
    EXPECT_EQ(heroAttributeAddition(lead, g_User.heros.at(2)), explicitTotal(10, 2, {}));
    // The level passed in, 20, replaces the recorded 10, while the piece and the bonus still come
    // from the record.
    EXPECT_EQ(heroAttributeAddition(lead, g_User.heros.at(1), 20.0), explicitTotal(20, 1, wornByFirst));
}

} // namespace
