/*
 * Builds two pushes in memory from fixed formulas, so repeated calls give equal messages. The
 * small one sets a handful of fields directly. The large one fills the player record in two
 * passes, singular fields through protobuf reflection and then lists by hand, and adds the other
 * parts of the push after it. Equipment and treasures name heroes by the ids given in the hero
 * loop, so those number ranges must change together.
 */
#include "MessagePushes.h"

#include <google/protobuf/descriptor.h>

namespace pb = google::protobuf;

namespace {

// Every singular scalar field of the record, each a value of its own made from its number.
void setEveryScalar(pb::Message& message) {
    const pb::Descriptor& type = *message.GetDescriptor();
    const pb::Reflection& r = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& f = *type.field(i);
        const int n = f.number();
        // The singular setters of protobuf reflection abort on a repeated field, so lists are
        // passed over here and filled by fillPlayer.
        if (f.is_repeated()) {
            continue;
        }
        switch (f.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            r.SetInt32(&message, &f, n * 7 + 3);
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            r.SetInt64(&message, &f, 1'700'000'000LL + n * 1'013);
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            // The top bit survives the XOR with a field number, so the value stays above 2^31, and
            // distinct numbers give distinct values.
            r.SetUInt32(&message, &f, 0x9E3779B9u ^ static_cast<unsigned>(n));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            r.SetDouble(&message, &f, n * 12.5);
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            r.SetBool(&message, &f, n % 2 == 0);
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            r.SetString(&message, &f, "青云子");
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            // Creates the sub-message if absent and descends into it. No type may reach itself
            // through singular fields, as the recursion has no other end.
            setEveryScalar(*r.MutableMessage(&message, &f));
            break;
        // Enum, float and unsigned 64-bit fields keep their defaults.
        default:
            break;
        }
    }
}

void fillPlayer(PlayerInfoMsg& player) {
    setEveryScalar(player);
    for (int i = 0; i < 40; ++i) {
        // Gives 10,001 to 10,118 in steps of 3, the same numbers loginPush uses as the types of
        // its 40 heroes.
        player.add_herocollection(10'001 + i * 3);
    }
    for (int i = 0; i < 60; ++i) {
        CheckpointRecordMsg& record = *player.add_checkpointrecords();
        record.set_id(1'001 + i);
        record.set_counts(i % 4);
        record.set_stars(1 + i % 3);
        record.set_buycounts(0);
    }
    for (int i = 0; i < 8; ++i) {
        MapRewardRecordMsg& record = *player.add_maprewardrecords();
        record.set_mapid(1 + i);
        record.set_flag(i % 8);
        player.mutable_checkpointstarawardrecord()->add_items(100 + i);
    }
    for (int i = 0; i < 12; ++i) {
        SystemTaskMsg& task = *player.add_taskinfo();
        task.set_id(500 + i);
        task.set_name("试炼" + std::to_string(i));
        task.set_describe("击败守关妖兽");
        task.set_category(1 + i % 3);
        task.set_complete(i % 2 == 0);
        RewardMsg& award = *task.add_awarditems();
        award.set_type(1);
        award.set_value(0);
        award.set_count(5'000);
    }
    for (int i = 0; i < 8; ++i) {
        // The mutable getters return the same sub-message on each pass, so the entries gather in
        // one list per shop.
        player.mutable_soulshop()->add_shopitems()->set_id(300 + i);
        player.mutable_specialshop()->add_shopitems()->set_id(400 + i);
        GoodsBuyRecordMsg& bought = *player.mutable_goodsbuyrecord()->add_items();
        bought.set_id(600 + i);
        bought.set_sellcount(1 + i);
    }
    for (int i = 0; i < 6; ++i) {
        MatrixLevelMsg& matrix = *player.mutable_heromatrix()->add_items();
        matrix.set_id(1 + i);
        matrix.set_level(10 + i);
    }
}

void addItems(ItemBagMsg& bag, int count, std::int64_t firstId, int firstType) {
    for (int i = 0; i < count; ++i) {
        ItemMsg& item = *bag.add_items();
        item.set_id(firstId + i);
        item.set_type(firstType + i);
        // The remainder is taken before the 1 is added: i = 14 gives 98 + 1 = 99, i = 15 gives 105
        // % 99 + 1 = 7. The count stays within 1 to 99.
        item.set_count(1 + i * 7 % 99);
    }
}

} // namespace

asynInfo typicalPush() {
    asynInfo push;
    push.mutable_playerinfo()->set_gold(1'284'530);
    push.mutable_playerinfo()->set_gem(3'260);
    ItemMsg& item = *push.mutable_iteminfo()->add_items();
    item.set_id(90'000'017);
    item.set_type(20'105);
    item.set_count(12);
    return push;
}

asynInfo loginPush() {
    asynInfo push;
    fillPlayer(*push.mutable_playerinfo());
    for (int i = 0; i < 40; ++i) {
        HeroMsg& hero = *push.mutable_heroinfo()->add_heros();
        hero.set_id(70'000'000 + i);
        hero.set_type(10'001 + i * 3);
        // The first six heroes take positions 1 to 6 and are locked below; the rest get 0.
        hero.set_postion(i < 6 ? i + 1 : 0);
        hero.set_exp(12'345 + i * 1'000);
        hero.set_level(20 + i % 40);
        hero.set_star(1 + i % 5);
        hero.set_islock(i < 6);
    }
    addItems(*push.mutable_iteminfo(), 80, 90'000'000, 20'001);
    for (int i = 0; i < 24; ++i) {
        EquipMsg& equip = *push.mutable_equipinfo()->add_items();
        equip.set_id(80'000'000 + i);
        equip.set_type(30'001 + i);
        equip.set_lev(1 + i * 3 % 60);
        // Integer division gives three pieces to each of the first six heroes: i = 17 belongs to
        // 70,000,005. The last six pieces carry hero id 0.
        equip.set_heroid(i < 18 ? 70'000'000 + i / 3 : 0);
    }
    for (int i = 0; i < 6; ++i) {
        TreasureMsg& treasure = *push.mutable_treasureinfo()->add_items();
        treasure.set_id(60'000'000 + i);
        treasure.set_type(40'001 + i);
        treasure.set_heroid(70'000'000 + i);
        treasure.set_exp(800 + i * 50);
        treasure.set_level(1 + i);
    }
    addItems(*push.mutable_herofragmentinfo(), 20, 91'000'000, 50'001);
    addItems(*push.mutable_equipfragmentinfo(), 12, 92'000'000, 51'001);
    addItems(*push.mutable_treasurefragmentinfo(), 12, 93'000'000, 52'001);
    return push;
}
