#pragma once

// The player record as the task rules ask about the player: the hub's task dot and the task
// page read the normal tasks' progress through it.

#include "common/logic/base/PlayerState.h"

class clsUser;

class UserTaskPlayer : public TaskPlayer {
public:
    explicit UserTaskPlayer(const clsUser& user) : user_(user) {}

    int level() const override;
    std::optional<int> leadHeroType() const override;
    bool hasCollected(int heroType) const override;
    bool firstRecharge() const override;
    bool isBoundAccount() const override;

private:
    const clsUser& user_;
};
