/*
 * Draws the partner album and runs the claim of its collection reward. The constructor splits the
 * collectable rows into three sorted lists; showTab() picks one of them, has the grid rebuilt from
 * it and relights the tab buttons. update() redraws the reward area from the player's tier index
 * and collection size, and runs again at each step of a claim. claim() registers for the answer
 * before it sends the request, and claimPending_ locks the button in between. claimAnswered()
 * lifts that lock, while updateReward() plays the pop-ups for the tier index stored at the claim.
 */
#include "client/pages/heroInfo/CollectionPage.h"

#include "CH/ch_collectionReward/CollectionReward.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <other.pb.h>

namespace {

constexpr const char* kTabs = "pnl_huoban";
constexpr const char* kReward = "pnl_jiangli";
constexpr const char* kClaim = "btn_lingqu";
constexpr int kColumns = 4;
constexpr double kIconSize = 100;
constexpr double kGap = 50;
constexpr double kMinGridHeight = 490;
constexpr double kIconEntrySeconds = 0.5;
constexpr double kIconEntryScale = 0.1;
constexpr double kIconEntryTurn = 720;
constexpr double kPulseSeconds = 0.5;
constexpr double kPulseScale = 0.8;
constexpr double kRewardIconScale = 0.9;
constexpr int kPulseTag = 77;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kGrey{88, 88, 88};

struct QualityTab {
    const char* button;
    int quality;
    const char* selected;
    const char* normal;
};

// Purple must stay first: the constructor lights btn_zi with the selected picture of entry 0.
constexpr std::array<QualityTab, 3> kQualityTabs = {{
    {"btn_zi", VAR_QUALITY_ZI, "res/UI/tujian/btn_zi02.png", "res/UI/tujian/btn_zi01.png"},
    {"btn_lan", VAR_QUALITY_LAN, "res/UI/tujian/btn_lan02.png", "res/UI/tujian/btn_lan01.png"},
    {"btn_lv", VAR_QUALITY_LV, "res/UI/tujian/btn_lv02.png", "res/UI/tujian/btn_lv01.png"},
}};

// Needs static storage, because herocollectionOwned() returns it by reference when the player has
// no collection.
const HeroCollection kNoCollection;

// Highest quality first, then the lowest job, then the highest id.
bool albumOrder(const HeroRow* a, const HeroRow* b) {
    // Equal rows fall through to the id test and give false, as std::sort requires of its
    // comparison.
    if (a->quality != b->quality) {
        return a->quality > b->quality;
    }
    if (a->job != b->job) {
        return a->job < b->job;
    }
    return a->id > b->id;
}

std::string countText(std::size_t have, std::size_t of) {
    return std::to_string(have) + "/" + std::to_string(of);
}

} // namespace

clsCollection::clsCollection() : clsBasePage(kLayout) {
    collectionOwnedSize_ = static_cast<int>(herocollectionOwned().size());
    // Whatever is neither green nor blue lands in the purple list. showTab() chooses its list by
    // the same rule, so the two must change together.
    for (const HeroRow* row : g_heroCollectionData) {
        auto& list = row->quality == VAR_QUALITY_LV    ? heroCollectionGreen_
                     : row->quality == VAR_QUALITY_LAN ? heroCollectionBlue_
                                                       : heroCollectionPurple_;
        list.push_back(row);
    }
    for (auto* list : {&heroCollectionPurple_, &heroCollectionBlue_, &heroCollectionGreen_}) {
        std::sort(list->begin(), list->end(), albumOrder);
    }
    setNumberValue(ui_.get(), {kTabs, "img_zongshouji", "lba_zongshouji"},
                   countText(static_cast<std::size_t>(collectionOwnedSize_), g_heroCollectionData.size()));
    setWidgetVisible(ui_.get(), "pnl_zhuangbei", false);
    setWidgetVisible(ui_.get(), "pnl_baowu", false);
    bindButtons();
    // The first grid comes from a timer in show(), so the purple button is lit here to look
    // selected until then.
    if (auto* purple = getwidget<ui::Button>(ui_.get(), {kTabs, "btn_zi"})) {
        purple->loadTextureNormal(ui::TextureRef::file(kQualityTabs[0].selected));
    }
    setTag(kTag);
    ShowContent = {{getwidget(ui_.get(), {"pnl_biaoqian"})}, {getwidget(ui_.get(), {kTabs})}};
    update();
}

void clsCollection::bindButtons() {
    addButtonStyleAndEvent(ui_.get(), {"pnl_biaoqian", "pnl_biaoqian_dong", "btn_zhuye"},
                           [this](ui::Widget&) {
                               // No member is touched after destroy(), since the page may be gone
                               // by then.
                               destroy();
                               if (clsMainScene* hub = GetMainScene()) {
                                   hub->showUI();
                               }
                           });
    addButtonStyleAndEvent(ui_.get(), {"pnl_biaoqian", "pnl_biaoqian_dong", "btn_zhuangbeitujian"},
                           [](ui::Widget&) { GetPageManager().showTagPage(kTagLoginAwardPage); });
    addButtonStyleAndEvent(ui_.get(), {"pnl_biaoqian", "pnl_biaoqian_dong", "btn_baowutujian"},
                           [](ui::Widget&) {});
    for (const QualityTab& tab : kQualityTabs) {
        addButtonStyleAndEvent(ui_.get(), {kTabs, tab.button},
                               [this, quality = tab.quality](ui::Widget&) { showTab(quality); });
    }
    addButtonStyleAndEvent(ui_.get(), {kTabs, kReward, kClaim}, [this](ui::Widget&) { claim(); });
}

void clsCollection::show() {
    // When the scene does not take the page, the hub keeps its widgets and no grid is scheduled.
    if (!addToRunningScene(1)) {
        return;
    }
    if (clsMainScene* hub = GetMainScene()) {
        hub->hideUI();
    }
    showWithType(PageShowType::FadeAndDown);
    // Bound to the page, which can be bound only once something holds it.
    scheduleOnce([this] { showTab(VAR_QUALITY_ZI); }, kFirstGridDelay);
}

const HeroCollection& clsCollection::herocollectionOwned() const {
    return g_User.herocollection ? *g_User.herocollection : kNoCollection;
}

void clsCollection::showTab(int quality) {
    const std::vector<const HeroRow*>& list = quality == VAR_QUALITY_LV    ? heroCollectionGreen_
                                              : quality == VAR_QUALITY_LAN ? heroCollectionBlue_
                                                                           : heroCollectionPurple_;
    // The grid is filled before currentType_ changes: showHeroPicture() skips a quality equal to
    // it, so the other order would leave the old icons in place.
    showHeroPicture(list, herocollectionOwned(), quality);
    currentType_ = quality;
    for (const QualityTab& tab : kQualityTabs) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), {kTabs, tab.button})) {
            button->loadTextureNormal(
                ui::TextureRef::file(tab.quality == quality ? tab.selected : tab.normal));
        }
    }
}

void clsCollection::showHeroPicture(const std::vector<const HeroRow*>& list, const HeroCollection& collection,
                                    int quality) {
    auto* grid = getwidget<ui::ScrollView>(ui_.get(), {kTabs, "slv_xianshiqu"});
    if (quality == currentType_ || grid == nullptr) {
        return;
    }
    grid->innerContainer().removeAllChildren();
    const double width = grid->contentSize().width;
    // The side margin, (width - 400) / 5, plus half an icon; neighbouring icons then sit step +
    // kGap apart. At width 600 the margin is 40 and step is 90, which puts the columns at x 90,
    // 230, 370 and 510.
    const double step = (width - kColumns * kIconSize) / (kColumns + 1) + kGap;
    // Rounds up, so 9 partners take 3 rows. With step 90 they need 3 * 140 + 45 = 465, which the
    // minimum raises to 490; an empty list gets 490 as well.
    const int rows = static_cast<int>((list.size() + kColumns - 1) / kColumns);
    const double height = std::max(rows * (step + kGap) + step / 2, kMinGridHeight);
    grid->setInnerContainerSize({width, height});
    grid->jumpToTop();
    std::size_t collected = 0;
    int k = 0;
    for (const HeroRow* row : list) {
        ++k;
        const int column = k % kColumns == 0 ? kColumns : k % kColumns;
        const int line = (k + kColumns - 1) / kColumns;
        auto icon = clsIconManager::create(kIconTypeHeroTouch, iconRow(row));
        icon->setPosition(column * step + (column - 1) * kGap, height - (line * step + (line - 1) * kGap));
        if (collection.contains(row->id)) {
            ++collected;
        } else {
            icon->setIconColor();
        }
        // Each icon grows from a tenth of its size while making two full turns, both within the
        // same half second.
        icon->setScale(kIconEntryScale);
        icon->runAction(engine::spawn(engine::scaleTo(kIconEntrySeconds, 1),
                                      engine::rotateTo(kIconEntrySeconds, kIconEntryTurn)));
        grid->innerContainer().addChild(icon);
    }
    setNumberValue(ui_.get(), {kTabs, "img_shouji", "lba_shouji"}, countText(collected, list.size()));
}

void clsCollection::update() {
    // Without a further tier the reward area is left as it stands.
    const std::optional<RewardTier> tier = ch_getNextCollectionReward(g_User.collectionReward.value_or(0));
    if (!tier) {
        return;
    }
    engine::Node* area = getwidget(ui_.get(), {kTabs, kReward});
    auto* button = getwidget<ui::Button>(area, {kClaim});
    if (area == nullptr || button == nullptr) {
        return;
    }
    // A threshold of 30 with 24 partners leaves 6 to go; with 35 the difference is negative and is
    // held at 0, which makes the tier claimable.
    const int remaining = std::max(0, tier->threshold - static_cast<int>(herocollectionOwned().size()));
    const bool claimable = remaining == 0;
    // Claimable decides which texts show, takesTouches whether the button works. During a pending
    // claim the tier still reads as claimable, but the button is grey and dead.
    const bool takesTouches = claimable && !claimPending_;
    // update() runs repeatedly, so the old pulse is stopped by its tag first; otherwise pulses
    // would pile up. Stopping can catch the button at any size down to 0.8, hence the reset to 1.
    button->stopActionByTag(kPulseTag);
    button->setScale(1);
    button->setTouchEnabled(takesTouches);
    button->setColor(takesTouches ? kWhite : kGrey);
    setWidgetColor(button, "img_wenzi", takesTouches ? kWhite : kGrey);
    if (takesTouches) {
        auto pulse = engine::repeatForever(
            engine::sequence(engine::scaleTo(kPulseSeconds, kPulseScale), engine::scaleTo(kPulseSeconds, 1)));
        pulse->setTag(kPulseTag);
        button->runAction(std::move(pulse));
    }
    setWidgetVisible(area, "img_wenzi_lingqu", claimable);
    for (const char* progress : {"lba_num", "img_wenzi_jindu", "img_wenzi_jindu02"}) {
        setWidgetVisible(area, progress, !claimable);
    }
    setNumberValue(area, "lba_num", remaining);
    for (std::size_t k = 1; k <= 4; ++k) {
        engine::Node* holder = getwidget(area, {kReward + std::to_string(k)});
        if (holder == nullptr) {
            continue;
        }
        // Emptied before the prize check, so a tier with fewer prizes does not keep icons of the
        // one drawn before.
        holder->removeAllChildren();
        if (k > tier->prize.size()) {
            continue;
        }
        const LootTriple& loot = tier->prize[k - 1];
        auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id, loot.count);
        icon->setScale(kRewardIconScale);
        icon->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        holder->addChild(icon);
    }
}

void clsCollection::updateReward() {
    update();
    // Looks up the index stored by claim(), not the player's current one, which may already point
    // at the next tier.
    if (const std::optional<RewardTier> claimed = ch_getNextCollectionReward(collectionReward_)) {
        awardShowForTable(claimed->prize, kPopUpSpacing);
    }
}

void clsCollection::claim() {
    if (claimPending_) {
        return;
    }
    // The answer comes without the tier; its pop-ups are those of the tier on offer now.
    const int tier = g_User.collectionReward.value_or(0);
    // The callback holds a handle instead of this: if the album is closed before the answer comes,
    // the lock yields nothing and the call has no effect.
    const engine::NodeHandle page = handle();
    const auto answered = [page] {
        if (auto album = std::dynamic_pointer_cast<clsCollection>(page.lock())) {
            album->claimAnswered();
        }
    };
    auto await =
        std::make_shared<clsCoroutine>([answered](clsCoroutine&, const google::protobuf::Message* value) {
            // A resume without a message is not an answer yet, so the coroutine goes on waiting.
            if (value == nullptr) {
                return CoStep::wait();
            }
            answered();
            return CoStep::end();
        });
    // The same callback serves the answer and the time-out. If registration fails, nothing is sent
    // and the button stays usable, since no callback would come to unlock it.
    if (!g_eventResponse.add(kClaimAnswer, await, kAwaitSeconds, answered, false)) {
        return;
    }
    // Stored only once the wait is registered; update() must follow the flag, as it reads
    // claimPending_ to grey the button.
    collectionReward_ = tier;
    claimPending_ = true;
    update();
    sendMsg(kClaimRequest, collectionRewardRequest{});
}

void clsCollection::claimAnswered() {
    // Cleared before the redraw, or update() would draw the button locked again.
    claimPending_ = false;
    update();
}

void clsCollection::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
