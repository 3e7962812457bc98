/*
 * Answers task claims: it checks that a task may be claimed, marks it and pays its rewards.
 * onCompleteTask chooses the path by task type. Daily and normal tasks are rows of the config
 * table, judged by the shared rules through a SaveTaskPlayer view of the save; system tasks are
 * entries in the save that carry their own rewards. Both paths mark the task before paying through
 * give, and gather changes in one push. Claim state sits in save.tasks and currencies in
 * save.playerinfo, so a save without a role claims nothing.
 */
#include "common/logic/base/TaskRules.h"
#include "common/logic/base/messages/TaskMessages.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>

#include <task.pb.h>

namespace loopback {

namespace {

// A claim the rules refuse: unknown, not reached, claimed already, its prerequisite open.
constexpr int kClaimRefused = 200000;
// The task type of a request that goes to claimSystemTask instead of the config table.
constexpr int kSystemTask = 3;

// The save as the task rules ask about the player.
class SaveTaskPlayer : public TaskPlayer {
public:
    // Keeps a reference, not a copy, so the object must not outlive the save; claimable builds one
    // for a single check.
    explicit SaveTaskPlayer(const PlayerSave& save) : save_(save) {}

    int level() const override { return static_cast<int>(battlePlayerOf(save_).level); }
    // An empty result tells the rules that the lineup has no lead, which a plain number could not.
    std::optional<int> leadHeroType() const override {
        const HeroMsg* lead = lineupLead(save_);
        return lead != nullptr ? std::optional<int>(lead->type()) : std::nullopt;
    }
    // Looks in the role's collection list, not among the heroes now held. Without a role the
    // answer is false.
    bool hasCollected(int heroType) const override {
        return save_.playerinfo && std::ranges::count(save_.playerinfo->herocollection(), heroType) > 0;
    }
    bool firstRecharge() const override { return save_.playerinfo && save_.playerinfo->firstrecharge(); }
    bool isBoundAccount() const override { return false; }

private:
    const PlayerSave& save_;
};

// Currencies go to the player, items to the bag; other loot is noted and not kept.
void give(PlayerSave& save, const LootTriple& loot, asynInfo& push) {
    // Needs a role; onCompleteTask tests for it before either claim path can get here.
    PlayerInfoMsg& player = *save.playerinfo;
    switch (loot.type) {
    case Enum_LootType::Soul:
        player.set_soul(player.soul() + loot.count);
        break;
    case Enum_LootType::Gold:
        player.set_gold(player.gold() + loot.count);
        break;
    case Enum_LootType::Gem:
        player.set_gem(player.gem() + loot.count);
        break;
    case Enum_LootType::Prestige:
        player.set_prestige(player.prestige() + loot.count);
        break;
    case Enum_LootType::Item:
        giveItem(save, loot.id, loot.count, push);
        break;
    default:
        // The claim still succeeds: the task stays marked and its other rewards are paid.
        note("completeTask: loot of type " + std::to_string(static_cast<int>(loot.type)) + " is not kept");
        break;
    }
}

// Whether the daily or normal task may be claimed now, by the shared rules.
bool claimable(const TaskRow& row, const TaskRecord& record, const PlayerSave& save) {
    const SaveTaskPlayer player(save);
    // All three conditions must hold, and they are read from the same record, so the caller must
    // pass the one that fits the row's category.
    return isTaskReached(row, record, &player) && !isTaskComplete(row.id, record) &&
           isPrerequisiteMet(row, record);
}

// A daily or normal claim: the id joins its record's claimed list and the rewards are given.
bool claimTableTask(PlayerSave& save, int id, int category, asynInfo& push) {
    const TaskRow* row = g_taskDataConfig.find(id);
    // The category must match the request, since it decides which record is checked and marked; a
    // daily id sent as a normal task is refused.
    if (row == nullptr || row->category != category) {
        return false;
    }
    PlayerInfoMsg& player = *save.tasks;
    if (category == VAR_Task_Category_Daily) {
        if (!claimable(*row, dailyTaskRecordOf(player.dailytaskrecord()), save)) {
            return false;
        }
        player.mutable_dailytaskrecord()->add_complete(id);
    } else {
        if (!claimable(*row, experienceTaskRecordOf(player.experiencetaskrecord()), save)) {
            return false;
        }
        player.mutable_experiencetaskrecord()->add_complete(id);
    }
    for (const LootTriple& loot : row->awardItems) {
        give(save, loot, push);
    }
    return true;
}

// Being listed in the save and not yet complete is enough here; the shared rules are not asked.
bool claimSystemTask(PlayerSave& save, int id, asynInfo& push) {
    auto& tasks = *save.tasks->mutable_taskinfo();
    const auto task =
        std::ranges::find_if(tasks, [id](const SystemTaskMsg& entry) { return entry.id() == id; });
    if (task == tasks.end() || task->complete()) {
        return false;
    }
    // The entry stays in the list with its flag set, so a second claim of the same id fails the
    // test above.
    task->set_complete(true);
    for (const RewardMsg& award : task->awarditems()) {
        // The award's value takes the place of the loot id. An award of type Gold with count 500
        // adds 500 gold and its value goes unused.
        give(save,
             LootTriple{static_cast<Enum_LootType>(award.type()), award.value(),
                        static_cast<int>(award.count())},
             push);
    }
    return true;
}

// A claim by the shared task rules; the changed record goes out before the answer.
void onCompleteTask(Exchange& exchange) {
    completeTask request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    // The claim functions dereference save.tasks without a test, so it must exist before they run.
    if (!save.tasks) {
        save.tasks.emplace();
    }
    asynInfo push;
    const int type = request.tasktype();
    bool claimed = false;
    if (save.playerinfo) {
        // A type that is none of the three leaves claimed false and gets the same refusal as a
        // failed check.
        claimed = type == kSystemTask
                      ? claimSystemTask(save, request.id(), push)
                      : (type == VAR_Task_Category_Daily || type == VAR_Task_Category_Noraml) &&
                            claimTableTask(save, request.id(), type, push);
    }
    completeTaskResponse response;
    response.set_id(request.id());
    response.set_tasktype(type);
    if (!claimed) {
        note("completeTask: task " + std::to_string(request.id()) + " of type " + std::to_string(type) +
             " is not to be claimed");
        response.set_errorid(kClaimRefused);
        exchange.answer("completeTaskResponse", response);
        return;
    }
    pushChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer("completeTaskResponse", response);
}

} // namespace

void addTaskHandlers(HandlerTable& table) {
    table.emplace("completeTask", Handler{true, onCompleteTask});
}

} // namespace loopback
