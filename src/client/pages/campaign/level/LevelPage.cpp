/*
 * Builds a chapter's map once in the constructor, then redraws it through update() from g_User's
 * records. lastCheckpointID_ holds the furthest checkpoint already reached on the map; when a
 * redraw finds a later one open, the avatar walks there and the arrival step selects it. Battles
 * and sweeps pass the attempt check and then the stamina check, each of which may hand the rest of
 * the action to a purchase prompt. A sweep answer is stored whole and replayed run by run, with
 * each completed animation showing the next result.
 */
#include "client/pages/campaign/level/LevelPage.h"

#include "CH/ch_common/LineupSlots.h"
#include "CH/ch_common/NumberText.h"
#include "CH/ch_price/PurchaseLimits.h"
#include "client/SendMsg.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/campaign/chapter/ChapterFlags.h"
#include "client/pages/campaign/level/ChapterHooks.h"
#include "client/pages/campaign/level/SweepRuns.h"
#include "client/pages/hero/HeroPage.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/user/ReduceGates.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/base/Convert.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <battle.pb.h>

// The first entry sets it even when the prompt's conditions fail, so a later entry in the same run
// does not ask.
bool g_bAskLinup = false;

namespace {

using engine::Vec2;

const WidgetPath kMap{"slv_map"};
const WidgetPath kInfo{"pnl_xinxi"};
const WidgetPath kPanel{"pnl_xinxi", "pnl_yidong"};
const WidgetPath kOverlay{"pnl_saodangzhedang"};
// The dialog is a child of the overlay, so it can be seen only while the overlay is visible too.
const WidgetPath kSweepDialog{"pnl_saodangzhedang", "img_saodangjiemian"};

WidgetPath intro(const char* name) {
    return {"pnl_xinxi", "pnl_yidong", "pnl_jieshao", name};
}
WidgetPath details(std::initializer_list<std::string> names) {
    std::vector<std::string> path{"pnl_xinxi", "pnl_yidong", "pnl_xiangqing"};
    path.insert(path.end(), names.begin(), names.end());
    return WidgetPath(std::move(path));
}
std::string slotName(int slot) {
    return "btn_guanqia" + std::to_string(slot);
}

constexpr const char* kAvatar = "ani_changjingeffect_xiaoren";
constexpr const char* kSweepAnimation = "ani_changjingeffect_saodang";
constexpr const char* kDotUnlit = "res/UI/dian1.png";
constexpr const char* kDotLit = "res/UI/dian.png";
constexpr const char* kMaleLead = "res/Cards/zhujuenan1.png";
constexpr const char* kFemaleLead = "res/Cards/zhujuenv1.png";
constexpr const char* kPurchaseAnswer = "buyCheckpointCountResponse";
constexpr int kAvatarZOrder = 100;
constexpr int kSweepZOrder = 10;
constexpr int kDotUnlitZOrder = 1;
// Lit dots lie on top of unlit ones at the same places. Lighting a path therefore only shows the
// upper sprite, and the lower one is never hidden.
constexpr int kDotLitZOrder = 2;
constexpr int kFemaleRole = 2;
constexpr int kTipChapterCleared = 100006;
constexpr double kInnerHeightMargin = 330;
constexpr double kCollapsedRaise = 140;
constexpr int kManyAttempts = 10;
constexpr double kPanelSeconds = 0.1;
constexpr double kDotSeconds = 0.25;
constexpr double kClearedTipDelay = 0.2;
constexpr double kGlowTurnSeconds = 2;
constexpr double kAwardGapSeconds = 0.5;
constexpr double kLastRunPause = 0.2;
constexpr double kDropIconScale = 0.9;
constexpr int kMostDrops = 4;
constexpr engine::Color3 kOpenColour{255, 255, 255};
constexpr engine::Color3 kClosedColour{80, 80, 80};

// Before the records arrive this returns an empty set, so callers need no null check. The set is
// static because a reference to it leaves the function.
const CheckpointRecords& records() {
    static const CheckpointRecords kNone;
    return g_User.checkpointRecords ? *g_User.checkpointRecords : kNone;
}

// nullptr means the player has no record of the checkpoint. The pointer leads into g_User's map,
// so look it up again after the records change instead of keeping it.
const CheckpointRecord* recordOf(const CheckpointRow& row) {
    const auto found = records().find(row.id);
    return found == records().end() ? nullptr : &found->second;
}

bool isOpen(const CheckpointRow& row) {
    return checkLevelOpenned(row, records());
}

int attemptsLeft(const CheckpointRow& row) {
    const CheckpointRecord* record = recordOf(row);
    // Purchases raise the day's limit: with a limit of 5, 1 purchase and 4 attempts used, 1 + 5 -
    // 4 = 2 are left.
    return record == nullptr ? row.limitCount : record->buycounts + row.limitCount - record->counts;
}

// An attempt purchase is sent without an await: this entry (no indicator, no alert) stands for
// it until its answer, an error or the time limit, so a second tap cannot buy twice.
bool purchasePending() {
    return g_eventResponse.isPending(kPurchaseAnswer);
}

void sendPurchase(int checkpointId) {
    buyCheckpointCountRequest request;
    request.set_id(checkpointId);
    // The entry is added before the request is sent, so purchasePending() is already true when the
    // send begins.
    g_eventResponse.add(kPurchaseAnswer, nullptr, kAwaitSeconds, {}, false);
    sendMsg("buyCheckpointCountRequest", request);
}

LeadUpLevel leadUpLevelOf(const LeadUpLevelMsg& message) {
    // The values fill LeadUpLevel by position, so their order must follow its fields.
    return {message.leadid(),     message.oldlevel(),  message.newlevel(), message.oldstamina(),
            message.newstamina(), message.oldvigour(), message.newvigour()};
}

} // namespace

bool checkReduceCount(int n, const CheckpointRow& checkpoint, std::function<void()> proceed) {
    const CheckpointRecord* record = recordOf(checkpoint);
    // With a limit of 5 and 1 purchase, a fifth used attempt still lets one more run through (5 +
    // 1 <= 6); after a sixth, 7 > 6 leads on to the purchase.
    if (record == nullptr || record->counts + n <= checkpoint.limitCount + record->buycounts) {
        return true;
    }
    if (purchasePending()) {
        return false;
    }
    // Here the purchases the VIP level permits replace those already made. If it permits 2, the 7
    // runs of that example fit 5 + 2 and the offer is made; an eighth gets only the notice.
    if (record->counts + n > checkpoint.limitCount + ch_getBuyCheckpointCount(g_User.vip.value_or(0))) {
        showTips(21013);
        return false;
    }
    const int price = ch_getBuyCheckpointCost(record->buycounts);
    showTips(
        {21012, record->buycounts + 1, price},
        [id = checkpoint.id, price, n, proceed = std::move(proceed)] {
            // Gems and the pending purchase are tested when the player confirms, since both may
            // have changed while the prompt was open.
            if (g_User.gem.value_or(0) < price) {
                showTips(kTipGemShortage);
                return;
            }
            if (purchasePending()) {
                return;
            }
            sendPurchase(id);
            if (n == 1 && proceed) {
                proceed();
            }
        },
        [] {});
    return false;
}

// The order matters. The panel's layout position is read before anything moves it, positions_ is
// filled before buildSlots() uses it, and buildSlots() settles the current checkpoint before the
// avatar is placed and the panel collapsed.
clsLevelPage::clsLevelPage(int mapid) : clsBasePage(kLayout), mapid_(mapid) {
    setTag(kTagLevelPage);
    if (const auto found = g_checkpoints.find(mapid_); found != g_checkpoints.end()) {
        rows_ = found->second;
        // A slot number is a row's rank by id, so sorting this copy gives the buttons their
        // checkpoints. The shared table keeps its own order.
        std::ranges::sort(rows_, {}, &CheckpointRow::id);
    }
    checkpoint_ = rowOf(1);

    if (engine::Node* panel = getwidget(ui_.get(), kPanel)) {
        panelLayoutPosition_ = panel->position();
    }
    auto* map = getwidget<ui::ScrollView>(ui_.get(), kMap);
    armature_ = addArmature(kAvatar);
    armature_->playByIndex(0);
    if (map != nullptr) {
        map->innerContainer().addChild(armature_, kAvatarZOrder);
        const engine::Node* info = getwidget(ui_.get(), kInfo);
        const double infoHeight = info != nullptr ? info->contentSize().height : 0;
        // The map gets the window's height less the info panel's, so a window of 960 with a panel
        // of 200 leaves 760.
        map->setContentSize({g_windowsSize.width, g_windowsSize.height - infoHeight});
    }
    positions_ = getLevelPositions(mapid_);
    offsetPosition_ = positions_.front();
    buildSlots();

    wireButtons();
    setWidgetVisible(ui_.get(), {"btn_next"}, false);
    setWidgetVisible(ui_.get(), kOverlay, false);
    hideSweepPage();
    if (engine::Node* glow = getwidget(ui_.get(), {"faguang"})) {
        glow->runAction(engine::repeatForever(engine::rotateBy(kGlowTurnSeconds, 360)));
    }
    setWidgetTexture(ui_.get(), {"img_nameBG", "img_name"}, getLevelName(mapid_));
    placeAvatar(offsetPosition_);
    collapse();
}

const CheckpointRow* clsLevelPage::rowOf(int slot) const {
    return slot >= 1 && slot <= static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(slot - 1)]
                                                               : nullptr;
}

// Meant to run once per page: the dots are appended to points_ and to the map, so a second call
// would double them.
void clsLevelPage::buildSlots() {
    auto* map = getwidget<ui::ScrollView>(ui_.get(), kMap);
    if (map == nullptr) {
        return;
    }
    double highest = 0;
    for (int slot = 1; slot <= VAR_LEVEL_NUM; ++slot) {
        const Vec2 position = positions_[static_cast<std::size_t>(slot - 1)];
        highest = std::max(highest, position.y);
        auto* button = getwidget<ui::Button>(map, {slotName(slot)});
        if (button == nullptr) {
            continue;
        }
        button->setPosition(position);
        // Selecting comes before update() so that the info panel is redrawn for the tapped
        // checkpoint. An empty slot leaves the selection unchanged.
        addButtonEvent(*button, [this, slot](ui::Widget&) {
            selectSlot(slot);
            update();
            offsetPosition_ = positions_[static_cast<std::size_t>(slot - 1)];
            placeAvatar(offsetPosition_);
            collapse();
        });
        const CheckpointRow* row = rowOf(slot);
        if (row == nullptr) {
            continue;
        }
        // Slots are visited in ascending order, so the last open one remains as the current
        // checkpoint. Recording its id here keeps the first redraw from walking the avatar over
        // paths that were open already.
        if (isOpen(*row)) {
            offsetPosition_ = position;
            lastCheckpointID_ = row->id;
            checkpoint_ = row;
        }
        button->loadTextures(ui::TextureRef::file(row->frame), {}, {});
        setWidgetTexture(button, {"img_icon"}, row->icon);
        if (slot < VAR_LEVEL_NUM && rowOf(slot + 1) != nullptr) {
            // Index slot, counted from 0, is the place of slot + 1. The test against VAR_LEVEL_NUM
            // keeps it inside the array.
            for (const Vec2 dot : getPathDotPositions(position, positions_[static_cast<std::size_t>(slot)])) {
                auto unlit = engine::Sprite::create(kDotUnlit);
                unlit->setPosition(dot);
                map->innerContainer().addChild(unlit, kDotUnlitZOrder);
                auto lit = engine::Sprite::create(kDotLit);
                lit->setPosition(dot);
                lit->setVisible(false);
                map->innerContainer().addChild(lit, kDotLitZOrder);
                points_[static_cast<std::size_t>(slot - 1)].push_back(lit);
            }
        }
    }
    // The highest place counts even when its slot is empty. kPatternA reaches 2080, so its picture
    // is 2080 + 330 = 2410 high.
    map->setInnerContainerSize({map->innerContainerSize().width, highest + kInnerHeightMargin});
}

void clsLevelPage::wireButtons() {
    // Both buttons do the same thing; refreshInfo() shows one or the other according to the
    // checkpoint's attempt limit.
    addButtonStyleAndEvent(ui_.get(), intro("btn_xiangqing"), [this](ui::Widget&) { toggleInfo(); });
    addButtonStyleAndEvent(ui_.get(), intro("btn_xiangqing1"), [this](ui::Widget&) { toggleInfo(); });
    if (auto* panel = getwidget<ui::Widget>(ui_.get(), kPanel)) {
        addTouchEndEvent(*panel, [this](ui::Widget&) { toggleInfo(); });
    }
    addButtonStyleAndEvent(ui_.get(), intro("btn_chuangguan"), [this](ui::Widget&) { challenge(); });
    addButtonStyleAndEvent(ui_.get(), intro("btn_saodang"), [this](ui::Widget&) {
        if (checkFunctionOpenned(Enum_Function::Sweep)) {
            setWidgetVisible(ui_.get(), kOverlay, true);
            showSweepPage();
        }
    });
    if (auto* overlay = getwidget<ui::Widget>(ui_.get(), kOverlay)) {
        addTouchEndEvent(*overlay, [this](ui::Widget&) {
            // Taps beside the dialog are ignored while isSweeping_ is set, so the overlay stays up
            // under the animation.
            if (!isSweeping_) {
                hideSweepPage();
                setWidgetVisible(ui_.get(), kOverlay, false);
            }
        });
    }
    addButtonStyleAndEvent(ui_.get(), {"pnl_saodangzhedang", "img_saodangjiemian", "btn_saodangyici"},
                           [this](ui::Widget&) { sweepOnce(); });
    addButtonStyleAndEvent(ui_.get(), {"pnl_saodangzhedang", "img_saodangjiemian", "btn_quanlisaodang"},
                           [this](ui::Widget&) { sweepAll(); });
    addButtonStyleAndEvent(ui_.get(), {"btn_back"}, [this](ui::Widget&) { back(); });
    addButtonStyleAndEvent(ui_.get(), {"btn_next"}, [this](ui::Widget&) { openNextChapter(); });
    addButtonStyleAndEvent(ui_.get(), {"btn_jiangli"},
                           [this](ui::Widget&) { chapterRewardOpener()(mapid_); });
}

void clsLevelPage::show() {
    if (addToRunningScene()) {
        showWithType(PageShowType::FadeIn);
        // The entry lays the layout out anew: the info panel goes back to its resting place.
        collapse();
    }
}

void clsLevelPage::placeAvatar(Vec2 position) {
    // A walk still moving the avatar would carry it away from the new position, so its actions
    // stop first.
    armature_->stopAllActions();
    armature_->setPosition(position);
}

void clsLevelPage::selectSlot(int slot) {
    if (const CheckpointRow* row = rowOf(slot)) {
        checkpoint_ = row;
    }
}

void clsLevelPage::update() {
    refreshSlots();
    refreshInfo();
    refreshHeader();
}

// Draws each slot from the records and starts at most one walk per pass. Any other path between
// open checkpoints is lit at once.
void clsLevelPage::refreshSlots() {
    auto* map = getwidget<ui::ScrollView>(ui_.get(), kMap);
    bool walkStarted = false;
    for (int slot = 1; slot <= VAR_LEVEL_NUM; ++slot) {
        auto* button = map != nullptr ? getwidget<ui::Button>(map, {slotName(slot)}) : nullptr;
        if (button == nullptr) {
            continue;
        }
        const CheckpointRow* row = rowOf(slot);
        button->setVisible(row != nullptr);
        if (row == nullptr) {
            continue;
        }
        if (isOpen(*row)) {
            button->setEnabled(true);
            button->setColor(kOpenColour);
            const CheckpointRow* next = rowOf(slot + 1);
            if (next != nullptr && isOpen(*next)) {
                // If the furthest id reached is 1003 and 1004 is now open, the avatar walks there.
                // During a walk isChangingLevel_ blocks another, and that path is simply lit.
                if (next->id > lastCheckpointID_ && !isChangingLevel_ && !walkStarted) {
                    walkStarted = true;
                    walkToSlot(slot);
                } else {
                    for (const engine::SpritePtr& dot : points_[static_cast<std::size_t>(slot - 1)]) {
                        dot->setVisible(true);
                    }
                }
            } else if (next == nullptr && recordOf(*row) != nullptr) {
                chapterCleared(*row);
            }
        } else {
            button->setEnabled(false);
            button->setColor(kClosedColour);
        }
        const CheckpointRecord* record = recordOf(*row);
        const int stars = record != nullptr ? record->stars : 0;
        for (int k = 1; k <= 3; ++k) {
            setWidgetVisible(button, {"img_xing" + std::to_string(k)}, k <= stars);
        }
    }
}

void clsLevelPage::refreshInfo() {
    if (checkpoint_ == nullptr) {
        return;
    }
    const CheckpointRow& row = *checkpoint_;
    const CheckpointRecord* record = recordOf(row);
    const int stars = record != nullptr ? record->stars : 0;
    setLabelText(ui_.get(), intro("lbf_name"), row.name);
    setLabelText(ui_.get(), intro("lbt_jieshao"), row.describe);
    setLabelText(ui_.get(), intro("lba_tilixiaohao"), numberText(row.stamina), false);
    setLabelText(ui_.get(), intro("lba_tuijiandengji"), std::to_string(row.recommendationLevel), false);
    const int used = record != nullptr ? record->counts : 0;
    const int allowed = record != nullptr ? row.limitCount + record->buycounts : 0;
    setLabelText(ui_.get(), intro("lba_tiaozhancishu"), std::to_string(used) + "/" + std::to_string(allowed),
                 false);
    const bool female = g_User.role.value_or(0) == kFemaleRole;
    setWidgetTexture(ui_.get(), intro("img_xingxiang"),
                     female && row.image == kMaleLead ? kFemaleLead : row.image);
    const std::string* conditions[] = {&row.one_describe, &row.two_describe, &row.three_describe};
    for (int k = 1; k <= 3; ++k) {
        const std::string index = std::to_string(k);
        setLabelText(ui_.get(), details({"img_starbg", "lbt_tiaojian" + index}), *conditions[k - 1]);
        setWidgetVisible(ui_.get(), details({"img_starbg", "img_wancheng" + index}), stars >= k);
    }
    // All the places are emptied first, because the newly selected checkpoint may have fewer drops
    // than the one before.
    for (int k = 1; k <= kMostDrops; ++k) {
        if (auto* slot =
                getwidget<ui::Panel>(ui_.get(), details({"img_itembg", "pnl_item" + std::to_string(k)}))) {
            slot->removeAllChildren();
        }
    }
    int filled = 0;
    for (const LootPreview& loot : row.loots_preview) {
        if (filled == kMostDrops) {
            break;
        }
        ++filled;
        auto* slot =
            getwidget<ui::Panel>(ui_.get(), details({"img_itembg", "pnl_item" + std::to_string(filled)}));
        if (slot == nullptr) {
            continue;
        }
        slot->setBackgroundOpacity(0);
        auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id);
        icon->setScale(kDropIconScale);
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        slot->addChild(icon);
    }
    // Sweeping is offered only for a checkpoint held at three stars.
    setWidgetVisible(ui_.get(), intro("btn_saodang"), stars == 3);
    setWidgetVisible(ui_.get(), intro("btn_xiangqing"), row.limitCount >= kManyAttempts);
    setWidgetVisible(ui_.get(), intro("btn_xiangqing1"), row.limitCount < kManyAttempts);
}

void clsLevelPage::refreshHeader() {
    const int stars = getMapStarsNumber(mapid_, records());
    // The total is three stars per row, so 15 checkpoints with 40 stars earned read "40/45".
    setLabelText(ui_.get(), {"lba_xingshu"}, std::to_string(stars) + "/" + std::to_string(3 * rows_.size()),
                 false);
    const int level = g_User.getLevel().value_or(0);
    setLabelText(ui_.get(), {"pnl_xinxishang", "lba_lev"}, std::to_string(level), false);
    setLabelText(ui_.get(), {"pnl_xinxishang", "lba_tili"},
                 std::to_string(g_User.stamina.value_or(0)) + "/" + std::to_string(VAR_MAX_STAMINA), false);
    // A level with no requirement, or one of 0, leaves the bar as it was and avoids a division by
    // zero. 250 of 1000 gives 25 percent, and a surplus stops at 100.
    if (const std::optional<double> need = playerLevelExp(level); need && *need > 0) {
        const double exp = static_cast<double>(g_User.getExp().value_or(0));
        setLoadingBarPercent(ui_.get(), {"pnl_xinxishang", "ldb_exp"},
                             std::clamp(exp * 100 / *need, 0.0, 100.0));
    }
    setWidgetVisible(ui_.get(), {"faguang"}, checkMapReward(mapid_));
}

void clsLevelPage::chapterCleared(const CheckpointRow& last) {
    if (checkNextMapExsit(mapid_)) {
        const auto next = g_checkpoints.find(mapid_ + 1);
        if (next != g_checkpoints.end() && !next->second.empty()) {
            // The other chapter's rows are not sorted here, so its first checkpoint is found by
            // the lowest id.
            const CheckpointRow* first = *std::ranges::min_element(next->second, {}, &CheckpointRow::id);
            if (isOpen(*first)) {
                setWidgetVisible(ui_.get(), {"btn_next"}, true);
            }
        }
    }
    // The notice waits until the avatar has reached the last checkpoint. It is marked as shown
    // before the delay starts, so a redraw within those 0.2 seconds does not schedule another.
    if (lastCheckpointID_ == last.id && !checkMapHaveShowedTip(mapid_)) {
        setMapHaveShowedTip(mapid_);
        scheduleOnce([] { showTips(kTipChapterCleared); }, kClearedTipDelay);
    }
}

// Takes the slot the avatar leaves; slot + 1 must hold a row, which refreshSlots() has checked.
// The selection changes only on arrival.
void clsLevelPage::walkToSlot(int slot) {
    isChangingLevel_ = true;
    const Vec2 from = positions_[static_cast<std::size_t>(slot - 1)];
    const Vec2 to = positions_[static_cast<std::size_t>(slot)];
    offsetPosition_ = from;
    placeAvatar(from);
    const std::vector<engine::SpritePtr>& dots = points_[static_cast<std::size_t>(slot - 1)];
    for (std::size_t k = 1; k <= dots.size(); ++k) {
        const engine::SpritePtr& dot = dots[k - 1];
        dot->stopAllActions();
        dot->setVisible(true);
        dot->setOpacity(0);
        // Dot k appears after 0.25 * k seconds, and the avatar takes 0.25 seconds per dot. With 6
        // dots both end at about 1.5 seconds, so the path lights up as the avatar passes.
        dot->runAction(engine::sequence(engine::delayTime(kDotSeconds * static_cast<double>(k)),
                                        engine::fadeIn(0.05), engine::scaleTo(0.1, 1.3),
                                        engine::scaleTo(0.1, 1)));
    }
    const double seconds = kDotSeconds * static_cast<double>(dots.size());
    armature_->runAction(engine::moveTo(seconds, to));
    // The arrival runs on the page, not on the avatar, so stopping the avatar's actions does not
    // cancel it and isChangingLevel_ is still cleared.
    runAction(engine::sequence(engine::delayTime(seconds), engine::callFunc([this, slot] {
                                   selectSlot(slot + 1);
                                   // lastCheckpointID_ moves on before update(), or the redraw
                                   // would still see the reached checkpoint as new. The flag drops
                                   // only after that redraw, so a further walk waits for a later
                                   // update().
                                   lastCheckpointID_ = checkpoint_->id;
                                   update();
                                   if (engine::Node* panel = getwidget(ui_.get(), kPanel)) {
                                       panel->runAction(
                                           engine::moveTo(kPanelSeconds, restingPosition(*checkpoint_)));
                                   }
                                   isChangingLevel_ = false;
                               })));
}

// A checkpoint with fewer than 10 attempts rests 140 units higher than the layout position.
// refreshInfo() switches the two detail buttons at the same limit, so the two tests must stay in
// step.
Vec2 clsLevelPage::restingPosition(const CheckpointRow& row) const {
    return row.limitCount < kManyAttempts ? panelLayoutPosition_ + Vec2{0, kCollapsedRaise}
                                          : panelLayoutPosition_;
}

void clsLevelPage::collapse() {
    if (engine::Node* panel = getwidget(ui_.get(), kPanel); panel != nullptr && checkpoint_ != nullptr) {
        panel->runAction(engine::moveTo(kPanelSeconds, restingPosition(*checkpoint_)));
    }
    expanded_ = false;
}

void clsLevelPage::expand() {
    if (engine::Node* panel = getwidget(ui_.get(), kPanel)) {
        // A collapse may still be running. Stopping it and starting from the layout position gives
        // the opening the same path each time.
        panel->stopAllActions();
        panel->setPosition(panelLayoutPosition_);
        panel->runAction(engine::moveTo(kPanelSeconds, {0, 0}));
    }
    expanded_ = true;
}

void clsLevelPage::toggleInfo() {
    if (expanded_) {
        collapse();
    } else {
        expand();
    }
}

// Attempts are checked before stamina. When a check answers false it may have opened a prompt that
// holds `start`, so nothing may be sent here after it.
void clsLevelPage::challenge() {
    if (checkpoint_ == nullptr || purchasePending()) {
        return;
    }
    const auto start = [this] {
        startBattle();
    };
    if (!checkReduceCount(1, *checkpoint_, start)) {
        return;
    }
    if (!checkReduceStamina(static_cast<int>(checkpoint_->stamina), start)) {
        return;
    }
    startBattle();
}

void clsLevelPage::startBattle() {
    // A start while a battle runs or the scene changes would be refused on arrival; sending it
    // would only spend an attempt on the server.
    if (checkpoint_ == nullptr || battleStartRefused() || g_eventResponse.isPending("battleResponse")) {
        return;
    }
    battleRequest request;
    request.set_checkpoint(checkpoint_->id);
    sendMsg("battleRequest", request, "battleResponse");
    if (expanded_) {
        if (engine::Node* panel = getwidget(ui_.get(), kPanel)) {
            // The panel is put at its fully open place first, so the collapse runs from there even
            // if the opening was cut short.
            panel->stopAllActions();
            panel->setPosition({0, 0});
        }
        collapse();
    }
}

void clsLevelPage::sweepOnce() {
    if (checkpoint_ == nullptr || purchasePending()) {
        return;
    }
    const auto send = [this] {
        sendSweep(1);
    };
    // The && keeps the stamina check from running, and from raising its own prompt, once the
    // attempt check has answered false.
    if (checkReduceCount(1, *checkpoint_, send) &&
        checkReduceStamina(static_cast<int>(checkpoint_->stamina), send)) {
        send();
    }
}

void clsLevelPage::sweepAll() {
    if (checkpoint_ == nullptr || purchasePending() || !checkFunctionOpenned(Enum_Function::AutoSweep)) {
        return;
    }
    const int cost = static_cast<int>(checkpoint_->stamina);
    const int stamina = g_User.stamina.value_or(0);
    // With 50 stamina, a cost of 6 and 5 attempts left, the smallest of 8, 10 and 5 gives 5 runs,
    // and 30 stamina is checked below.
    const int n = sweepAllRuns(stamina, cost, attemptsLeft(*checkpoint_));
    if (!checkReduceCount(n, *checkpoint_, [this, n] { sendSweep(n); })) {
        return;
    }
    // After a stamina purchase the runs are counted again with the stamina it adds.
    const auto recount = [this, cost, stamina] {
        if (checkpoint_ == nullptr) {
            return;
        }
        const int m = sweepRunsAfterStaminaPurchase(stamina, cost, attemptsLeft(*checkpoint_));
        if (m > 0) {
            sendSweep(m);
        }
    };
    if (checkReduceStamina(cost * n, recount)) {
        sendSweep(n);
    }
}

void clsLevelPage::sendSweep(int times) {
    if (checkpoint_ == nullptr) {
        return;
    }
    sweepRequest request;
    request.set_id(checkpoint_->id);
    request.set_times(times);
    sendMsg("sweepRequest", request, "sweepResponse");
}

// Grows and fades the dialog in from the half size and zero opacity that hideSweepPage() leaves,
// overshooting to 1.1 before it settles at 1.
void clsLevelPage::showSweepPage() {
    engine::Node* dialog = getwidget(ui_.get(), kSweepDialog);
    if (dialog == nullptr) {
        return;
    }
    dialog->stopAllActions();
    dialog->setVisible(true);
    dialog->runAction(
        engine::spawn(engine::fadeIn(0.1), engine::sequence(engine::easeIn(engine::scaleTo(0.2, 1.1), 2),
                                                            engine::scaleTo(0.1, 1))));
}

void clsLevelPage::hideSweepPage() {
    if (engine::Node* dialog = getwidget(ui_.get(), kSweepDialog)) {
        dialog->stopAllActions();
        dialog->setOpacity(0);
        dialog->setScale(0.5);
        dialog->setVisible(false);
    }
}

void clsLevelPage::onSweep(const sweepResponse& reply) {
    // The results are kept in the page because the animation callbacks use them long after this
    // handler has returned. An answer without results leaves the display alone.
    sweepResults_.assign(reply.battleresults().begin(), reply.battleresults().end());
    if (sweepResults_.empty()) {
        return;
    }
    // The animation is created for the first sweep and reused for later ones.
    if (!ani_sweep_) {
        ani_sweep_ = addArmature(kSweepAnimation);
        ani_sweep_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
        addChild(ani_sweep_, kSweepZOrder);
    }
    hideSweepPage();
    setWidgetVisible(ui_.get(), kOverlay, true);
    isSweeping_ = true;
    ani_sweep_->setVisible(true);
    sweepRun_ = 0;
    ani_sweep_->setMovementEventCallback(
        [this](engine::Armature&, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                // The post-increment passes the current run and leaves the counter on the one that
                // the next completion shows.
                playSweepRun(sweepRun_++);
            }
        });
    ani_sweep_->playByIndex(0, 0);
}

void clsLevelPage::playSweepRun(std::size_t index) {
    if (index >= sweepResults_.size()) {
        return;
    }
    update();
    const SweepBattleMsg& run = sweepResults_[index];
    int awards = 0;
    const auto showAward = [this, &awards](Enum_LootType type, int id, double count) {
        // Awards follow each other half a second apart: gold at 0, experience at 0.5 and the first
        // loot at 1. With two loots the count ends at 4, so the pause below is 2 seconds, or 2.2
        // for the last run.
        awardShow(type, id, count, kAwardGapSeconds * awards++, this);
    };
    showAward(Enum_LootType::Gold, 0, static_cast<double>(run.gold()));
    showAward(Enum_LootType::Exp, 0, static_cast<double>(run.exp()));
    for (const RewardMsg& loot : run.loots()) {
        showAward(static_cast<Enum_LootType>(loot.type()), loot.value(), static_cast<double>(loot.count()));
    }
    const double pause = kAwardGapSeconds * awards;
    if (index + 1 < sweepResults_.size()) {
        runAction(engine::sequence(engine::delayTime(pause), engine::callFunc([this, index] {
                                       // Restarting the animation is what brings up the next run,
                                       // since its completion calls playSweepRun() again.
                                       ani_sweep_->playByIndex(0, 0);
                                       finishSweepRun(index);
                                   })));
    } else {
        runAction(engine::sequence(engine::delayTime(pause + kLastRunPause),
                                   engine::callFunc([this, index] { finishSweepRun(index); })));
    }
}

void clsLevelPage::finishSweepRun(std::size_t index) {
    isSweeping_ = false;
    ani_sweep_->setVisible(false);
    showSweepPage();
    if (index < sweepResults_.size() && sweepResults_[index].has_levelup()) {
        clsLevelUpPage::create(leadUpLevelOf(sweepResults_[index].levelup()))->show();
    }
}

// update() goes first because a walk it starts puts offsetPosition_ back to the walk's beginning,
// and the scroll then follows that place.
void clsLevelPage::onEnter() {
    update();
    gotoNewLevelPosition();
    const int team = g_User.getTeamNum();
    const int level = g_User.getLevel().value_or(0);
    const std::size_t owned = g_User.herosArray ? g_User.herosArray->size() : 0;
    // The prompt needs both an open place and a hero to fill it: a team of 3 with 4 places open
    // and 5 heroes owned is asked, while one owning just 3 heroes is not.
    if (team < calcOpennedPosNum(level) && level < 25 && !g_bAskLinup &&
        static_cast<std::size_t>(team) < owned) {
        showTips(
            21024, [] { std::make_shared<clsHeroPage>(kHeroSubPageLineup)->show(); }, [] {});
    }
    g_bAskLinup = true;
    if (const std::optional<Enum_MapType> type = getMapType(mapid_)) {
        playBGM(*type == Enum_MapType::Normal ? "BGM_Main" : "BGM_Elite");
    }
    // While a tutorial event runs its own lines lead; the chapter's wait for an entry after it.
    if (checkMapFirstEnter(mapid_) && GetGuideManager().getExcusingEvent() == nullptr) {
        doDialogue();
    }
}

void clsLevelPage::gotoNewLevelPosition() {
    auto* map = getwidget<ui::ScrollView>(ui_.get(), kMap);
    if (map == nullptr) {
        return;
    }
    const double view = map->contentSize().height;
    const double inner = map->innerContainerSize().height;
    const double m = view - inner;
    // A picture no taller than the view has nothing to scroll, and the division by m below needs
    // it to be non-zero.
    if (m >= 0) {
        return;
    }
    // Aims to put the checkpoint a third of the way up the view, within the picture's ends. For a
    // view of 600, a picture of 2410 and a checkpoint at 1240, m is -1810 and y is 200 - 1240 =
    // -1040, which gives about 42.5 percent, where 0 is the top and 100 the bottom.
    const double y = std::clamp(view / 3 - offsetPosition_.y, m, 0.0);
    map->jumpToPercentVertical((1 - y / m) * 100);
}

void clsLevelPage::doDialogue() {
    const int mapid = mapid_;
    // The callback holds a copy of the chapter id instead of the page, so it can run after the
    // page has gone. The first entry is marked there, not when the lines start.
    showDialogueLines(getMapDialogues(mapid), {}, [mapid] { setMapFirstEnter(mapid); });
}

void clsLevelPage::openNextChapter() {
    auto next = std::make_shared<clsLevelPage>(mapid_ + 1);
    // This page leaves first, so the tag is free by the time the next one is shown.
    hideAndDestroy();
    next->show();
}

// The page gives up its tag as its exit starts, so the record push and the sweep answer reach
// the next chapter's page that replaces it, never this one on its way out.
void clsLevelPage::hideAndDestroy() {
    setTag(engine::Node::kNoTag);
    clsBasePage::hideAndDestroy();
}

void clsLevelPage::back() {
    // The cast gives nullptr when no map page is present or it does not take part, and the chapter
    // page then just closes.
    if (auto* map = dynamic_cast<ChapterHostView*>(GetPageManager().getPage(kTagMapPage))) {
        map->showUI();
    }
    destroy();
}
