/*
 * Drives a PvE scene through its waves: cards appear, an opening dialogue runs, the fight follows,
 * a closing dialogue runs, and then either the next wave is set up or the result is shown.
 * doAppearance spreads the entrances over time and holds back the cards that dialogue events will
 * bring on. doDialogue walks the lines and ends in nextStep, which decides where the scene goes.
 * Every wave owns two dialogue lists, so dialogueIndex must be 2 * curBattle - 1 before the fight
 * and 2 * curBattle after it; the two counters have to move together.
 */
#include "client/scene/battle/BattlescenePVE.h"

#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/ResultInfo.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/WidgetLookup.h"

namespace {

constexpr engine::Vec2 kFirstWaveEffectOffset{50, 30};
constexpr int kEventKindPlayer = 1;

// Null both when there is no battle and when the battle has no waves, so every caller has a
// fallback.
const clsPvEBattle* waveBattle() {
    return dynamic_cast<const clsPvEBattle*>(g_User.battle.get());
}

} // namespace

// Reads the kind from the first element and the position from the third; missing elements count as
// 0. Player positions are shifted past the enemy side: with six cells a side, {1, 0, 3} gives 9
// and {2, 0, 3} gives 3.
int dialogueEventCell(const std::vector<int>& entry) {
    const int kind = entry.empty() ? 0 : entry[0];
    const int position = entry.size() > 2 ? entry[2] : 0;
    return kind == kEventKindPlayer ? position + clsBattlescene::kSideSize : position;
}

const StageColumns* clsBattlescenePVE::checkpoint() const {
    const clsPvEBattle* waves = waveBattle();
    return waves != nullptr ? waves->checkpoint() : nullptr;
}

void clsBattlescenePVE::initMap() {
    const StageColumns* row = checkpoint();
    showBackground(row != nullptr && !row->backGround.empty() ? row->backGround : kBaseBackground);
    // The first hook after the layout: the kind's own set-up.
    setUpKind();
}

void clsBattlescenePVE::setUpKind() {
    const clsPvEBattle* waves = waveBattle();
    totalBattle = waves != nullptr ? waves->checkpointCount() : 1;
    const auto* name = std::get_if<std::string>(&type);
    // These two types always use skills automatically. The setting is forced on the battle alone,
    // so the player's stored choice is not changed.
    if (name != nullptr && (*name == "bossBattle" || *name == "factionBossBattle")) {
        if (btn_zidong != nullptr) {
            btn_zidong->setVisible(false);
        }
        if (g_User.battle) {
            g_User.battle->setAutoUseSkill(true);
        }
    }
    if (const StageColumns* row = checkpoint()) {
        for (const std::vector<int>& wave : row->npcs) {
            for (const int id : wave) {
                const NpcRow* npc = g_npcDataConfig.find(id);
                // Looks through every wave of the stage, and one NPC of type 2 or more is enough.
                // onEnter picks the music by this flag, so it has to be set before then.
                bBossBattle = bBossBattle || (npc != nullptr && npc->type >= 2);
            }
        }
    }
}

// A recorded checkpoint suppresses the dialogue: no cards are held back for it and bHaveDialogue
// is not set.
bool clsBattlescenePVE::hasRecord() const {
    const StageColumns* row = checkpoint();
    return row != nullptr && g_User.checkpointRecords && g_User.checkpointRecords->contains(row->id);
}

// The index counts from 1, and anything outside the stage's lists gives no lines. An id of 0 ends
// a list early: {31, 32, 0, 33} yields 31 and 32.
std::vector<int> clsBattlescenePVE::dialogueList(int index) const {
    std::vector<int> lines;
    const StageColumns* row = checkpoint();
    if (row == nullptr || index < 1 || index > static_cast<int>(row->dialogue.size())) {
        return lines;
    }
    for (const int id : row->dialogue[index - 1]) {
        if (id == 0) {
            break;
        }
        lines.push_back(id);
    }
    return lines;
}

void clsBattlescenePVE::after(double seconds, std::function<void()> call) {
    runAction(engine::sequence(engine::delayTime(seconds), engine::callFunc(std::move(call))));
}

// A cell without a card is not hidden, so true also guarantees that the card exists.
bool clsBattlescenePVE::isHidden(int cell) const {
    const auto card = battleObjects.find(cell);
    return card != battleObjects.end() && !card->second->isVisible();
}

void clsBattlescenePVE::comeOn(int cell) {
    const auto card = battleObjects.find(cell);
    if (card != battleObjects.end()) {
        card->second->setVisible(true);
        card->second->doEvent("Appearance");
    }
}

void clsBattlescenePVE::doAppearance() {
    // Cells held back for the previous wave must not delay cards of this one.
    heldBack_.clear();
    if (!hasRecord()) {
        for (const int id : dialogueList(2 * curBattle - 1)) {
            if (const DialogueRow* line = g_dialogueConfig.find(id)) {
                for (const std::vector<int>& entry : line->event) {
                    if (!entry.empty() && entry[0] != 0) {
                        heldBack_.insert(dialogueEventCell(entry));
                    }
                }
            }
        }
    }
    if (curBattle == 1) {
        const auto effectAt = [this](const char* panel) {
            auto* widget = ui::findAs<ui::Widget>(ui.get(), panel);
            const engine::Vec2 world =
                widget != nullptr ? widget->convertToWorldSpace({0, 0}) : engine::Vec2{};
            return engine::Vec2{world.x + kFirstWaveEffectOffset.x, world.y + kFirstWaveEffectOffset.y};
        };
        showEffect(kFirstWaveEffect, effectAt("panel_down_2"));
        // The position is worked out now and captured, so the delayed effect does not look the
        // panel up again.
        const engine::Vec2 second = effectAt("panel_down_5");
        after(kFirstWaveEffectGap, [this, second] { showEffect(kFirstWaveEffect, second, 180); });
    }
    const auto waiting = [this](int cell) {
        return isHidden(cell) && !heldBack_.contains(cell);
    };
    // k is the next free time slot. Six hidden player cards take slots 1 to 6, the enemies come
    // together at 7, the bosses at 9, and the dialogue follows at slot 10 plus kAfterAppearance.
    // In a later wave the player cards already on view take no slot, so the enemies come at 1.
    int k = 1;
    for (const int cell : {7, 8, 9, 12, 11, 10}) {
        if (waiting(cell)) {
            after(kSlotSeconds * k, [this, cell] { comeOn(cell); });
            ++k;
        }
    }
    const auto isBoss = [this](int cell) {
        // at() cannot throw here, because waiting has already found a card in the cell.
        return battleObjects.at(cell)->getType() == kObjectTypeBOSS;
    };
    std::vector<int> enemies;
    std::vector<int> bosses;
    for (int cell = 1; cell <= kSideSize; ++cell) {
        if (waiting(cell)) {
            (isBoss(cell) ? bosses : enemies).push_back(cell);
        }
    }
    if (!enemies.empty()) {
        after(kSlotSeconds * k, [this, enemies] {
            for (const int cell : enemies) {
                comeOn(cell);
            }
        });
        k += 2;
    }
    if (!bosses.empty()) {
        after(kSlotSeconds * k, [this, bosses] {
            for (const int cell : bosses) {
                comeOn(cell);
            }
            shakeScene();
        });
        ++k;
    }
    after(kSlotSeconds * k + kAfterAppearance, [this] {
        if (!hasRecord()) {
            bHaveDialogue = true;
        }
        doEvent("Dialogue");
    });
}

void clsBattlescenePVE::doDialogue() {
    std::vector<int> lines = dialogueList(dialogueIndex);
    const bool lost = resultInfo && resultInfo->result != static_cast<int>(Enum_Result::Win);
    const bool replay = g_User.battle != nullptr && g_User.battle->isReplay();
    // A lost battle, a replay, a stage without lines or one already recorded goes straight to the
    // next step.
    if (lines.empty() || !bHaveDialogue || lost || replay) {
        nextStep();
        return;
    }
    showLine(std::move(lines), 0);
}

// Shows one line and returns; closing its page calls this again with the next index. Ids without a
// row or page are passed over, and when the list runs out the scene moves on.
void clsBattlescenePVE::showLine(std::vector<int> lines, std::size_t next) {
    for (; next < lines.size(); ++next) {
        const DialogueRow* row = g_dialogueConfig.find(lines[next]);
        std::shared_ptr<clsDialoguePage> page = row != nullptr ? clsDialoguePage::create(*row) : nullptr;
        if (!page) {
            continue;
        }
        // The list is captured by copy because this call returns long before the page closes.
        page->addDialoguePageEvent([this, row, lines, next] {
            const bool cameOn = bringOnEventCards(*row);
            if (cameOn) {
                after(kAfterCardsCameOn, [this, lines, next] { showLine(lines, next + 1); });
            } else {
                showLine(lines, next + 1);
            }
        });
        page->show();
        return;
    }
    nextStep();
}

bool clsBattlescenePVE::bringOnEventCards(const DialogueRow& row) {
    bool any = false;
    for (const std::vector<int>& entry : row.event) {
        if (entry.empty() || entry[0] == 0) {
            continue;
        }
        const int cell = dialogueEventCell(entry);
        // A card that is already on view is left alone, so an event repeated in a later line does
        // not play its entrance again or cause another wait.
        if (isHidden(cell)) {
            comeOn(cell);
            any = true;
        }
    }
    return any;
}

// Catches the cards whose dialogue line was never shown, so nobody is still hidden when the fight
// begins.
void clsBattlescenePVE::bringOnHeldBack() {
    for (const int cell : heldBack_) {
        if (isHidden(cell)) {
            comeOn(cell);
        }
    }
}

void clsBattlescenePVE::nextStep() {
    // Compared before the index moves. In wave 2 of 3, index 3 is the opening and leads to the
    // fight; index 4 closes it, raises curBattle to 3 and leaves index 5, the opening of wave 3. A
    // result record that has already arrived ends the battle whatever waves remain.
    const bool opening = dialogueIndex == 2 * curBattle - 1;
    ++dialogueIndex;
    if (opening) {
        bringOnHeldBack();
        doEvent("BattleInfo");
    } else if (curBattle < totalBattle && !resultInfo) {
        ++curBattle;
        doEvent("Reset");
    } else {
        finishBattle();
    }
}

void clsBattlescenePVE::finishBattle() {
    doEvent("Result");
}

void clsBattlescenePVE::doReset() {
    // Clearing the flags and the schedule keeps the simulation still until startFighting runs for
    // the new wave.
    bStartFighting = false;
    bEverythingReady = false;
    unschedule(battleScheduleID);
    after(kResetDelay, [this] {
        // The new hidden cards must exist before Appearance, since doAppearance looks for hidden
        // cards to bring on.
        resetNpcs();
        doEvent("Appearance");
        for (auto& [cell, card] : battleObjects) {
            card->setSkillEnable(true);
        }
        for (const engine::NodePtr& layer : {effectLayer, flyLayer, flyLayerMax}) {
            if (layer) {
                layer->removeAllChildren();
            }
        }
    });
}

// Rebuilds only cells 1 to kSideSize, the enemy side; the player's cards carry over between waves.
// A cell with no entity in the new wave is left empty.
void clsBattlescenePVE::resetNpcs() {
    for (int cell = 1; cell <= kSideSize; ++cell) {
        ui::Widget* panel = panels[cell];
        if (panel == nullptr) {
            continue;
        }
        panel->removeAllChildren();
        panel->setScale(1);
        battleObjects.erase(cell);
        if (g_User.battle && g_User.battle->getEntity(cell) != nullptr) {
            addCard(cell);
        }
    }
}

// Built as at construction, but not refreshed: the gauge shows empty until fighting starts.
void clsBattlescenePVE::addCard(int cell) {
    // Hidden at first so that doAppearance finds it waiting. Both the panel and the entity are
    // dereferenced, so the caller must have checked them, as resetNpcs does.
    placeCard(cell, *panels[cell], *g_User.battle->getEntity(cell)).setVisible(false);
}
