// The exp a win brings the loopback server's player: the line-up's first lead hero passes
// levels by the player's exp table, and the save keeps them.

#include "tools/gameServer/PlayerRecord.h"

#include "common/logic/group/ExpTables.h"

#include <array>
#include <optional>

namespace {

// One row of hero data for the tables below. The exp is a double because the exp table's values
// are computed with as doubles.
struct Hero {
    int id;
    int type;
    int postion; // 0: on the bench
    int level;
    double exp;
};

// Builds a save with the heroes in the given order, which matters because the first lead in the
// line-up is the one that gains. Stamina 60 and vigour 20 are the values the level-up message is
// checked against.
loopback::PlayerSave saveOf(const std::vector<Hero>& heroes) {
    loopback::PlayerSave save;
    save.playerinfo.emplace();
    save.playerinfo->set_stamina(60);
    save.playerinfo->set_vigour(20);
    for (const Hero& hero : heroes) {
        HeroMsg& msg = save.heroes.emplace_back();
        msg.set_id(hero.id);
        msg.set_type(hero.type);
        // A hero on the bench has the field left unset instead of set to zero.
        if (hero.postion != 0) {
            msg.set_postion(hero.postion);
        }
        msg.set_level(hero.level);
        msg.set_exp(static_cast<std::int64_t>(hero.exp));
    }
    return save;
}

TEST(PlayerRecord, AWinsExpLevelsTheLineupsFirstLeadHeroUpByThePlayersExpTable) {
    // Exp short of a level is kept for the next win.
    loopback::PlayerSave shortOfALevel = saveOf({{1, 50000, 5, 12, 0}});
    EXPECT_FALSE(loopback::gainLeadExp(shortOfALevel, 50));
    EXPECT_EQ(shortOfALevel.heroes.front().exp(), 50);

    // The exp that leads from level 12 to 13 and from 13 to 14. value() throws when the table
    // lacks the level, which fails the test at once.
    const double need12 = playerLevelExp(12).value();
    const double need13 = playerLevelExp(13).value();
    struct Case {
        const char* name;
        std::vector<Hero> heroes;
        std::optional<std::pair<int, int>> levels; // old, new
        // Read only when a level-up is expected, so rows without one leave it at zero.
        std::int64_t leadId = 0;
    };
    // Each row then gains 50 exp. Starting at need12 - 51 ends one short of the level, and need12
    // - 50 reaches it exactly, which is enough. need12 + need13 - 50 pays for both levels in one
    // win. The partner and the bench rows hold plenty of exp on the wrong hero, to show that it is
    // not counted.
    const Case cases[] = {
        {"short of the level", {{1, 50000, 5, 12, need12 - 51}}, std::nullopt},
        {"exactly the level", {{1, 50000, 5, 12, need12 - 50}}, std::pair{12, 13}, 1},
        {"two levels", {{1, 50000, 5, 12, need12 + need13 - 50}}, std::pair{12, 14}, 1},
        {"a partner's exp does not count", {{2, 10100, 1, 12, need12}, {1, 50000, 5, 12, 0}}, std::nullopt},
        {"a lead on the bench is not the lead",
         {{1, 50000, 0, 12, need12}, {3, 50001, 4, 12, need12}},
         std::pair{12, 13},
         3},
        {"no lead in the line-up", {{2, 10100, 1, 12, need12}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loopback::PlayerSave save = saveOf(c.heroes);
        const std::optional<LeadUpLevelMsg> levelUp = loopback::gainLeadExp(save, 50);
        ASSERT_EQ(levelUp.has_value(), c.levels.has_value());
        if (!levelUp) {
            continue;
        }
        // The save keeps the new level.
        for (const HeroMsg& hero : save.heroes) {
            // Heroes other than the lead must still be at the level 12 they began with.
            EXPECT_EQ(hero.level(), hero.id() == c.leadId ? c.levels->second : 12);
        }
        EXPECT_EQ(levelUp->leadid(), c.leadId);
        EXPECT_EQ(levelUp->oldlevel(), c.levels->first);
        EXPECT_EQ(levelUp->newlevel(), c.levels->second);
        // The message reports both values before and after, and this level-up leaves them equal.
        EXPECT_EQ(levelUp->oldstamina(), 60);
        EXPECT_EQ(levelUp->newstamina(), 60);
        EXPECT_EQ(levelUp->oldvigour(), 20);
        EXPECT_EQ(levelUp->newvigour(), 20);
    }
}

TEST(PlayerRecord, AGivenItemJoinsItsStackOrStartsOneAboveTheHighestIdAndGoesInThePush) {
    loopback::PlayerSave save;
    // Ids 3 and 7 leave a gap, so that a new stack's id can be told apart from the first free one.
    for (const auto& [id, type, count] : {std::array{3, 5104, 2}, std::array{7, 5201, 1}}) {
        ItemMsg& item = save.items.emplace_back();
        item.set_id(id);
        item.set_type(type);
        item.set_count(count);
    }
    asynInfo push;
    loopback::giveItem(save, 5104, 5, push);
    loopback::giveItem(save, 5500, 1, push);
    ASSERT_EQ(save.items.size(), 3U);
    // 2 + 5 = 7 in the existing stack. Type 5500 has no stack yet and gets id 7 + 1 = 8.
    EXPECT_EQ(save.items[0].count(), 7);
    EXPECT_EQ(save.items[2].id(), 8);
    EXPECT_EQ(save.items[2].type(), 5500);
    EXPECT_EQ(save.items[2].count(), 1);
    ASSERT_EQ(push.iteminfo().items_size(), 2);
    // The push carries the stack's new total of 7, not the 5 that were given.
    EXPECT_EQ(push.iteminfo().items(0).count(), 7);
    EXPECT_EQ(push.iteminfo().items(1).id(), 8);
    // An empty bag starts at id 1.
    loopback::PlayerSave empty;
    loopback::giveItem(empty, 5104, 1, push);
    EXPECT_EQ(empty.items.front().id(), 1);
}

// Equipment and treasures a reward names join the save unworn at level 1, one piece each, after
// the highest id, and go in the push.
TEST(PlayerRecord, RewardedEquipmentAndTreasuresAreKeptAsNewPieces) {
    loopback::PlayerSave save = saveOf({});
    save.equipments.emplace_back().set_id(4);
    asynInfo push;
    // A count of 2 makes two separate pieces with ids 5 and 6, since equipment does not stack as
    // items do.
    loopback::creditLoot(save, {{Enum_LootType::Equipment, 2001, 2}, {Enum_LootType::Treasure, 3000, 1}},
                         push);
    ASSERT_EQ(save.equipments.size(), 3U);
    // Index 0 is the piece that was there before, with id 4.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(save.equipments[i].id(), static_cast<int>(4 + i));
        EXPECT_EQ(save.equipments[i].type(), 2001);
        EXPECT_EQ(save.equipments[i].lev(), 1);
        EXPECT_EQ(save.equipments[i].heroid(), 0);
    }
    ASSERT_EQ(save.treasures.size(), 1U);
    EXPECT_EQ(save.treasures[0].type(), 3000);
    EXPECT_EQ(push.equipinfo().items_size(), 2);
    EXPECT_EQ(push.treasureinfo().items_size(), 1);
}

} // namespace
