// The line-up (team) and the hero and bag updaters' order within one push.

#include "UserFixture.h"

namespace {

using test::addHero;
using test::addStack;
using test::UserTest;

const int kLead = VAR_LEAD_HERO[0];

// The level has three states: 0 while there is no team at all, empty when the team has no lead
// hero, and otherwise the level of the lead hero.
TEST_F(UserTest, TheLevelIsZeroBeforeTheFirstHeroPushAndTheLeadsAfter) {
    EXPECT_EQ(g_User.getLevel(), 0);
    EXPECT_EQ(g_User.getTeamNum(), 0);
    EXPECT_TRUE(log.contains("team == nil"));

    pushHeroes([](HeroBagMsg& bag) { addHero(bag, 2, 10100, 1, 30); });
    EXPECT_EQ(g_User.getLevel(), std::nullopt) << "no lead hero in the line-up";

    // The lead hero stands at position 2 here, so he is found by his type and not by standing
    // first.
    pushHeroes([](HeroBagMsg& bag) { addHero(bag, 1, kLead, 2, 7).set_exp(40); });
    EXPECT_EQ(g_User.getLevel(), 7);
    EXPECT_EQ(g_User.getExp(), 40);
    EXPECT_EQ(g_User.getInfo()->id, 1);
}

TEST_F(UserTest, APositionChangeRebuildsTheTeamAndALevelChangeDoesNot) {
    // Two heroes at one position: the lower instance id stays, and each rebuild says so.
    pushHeroes([](HeroBagMsg& bag) {
        addHero(bag, 1, kLead, 1);
        addHero(bag, 2, 10100, 1);
    });
    ASSERT_EQ(g_User.getTeamNum(), 1);
    EXPECT_EQ(g_User.team->at(1)->id, 1);
    // Each rebuild of the team logs the clash at position 1 again while it lasts, so the number of
    // these lines is the number of rebuilds.
    const auto rebuilds = [this] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("both at position 1") != std::string::npos;
        });
    };
    EXPECT_EQ(rebuilds(), 1);

    // Only the id and the level are set in this entry. The hero keeps his other fields, so his
    // position is unchanged and the team is left as it is.
    pushHeroes([](HeroBagMsg& bag) {
        HeroMsg& hero = *bag.add_heros();
        hero.set_id(2);
        hero.set_level(9);
    });
    EXPECT_EQ(rebuilds(), 1) << "a level change leaves the team";
    EXPECT_EQ(g_User.heros.at(2).level, 9);

    pushHeroes([](HeroBagMsg& bag) {
        HeroMsg& hero = *bag.add_heros();
        hero.set_id(2);
        hero.set_postion(3);
    });
    // The move to position 3 ends the clash, so both heroes are now in the team, which is keyed by
    // position.
    ASSERT_EQ(g_User.getTeamNum(), 2);
    EXPECT_EQ(g_User.team->at(3)->id, 2);
}

TEST_F(UserTest, ADeletedLineupMemberLeavesTheTeam) {
    pushHeroes([](HeroBagMsg& bag) {
        addHero(bag, 1, kLead, 1, 12);
        addHero(bag, 2, 10100, 2);
        addHero(bag, 3, 10200, VAR_Postion_InBag);
    });
    ASSERT_EQ(g_User.getTeamNum(), 2);

    // The push holds nothing but the deletion, and the team must be rebuilt for it as for a change
    // of position.
    pushHeroes([](HeroBagMsg& bag) { bag.add_delete_(2); });
    EXPECT_EQ(g_User.getTeamNum(), 1);
    // The key is the position that hero 2 held, not his instance id; here the two numbers are the
    // same.
    EXPECT_FALSE(g_User.team->contains(2));
    EXPECT_EQ(g_User.herosArray->size(), 2u);
    EXPECT_EQ(g_User.getLevel(), 12);
}

// An empty id, an id that was never owned and a deleted one all give null.
TEST_F(UserTest, AHeroByIdIsFoundOnlyWhileOwned) {
    pushHeroes([](HeroBagMsg& bag) {
        addHero(bag, 1, kLead, 1);
        addHero(bag, 2, 10100, VAR_Postion_InBag);
    });
    ASSERT_NE(g_User.heroById(2), nullptr);
    EXPECT_EQ(g_User.heroById(2)->type, 10100);
    EXPECT_EQ(g_User.heroById(std::nullopt), nullptr);
    EXPECT_EQ(g_User.heroById(9), nullptr) << "never owned";

    pushHeroes([](HeroBagMsg& bag) { bag.add_delete_(2); });
    EXPECT_EQ(g_User.heroById(2), nullptr) << "deleted";
}

// Deletions win over entries of the same push, for heroes and for items alike, so the order has to
// be entries first and deletions after.
TEST_F(UserTest, AnEntryListedAndDeletedInOnePushIsGone) {
    const int itemType = test::itemWhere([](const ItemRow&) { return true; }).id;
    asynInfo message;
    addHero(*message.mutable_heroinfo(), 4, kLead, 1);
    message.mutable_heroinfo()->add_delete_(4);
    addStack(*message.mutable_iteminfo(), 5, itemType, 3);
    addStack(*message.mutable_iteminfo(), 6, itemType, 2);
    message.mutable_iteminfo()->add_delete_(5);
    push(message);

    EXPECT_TRUE(g_User.heros.empty());
    EXPECT_EQ(g_User.getTeamNum(), 0);
    ASSERT_EQ(g_User.itemsArray.size(), 1u);
    EXPECT_EQ(g_User.itemsArray[0]->id, 6);
    // Only stack 6 counts. The three items of the deleted stack 5 would have made it 5.
    EXPECT_EQ(g_User.getItemCount(itemType), 2);
}

} // namespace
