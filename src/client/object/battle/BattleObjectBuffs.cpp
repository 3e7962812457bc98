/*
 * Keeps a card's buffs in three linked records: the sets of shown and lacking ids, the type bits
 * worked out from those sets, and the icon nodes under buff_. An icon carries its buff id as tag
 * and its slot number as user data, and removeBuff() relies on both to find the node and free its
 * slot. Ids without a configuration row are logged and change nothing.
 */
#include "client/object/battle/BattleObject.h"
#include "client/object/effect/Effect.h"
#include "client/utils/Console.h"
#include "client/utils/GhostCopy.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>

namespace {

constexpr int kIconZOrder = 99999;
constexpr int kPosOverCard = 1;
constexpr int kPosLeft = 2;
constexpr int kPosRight = 3;
constexpr double kEase = 2;

// The one is 64 bits wide before the shift, so types 0 to 63 have a bit; a type outside that range
// must not get here.
std::uint64_t typeBit(int type) {
    return std::uint64_t{1} << type;
}

const BuffRow* buffRow(int buffId) {
    const BuffRow* row = g_buffDataConfig.find(buffId);
    if (row == nullptr)
        echoError("buffData is nil id = " + std::to_string(buffId));
    return row;
}

// The icon of a slot stands at 50, -30, -110; one without a slot above them, at 130.
double slotHeight(int slot) {
    return 50 - 80 * (slot - 1);
}

engine::TimedActionPtr eased(engine::TimedActionPtr action) {
    return engine::easeOut(std::move(action), kEase);
}

// A ghost of the icon's picture: bone "1" of the effect's armature, or nothing to show.
engine::SpritePtr ghostOf(const clsEffect& effect) {
    // The display may be missing or something other than a sprite; the empty sprite returned then
    // lets the caller run its actions without a null check.
    if (const auto* armature = effect.armature()) {
        if (const auto* bone = armature->bone("1")) {
            if (const auto* picture =
                    dynamic_cast<const engine::Sprite*>(bone->display(bone->displayIndex())))
                return ghostCopyOf(*picture);
        }
    }
    return engine::Sprite::create();
}

} // namespace

// Null means the position has no slots, as for an icon over the card.
std::array<int, clsBattleObject::kBuffSlots>* clsBattleObject::buffColumn(int pos) {
    if (pos == kPosLeft)
        return &leftBuffAddedIDs;
    if (pos == kPosRight)
        return &rightBuffAddedIDs;
    return nullptr;
}

void clsBattleObject::updateBuffBits(int type) {
    const auto ofType = [type](int id) {
        const BuffRow* row = g_buffDataConfig.find(id);
        return row != nullptr && row->type == type;
    };
    const std::uint64_t bit = typeBit(type);
    // Worked out afresh from the sets, because several ids can share a type: if ids 11 and 12 are
    // both type 3, removing 11 must leave bit 8 set. Call this after the set has changed.
    buffFlags = std::ranges::any_of(shownBuffIds_, ofType) ? buffFlags | bit : buffFlags & ~bit;
    buffLackFlags = std::ranges::any_of(lackingBuffIds_, ofType) ? buffLackFlags | bit : buffLackFlags & ~bit;
}

void clsBattleObject::addBuff(int buffId) {
    const BuffRow* row = buffRow(buffId);
    if (row == nullptr)
        return;
    // Checked first: an earlier removal is still owed, so this addition uses it up and no icon
    // appears.
    if (lackingBuffIds_.erase(buffId) > 0) {
        updateBuffBits(row->type);
        return;
    }
    // The same id again refreshes the buff: its icon stays and plays the fly-in once more.
    const bool refresh = shownBuffIds_.contains(buffId);
    if (refresh && row->pos == kPosOverCard)
        return;
    shownBuffIds_.insert(buffId);
    updateBuffBits(row->type);
    showBuffIcon(*row, refresh);
}

void clsBattleObject::showBuffIcon(const BuffRow& row, bool refresh) {
    int slot = 0;
    if (auto* column = buffColumn(row.pos)) {
        // A refresh looks for the slot already holding its id, a new buff for the first free one,
        // marked 0. If neither is found, slot stays 0 and the icon rests above the column.
        const int wanted = refresh ? row.id : 0;
        const auto it = std::ranges::find(*column, wanted);
        if (it != column->end()) {
            slot = static_cast<int>(it - column->begin()) + 1;
            *it = row.id;
        }
    }
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(row.effectID);
    effect->setPosition(0, 0);
    effect->userData() = slot;
    buff_->addChild(effect, kIconZOrder, row.id);
    effect->play();
    if (row.pos != kPosLeft && row.pos != kPosRight)
        return;

    const bool left = row.pos == kPosLeft;
    const engine::Vec2 rest{left ? -120.0 : 120.0, slotHeight(slot)};
    auto ghost = ghostOf(*effect);
    ghost->setVisible(false);
    std::vector<engine::ActionPtr> steps;
    steps.push_back(engine::delayTime(0.5));
    steps.push_back(engine::show());
    if (left) {
        effect->setScale(2);
        ghost->setScale(4);
        buff_->addChild(ghost);
        // Timed against the icon: it appears at 0.5 s and reaches scale 4 at 0.7 s, just when the
        // ghost shows at that size, then grows to 6 and fades.
        ghost->runAction(engine::sequence(engine::delayTime(0.7), engine::show(),
                                          engine::spawn(engine::fadeOut(0.2), engine::scaleTo(0.2, 6)),
                                          engine::removeSelf()));
        steps.push_back(engine::spawn(eased(engine::scaleTo(0.2, 4)), eased(engine::fadeTo(0.1, 255))));
    } else {
        effect->setScale(6);
        ghost->setScale(6);
        ghost->setOpacity(122);
        buff_->addChild(ghost, 2);
        ghost->runAction(engine::sequence(engine::delayTime(0.5), engine::show(), engine::fadeOut(0.2),
                                          engine::removeSelf()));
        // The icon shrinks from 6 slightly past 4 and settles in ever smaller swings, 0.3 seconds
        // in all.
        for (const auto& [seconds, to] : {std::pair{0.16, 3.96}, {0.08, 4.02}, {0.04, 3.99}, {0.02, 4.0}})
            steps.push_back(eased(engine::scaleTo(seconds, to)));
    }
    // Hidden until the show() step at 0.5 s, so the large starting scale is not seen early.
    effect->setVisible(false);
    steps.push_back(engine::delayTime(0.3));
    steps.push_back(engine::spawn(eased(engine::scaleTo(0.2, 2)), eased(engine::moveTo(0.2, rest))));
    // The standing icon was never taken away, so the replayed one removes itself on landing
    // instead of doubling it.
    if (refresh)
        steps.push_back(engine::removeSelf());
    effect->runAction(engine::sequence(std::move(steps)));
}

void clsBattleObject::removeBuff(int buffId) {
    const BuffRow* row = buffRow(buffId);
    if (row == nullptr)
        return;
    // The removal came before its addition, so it is noted as owed for addBuff() to cancel.
    if (shownBuffIds_.erase(buffId) == 0) {
        lackingBuffIds_.insert(buffId);
        updateBuffBits(row->type);
        return;
    }
    updateBuffBits(row->type);
    auto* column = buffColumn(row->pos);
    // The matches are gathered first because removing a child changes the list being walked. There
    // can be two: the standing icon and a refresh still in flight.
    std::vector<engine::Node*> icons;
    for (const auto& child : buff_->children()) {
        if (child->tag() == buffId)
            icons.push_back(child.get());
    }
    for (engine::Node* icon : icons) {
        const int* slot = std::any_cast<int>(&icon->userData());
        // The slot is cleared only while it still holds this id. Slot 0 has no entry in the
        // column, and a second icon of the same buff finds its slot already cleared.
        if (column && slot && *slot >= 1 && (*column)[static_cast<std::size_t>(*slot - 1)] == buffId)
            (*column)[static_cast<std::size_t>(*slot - 1)] = 0;
        icon->removeFromParent();
    }
}
