/*
 * Turns the server's answers about items into what the player sees: a reward display, a new
 * partner, a redrawn page or the compound effect. Except for the decomposition, a handler first
 * lets resumeAndCheck resume the await of its answer and show an error's tip, and goes on only
 * with code 0. Pages are looked up when the answer arrives, so one that is not open is passed
 * over.
 */
#include "client/packetHandler/otherHandler/CompoundEffect.h"
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/utils/icon/AwardShow.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <vector>

namespace {

// The item whose use recruits a partner; its partner is shown on the recruit show page.
constexpr int kPartnerItem = 5500;
// The recruit show page's kind of a partner gained another way than by recruiting.
constexpr int kRecruitHeroShow = 4;

} // namespace

void onUseItem(const msgUseItemResponse& message) {
    // The await is resumed before the scene is looked at, so the waiting code goes on even when
    // nothing can be shown.
    if (!resumeAndCheck("msgUseItemResponse", message, message.errorid()) ||
        engine::director().runningScene() == nullptr) {
        return;
    }
    if (message.itemtype() == kPartnerItem) {
        const auto& rewards = message.rewardinfo();
        // Only the first partner counts: with gold and then partner 12 as rewards, the page shows
        // 12, and the return leaves out the vigour refresh and the reward display.
        const auto partner = std::ranges::find_if(rewards, [](const RewardMsg& reward) {
            return reward.type() == static_cast<int>(Enum_LootType::Hero);
        });
        if (partner != rewards.end()) {
            responseRecruit shown;
            shown.add_herotypes(partner->value());
            shown.set_type(kRecruitHeroShow);
            showRecruitPartners(shown, false);
            return;
        }
    }
    // Reached by every other item, and by the partner item when its rewards hold no partner.
    if (VigourView* modes = openPage<VigourView>(kTagRodeoActionPage)) {
        modes->updateVigour();
    }
    LootList rewards;
    for (const RewardMsg& reward : message.rewardinfo()) {
        rewards.push_back(
            {static_cast<Enum_LootType>(reward.type()), reward.value(), static_cast<int>(reward.count())});
    }
    awardShowForTable(rewards);
}

void onDecompose(const decomposeResult& message) {
    // No await is resumed and no error code is read here; the yields go to the refine tab or
    // nowhere.
    if (RefineView* refine = openTab<RefineView>(kTagHeroActionPage, "pnl_xinxi", kTagRefinePage)) {
        refine->updateView({message.soul().begin(), message.soul().end()},
                           {message.gold().begin(), message.gold().end()},
                           {message.rock().begin(), message.rock().end()});
    }
}

void onStrengthenEquipment(const strengthenEquipmentResponse& message) {
    if (resumeAndCheck("strengthenEquipmentResponse", message, message.errorid())) {
        GetPageManager().updatePage(kTagEquipActionPage);
    }
}

void onHeroFragment(const heroFramgentResponse& message) {
    // An answer with code 0 but no partner type also ends here, its await already resumed.
    if (!resumeAndCheck("heroFramgentResponse", message, message.errorid()) || !message.has_herotype()) {
        return;
    }
    if (const HeroRow* hero = g_heroConfig.find(message.herotype())) {
        showCompoundEffect(hero->imageBody, hero->name, hero->quality, CompoundKind::Hero);
    }
}

void onEquipFragment(const equipFramgentResponse& message) {
    if (!resumeAndCheck("equipFramgentResponse", message, message.errorid()) || !message.has_equiptype()) {
        return;
    }
    // A type missing from the configuration shows no effect.
    if (const EquipmentRow* equipment = g_equipDataConfig.find(message.equiptype())) {
        showCompoundEffect(equipment->card, equipment->name, equipment->quality, CompoundKind::Equipment);
    }
}
