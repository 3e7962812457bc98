// The card's state machine: what each event plays, repeats, refusals, hits and deaths.

#include "CardFixture.h"
#include "client/object/battle/HeroObject.h"
#include "client/object/battle/NpcObject.h"

#include <any>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::CardTest;

struct Event {
    const char* name;
    // Null sends the event with no argument at all, which is not the same as an empty name.
    const char* movement = nullptr; // the event's argument
};

struct StatesCase {
    const char* what;
    bool hero;
    int cell;
    std::vector<Event> events;
    const char* state;
    const char* playing; // the action armature's movement afterwards
};

void PrintTo(const StatesCase& c, std::ostream* os) {
    *os << c.what;
}

class CardStates : public CardTest, public ::testing::WithParamInterface<StatesCase> {};

// Sends a list of events with no time between them, then looks at the state and at the movement
// last started. The two can differ: a hit is already back in StateWait while g_hit is still the
// current movement.
TEST_P(CardStates, EventsPlayTheirAnimation) {
    const StatesCase& c = GetParam();
    const UnitColumns data = row(1, 10100, "appear");
    std::shared_ptr<clsBattleObject> card;
    if (c.hero)
        card = makeCard<clsHeroObject>(c.cell, data);
    else
        card = makeCard<clsNpcObject>(c.cell, data);
    // The name is wrapped as a std::string because std::any gives its value back only as the exact
    // type stored; a const char* inside would be another type.
    for (const Event& e : c.events)
        card->doEvent(e.name, e.movement ? std::any(std::string(e.movement)) : std::any());
    EXPECT_EQ(card->getState(), c.state);
    EXPECT_EQ(card->armature()->currentMovement(), c.playing);
}

// The hero in cell 7 plays w_ movements and the npc in cell 2 plays g_ ones. For death the kind
// decides, since a hero in cell 2 still plays w_siwang. An attack without a name enters its state
// but starts no movement.
const StatesCase kStates[] = {
    {"attack of the lower side", true, 7, {{"Attack", "attack"}}, "StateAttack", "w_attack"},
    {"skill of the upper side", false, 2, {{"Skill", "attack_begin"}}, "StateSkill", "g_attack_begin"},
    {"attack without a name", true, 7, {{"Attack"}}, "StateAttack", ""},
    {"a second attack plays nothing",
     true,
     7,
     {{"Attack", "attack"}, {"Attack", "attack_begin"}},
     "StateAttack",
     "w_attack"},
    {"appearance plays the row's animation", false, 2, {{"Appearance"}}, "StateAppear", "appear"},
    {"appearance outside StateWait is refused",
     true,
     7,
     {{"Attack", "attack"}, {"Appearance"}},
     "StateAttack",
     "w_attack"},
    {"a hit is back in StateWait at once", false, 2, {{"Hit", "hit"}}, "StateWait", "g_hit"},
    {"miss", true, 7, {{"Miss"}}, "StateMiss", "miss"},
    {"an npc dies with its own animation", false, 2, {{"Death"}}, "StateDeath", "g_siwang"},
    {"a hero kind on the upper side dies as a hero", true, 2, {{"Death"}}, "StateDeath", "w_siwang"},
    {"death once", false, 2, {{"Death"}, {"Death"}}, "StateDeath", "g_siwang"},
};

INSTANTIATE_TEST_SUITE_P(Table, CardStates, ::testing::ValuesIn(kStates));

TEST_F(CardTest, ASecondAttackDoesNotRestartTheFirstAndItsEndWaits) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    card->doEvent("Attack", std::string("attack"));
    bed.advance(0.3);
    // Sent halfway through. A restart here would run until 0.9 s and leave the card in StateAttack
    // at 0.65 s, when the state is read.
    card->doEvent("Attack", std::string("attack"));
    bed.advance(0.35); // the attack (0.6 s) ends 0.6 s after the first event
    EXPECT_EQ(card->getState(), "StateWait");
}

TEST_F(CardTest, ACardWithoutAppearanceStaysInStateAppearAndTheHitKeepsItsZOrder) {
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    // The row names no appearance animation, so nothing ever ends to bring the card back to
    // StateWait, however long it runs.
    card->doEvent("Appearance");
    bed.advance(2);
    EXPECT_EQ(card->getState(), "StateAppear");

    // A hit is accepted in StateAppear and also gets the card out of it.
    card->doEvent("Hit", std::string("hit"));
    card->onTick(0);
    EXPECT_EQ(card->getState(), "StateWait");
    // The hit leaves the order at 8, and the attack below lifts the same card to 9. The order is
    // read after a tick in both cases.
    EXPECT_EQ(card->localZOrder(), 8);
    card->doEvent("Attack", std::string("attack"));
    card->onTick(0);
    EXPECT_EQ(card->localZOrder(), 9);
}

TEST_F(CardTest, DeathHidesTheLayoutAndBuffsAndThenTheArmature) {
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    card->hp = 0;
    // The flag is what brings on StateDeath: with hit points at or below zero alone, a card goes
    // on waiting.
    card->isDead = true;
    card->onTick(0);
    EXPECT_EQ(card->getState(), "StateDeath");
    EXPECT_FALSE(card->ui()->isVisible());
    EXPECT_FALSE(card->buff()->isVisible());
    // The armature has to stay visible while the death animation plays; only the layout and the
    // buffs go at once.
    EXPECT_TRUE(card->armature()->isVisible());
    bed.advance(1);
    EXPECT_FALSE(card->armature()->isVisible());
    // Death is entered once, so a repeated event reports no change.
    EXPECT_EQ(card->doEvent("Death"), fsm::Result::NoChange);
}

} // namespace
