/*
 * Answers the task rules straight from the referenced clsUser, keeping no copy, so that user must
 * outlive this object. Data that is absent reads as 0, nothing or false.
 */
#include "client/user/UserTaskPlayer.h"

#include "client/user/User.h"

// The team is tested before getLevel is asked; without either the level is 0.
int UserTaskPlayer::level() const {
    return user_.team ? user_.getLevel().value_or(0) : 0;
}

std::optional<int> UserTaskPlayer::leadHeroType() const {
    const OwnedHero* lead = user_.team ? user_.getInfo() : nullptr;
    return lead != nullptr ? std::optional<int>(lead->type) : std::nullopt;
}

bool UserTaskPlayer::hasCollected(int heroType) const {
    return user_.herocollection && user_.herocollection->contains(heroType);
}

bool UserTaskPlayer::firstRecharge() const {
    return user_.firstRecharge.value_or(false);
}

bool UserTaskPlayer::isBoundAccount() const {
    return user_.isCompleteAccount == 1;
}
