// The furnace's answers. Each carries only an error code: the record push has brought the
// furnace's new state before it. A refusal shows its tip and changes nothing; an accepted
// material starts a furnace clock, which gets its reminder; the open hall redraws the furnace.

#include "client/pages/activity/danMake/DanMakePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/activity/AcceptedSpending.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activity/danMake/DanMakeSubPage.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"

#include <algorithm>
#include <limits>

#include <activity.pb.h>

namespace {

clsDanMakeSubPage* furnace() {
    clsActivityPage* hall = clsActivityPage::running();
    return hall != nullptr ? hall->subPageAs<clsDanMakeSubPage>(ActivitySubPage::DanMake) : nullptr;
}

// The hall's hook: the tab's dot, then the furnace.
void updateDanPage(const std::optional<std::vector<RewardRecord>>& awards = std::nullopt) {
    clsActivityPage* hall = clsActivityPage::running();
    if (hall == nullptr) {
        return;
    }
    hall->remindDanMake();
    if (auto* page = hall->subPageAs<clsDanMakeSubPage>(ActivitySubPage::DanMake)) {
        page->responseUpdate(awards);
    }
}

// Every answer ends the furnace's pending request; an error is shown. Answers the error, 0 for none.
int settled(int errorID) {
    if (clsDanMakeSubPage* page = furnace()) {
        page->answered();
    }
    if (errorID != 0) {
        showTips(errorID);
    }
    return errorID;
}

void onStarted(const danMakeResponse& message) {
    danMakeSpending().settle(message.errorid() == 0);
    if (settled(message.errorid()) == 0) {
        updateDanPage();
    }
}

void onMaterialAdded(const danMakeAddMaterialResponse& message) {
    if (settled(message.errorid()) == 0) {
        scheduleDanMakeReminder();
        updateDanPage();
    }
}

void onCollected(const danMakeCompleteResponse& message) {
    g_eventResponse.resume(clsDanMakeSubPage::kCollectAnswer, &message);
    if (settled(message.errorid()) != 0) {
        return;
    }
    std::vector<RewardRecord> awards;
    for (const RewardMsg& award : message.awarditems()) {
        const auto count = std::clamp<std::int64_t>(award.count(), 0, std::numeric_limits<int>::max());
        awards.push_back({static_cast<Enum_LootType>(award.type()), award.value(), static_cast<int>(count)});
    }
    updateDanPage(awards);
}

} // namespace

clsAcceptedSpending& danMakeSpending() {
    static clsAcceptedSpending spending{"炼丹"};
    return spending;
}

void registerDanMakePages() {
    registerActivitySubPage(ActivitySubPage::DanMake, [] { return std::make_shared<clsDanMakeSubPage>(); });
    addTypedHandler<danMakeResponse>("danMakeResponse", onStarted);
    addTypedHandler<danMakeAddMaterialResponse>("danMakeAddMaterialResponse", onMaterialAdded);
    addTypedHandler<danMakeCompleteResponse>(clsDanMakeSubPage::kCollectAnswer, onCollected);
}
