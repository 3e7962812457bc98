/*
 * Turns the four campaign battle answers into client changes: a battle scene is pushed, a result
 * reaches the running scene, or the chapter page sweeps or redraws. An error code other than 0
 * becomes a tip and skips that work, but the g_eventResponse wait of the message name is resumed
 * either way. The current battle lives in g_User.battle, which onBattleResponse sets through
 * startBattleScene and the checkpoint reports read back.
 */
#include "client/packetHandler/battleHandler/BattleHandler.h"

#include "client/config/TargetPlatform.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/LevelPageHooks.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/PageManager.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneKindsResult.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/Device.h"
#include "platform/host/core/InstalledService.h"

#include <battle.pb.h>

namespace {

// The checkpoint the current battle fights, when it fights one.
const StageColumns* currentCheckpoint() {
    // The cast gives nullptr for an empty g_User.battle as well as for a battle of another kind,
    // so both count as having no checkpoint.
    const auto* battle = dynamic_cast<const clsPvEBattle*>(g_User.battle.get());
    return battle != nullptr ? battle->checkpoint() : nullptr;
}

// Does nothing without an installed device or a checkpoint, so callers need no check of their own.
void reportCheckpoint(bridge::CheckpointStage stage) {
    bridge::Device* device = host::installedService<bridge::Device>().get();
    const StageColumns* checkpoint = currentCheckpoint();
    if (device != nullptr && checkpoint != nullptr) {
        device->checkpoint(stage, toUTF8(checkpoint->name));
    }
}

bool onIos() {
    return targetPlatform == TargetPlatform::iPhone || targetPlatform == TargetPlatform::iPad;
}

void onBattleResponse(const battleResponse& reply) {
    if (reply.has_msgid() && reply.msgid() != 0) {
        showTips(reply.msgid());
    } else {
        auto battle = std::make_shared<clsPvEBattle>();
        if (reply.has_battletype()) {
            battle->setType(reply.battletype());
        }
        const BattlePlayer player = battlePlayerOf(g_User);
        // The lambda may capture locals by reference because beginBattle runs it before
        // startBattleScene returns; only the making of the scene can wait for the cover.
        const bool started = startBattleScene<clsBattlescenePVE>(battle, [&](clsBattle&) {
            battle->C_init(reply.checkpoint(), static_cast<double>(reply.randomseed()), player);
        });
        if (started) {
            // A tutorial stage may be waiting for the battle to start.
            GetGuideManager().onMsgRecieved(GuideMsgFlag::BATTLE);
        }
        // The report reads g_User.battle, which is the new battle only after a successful start.
        if (started) {
            reportCheckpointStartOnIos();
        }
    }
    // Reached after an error, a refused start and a started battle alike, so the waiting code
    // continues in each case.
    g_eventResponse.resume("battleResponse", &reply);
}

// An answer with an error carries no result: its tip shows, and the scene, whose await has
// ended without a record, offers its exit.
void onBattleCheckResponse(const battleCheckResponse& reply) {
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
    } else {
        // An answer without a result field is reported as Finish; only an explicit Lost becomes
        // Fail.
        const bool lost = reply.has_result() && reply.result() == static_cast<int>(Enum_Result::Lost);
        reportCheckpoint(lost ? bridge::CheckpointStage::Fail : bridge::CheckpointStage::Finish);
        // The scene is handed the record before the resume below lets its waiting code go on.
        if (auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene())) {
            deliverBattleResult(*scene, reply);
        }
    }
    g_eventResponse.resume("battleCheckResponse", &reply);
}

void onSweepResponse(const sweepResponse& reply) {
    g_eventResponse.resume("sweepResponse", &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
    } else if (auto* page = dynamic_cast<SweepView*>(GetPageManager().getPage(kTagLevelPage))) {
        // No open page, or one that does not implement SweepView, fails the cast and the answer
        // has no further effect.
        page->onSweep(reply);
    }
}

void onBuyCheckpointCountResponse(const buyCheckpointCountResponse& reply) {
    g_eventResponse.resume("buyCheckpointCountResponse", &reply);
    if (reply.errorid() != 0) {
        showTips(reply.errorid());
    } else if (clsBasePage* page = GetPageManager().getPage(kTagLevelPage)) {
        page->update();
    }
}

} // namespace

void reportCheckpointStartOnIos() {
    if (onIos()) {
        reportCheckpoint(bridge::CheckpointStage::Start);
    }
}

// Each name must be that of its generated class, since the dispatcher checks the class against the
// schema of the name.
void registerBattleModule() {
    addTypedHandler<battleResponse>("battleResponse", onBattleResponse);
    addTypedHandler<battleCheckResponse>("battleCheckResponse", onBattleCheckResponse);
    addTypedHandler<sweepResponse>("sweepResponse", onSweepResponse);
    addTypedHandler<buyCheckpointCountResponse>("buyCheckpointCountResponse", onBuyCheckpointCountResponse);
}
