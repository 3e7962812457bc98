/*
 * Handles the answers to claims and purchases made from pages, refreshing the page concerned if it
 * is open. Two orders occur: resumeAndCheck resumes the await before anything is redrawn, while
 * the album and the sign-in pages are redrawn first and resumed last. In both, a non-zero error
 * shows its tip and skips the refresh, but the await is still resumed.
 */
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/utils/Console.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"

#include <string_view>

namespace {

// The sign-in pages: redrawn on success, and the await resumed after that.
template <class Message>
void updateThenResume(std::string_view name, const Message& message, int pageTag) {
    // With error 7, for example, tip 7 shows and the page stays as it is, yet the resume below
    // still runs.
    if (isServerSuccess(message.errorid())) {
        GetPageManager().updatePage(pageTag);
    }
    g_eventResponse.resume(name, &message);
}

} // namespace

// The album holds its claim button until this answer, whatever it says.
void onCollectionReward(const collectionRewardResponse& message) {
    if (isServerSuccess(message.errorid())) {
        if (CollectionRewardView* album = openPage<CollectionRewardView>(kTagCollectionPage)) {
            album->updateReward();
        }
    }
    // Kept outside the success branch, since an early return on an error would leave the claim
    // button held.
    g_eventResponse.resume("collectionRewardResponse", &message);
}

void onMapReward(const mapRewardResponse& message) {
    if (resumeAndCheck("mapRewardResponse", message, message.errorid())) {
        if (ChapterRewardView* rewards = openPage<ChapterRewardView>(kTagLevelRewardPage)) {
            rewards->receiveMapReward(message.index());
        }
    }
}

void onBuyStamina(const buyStaminaResponse& message) {
    if (!resumeAndCheck("buyStaminaResponse", message, message.errorid())) {
        return;
    }
    AutoSweepView* chapter = openPage<AutoSweepView>(kTagLevelPage);
    // Stamina bought while no sweep is waiting changes nothing here; the sweep restarts, with its
    // line, only when the chapter page is open and says it is sweeping.
    if (chapter != nullptr && chapter->isAutoSweep()) {
        chapter->startAutoSweep();
        echoInfo("购买体力成功");
    }
}

void onBuyVigour(const buyVigourResponse& message) {
    if (resumeAndCheck("buyVigourResponse", message, message.errorid())) {
        if (VigourView* modes = openPage<VigourView>(kTagRodeoActionPage)) {
            modes->updateVigour();
        }
    }
}

void onLoginAward(const loginAwardResponse& message) {
    updateThenResume("loginAwardResponse", message, kTagLoginAwardPage);
}

void onNewYearAward(const newYearAwardResponse& message) {
    updateThenResume("newYearAwardResponse", message, kTagNewYearAwardPage);
}

void onRechargeLimitTime(const rechargeLimitTimeResponse& message) {
    updateThenResume("rechargeLimitTimeResponse", message, kTagRechargeLimitTimePage);
}

void onAimAward(const aimAwardResponse& message) {
    // The awards field is a single message, not a list; without it there is nothing to show, and
    // no page is refreshed either.
    if (!resumeAndCheck("aimAwardResponse", message, message.errorid()) || !message.has_awards()) {
        return;
    }
    // The kind decides only which page is refreshed. A kind outside these cases matches none, and
    // its award is still shown below.
    switch (static_cast<Enum_aimAwardType>(message.aimtype())) {
    case Enum_aimAwardType::checkpoint:
        GetPageManager().updatePage(kTagMapPage);
        break;
    case Enum_aimAwardType::floorLevel:
        if (AimAwardView* tower = openTab<AimAwardView>(kTagFloorActionPage, "pnl_xinxi", kTagFloorPage)) {
            tower->showAimAward();
        }
        break;
    // No page is refreshed for a player level aim; only the award shows.
    case Enum_aimAwardType::playerLevel:
        break;
    }
    const RewardMsg& award = message.awards();
    awardShow(static_cast<Enum_LootType>(award.type()), award.value(), static_cast<double>(award.count()));
}
