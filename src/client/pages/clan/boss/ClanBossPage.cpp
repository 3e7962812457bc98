/*
 * Draws the clan boss hall from g_User and turns its taps into requests to the server. The
 * constructor binds the buttons once, while initView redraws the panels and keeps in drawnBossIds_
 * which boss each one shows, so a tap acts on the boss drawn last. The boss rewards and the
 * all-killed reward share one preview panel with one claim button, and claim_ holds what that
 * button sends. A one-second schedule, started in onEnter and ended in onCleanup, refreshes the
 * reset clock only; the rest changes when initView, showSettingView or updateRank is called.
 */
#include "client/pages/clan/boss/ClanBossPage.h"

#include "CH/ch_faction/FactionBoss.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/clan/boss/ClanBossRequests.h"
#include "client/pages/clan/boss/ClanBossView.h"
#include "client/pages/clan/common/ClanAction.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <faction.pb.h>

namespace {

constexpr const char* kRoot = "pnl_fumo";
constexpr int kTipExtraAttack = 600033;
constexpr const char* kLevelOpens = "仙派%d级开启";
constexpr double kMenuOpacity = 100;
// A factor on the board's own scale, not an absolute scale.
constexpr double kMenuPopScale = 0.8;
constexpr double kHelpFadeSeconds = 0.5;
constexpr double kKilledGlowScale = 0.8;
constexpr int kGlowZOrder = -1;
constexpr int kBottomBarZOrder = 1;
// The reward preview: four icons to a row, each appearing after the one before.
constexpr int kAwardColumns = 4;
// The side of a square cell: it serves as the column width and as the row height.
constexpr double kAwardCell = 110;
constexpr double kAwardStep = 0.1;

// Ties a button of the difficulty menu to the level its tap requests.
struct Difficulty {
    const char* button;
    int level;
};
const Difficulty kDifficulties[] = {
    {"btn_jiandan", 1}, {"btn_putong", 2}, {"btn_kunnan", 3}, {"btn_emeng", 4}};

std::string panelName(int panel) {
    return "pnl_boss" + std::to_string(panel);
}

// The pointer reaches into g_User.bossInfo and holds only until that record changes, so use it at
// once, as drawBoss does. Null means either no record or no entry for this boss.
const FactionBossHpMsg* hpEntryOf(int bossId) {
    if (!g_User.bossInfo) {
        return nullptr;
    }
    for (const FactionBossHpMsg& entry : *g_User.bossInfo) {
        if (entry.bossid() == bossId) {
            return &entry;
        }
    }
    return nullptr;
}

// The first entry for the boss decides. A missing record or entry counts as not claimed, so a
// killed boss still gets its glow.
bool claimedBossAward(int bossId) {
    if (!g_User.bossAwardRecord) {
        return false;
    }
    for (const FactionBossAwardMsg& entry : *g_User.bossAwardRecord) {
        if (entry.bossid() == bossId) {
            return std::ranges::find(entry.playerid(), g_User.playerid) != entry.playerid().end();
        }
    }
    return false;
}

bool claimedAllAward() {
    return g_User.bossAllAwardRecord &&
           std::ranges::find(*g_User.bossAllAwardRecord, g_User.playerid) != g_User.bossAllAwardRecord->end();
}

// Without clan data the level is 0, for which clanBossLevelName gives an empty name.
int standingLevel() {
    return g_User.factionData ? g_User.factionData->curBossLevel : 0;
}

// The boss rows of the standing difficulty, in panel order.
std::vector<const FactionBossRow*> standingBosses() {
    // A level the table doesn't hold yields an empty list, and initView then hides the boss
    // panels.
    const auto found = g_factionBoss.find(standingLevel());
    return found == g_factionBoss.end() ? std::vector<const FactionBossRow*>{} : found->second;
}

// The name links the two helpers below: addGlow sets it and removeGlow searches for it.
constexpr const char* kGlowName = "clanBossGlow";

// Only the glow goes: the button's own art is among its children too.
void removeGlow(engine::Node& button) {
    while (engine::Node* glow = button.childByName(kGlowName)) {
        glow->removeFromParent();
    }
}

// Centres the effect on the button and puts it at a negative z-order, beneath the button's other
// children. When no armature can be made the button stays as it is.
void addGlow(engine::Node& button, double scale) {
    if (engine::ArmaturePtr glow = addArmature(clsClanBossPage::kGlow)) {
        glow->setName(kGlowName);
        glow->playByIndex(0);
        glow->setScale(scale);
        glow->setPosition(button.contentSize().width / 2, button.contentSize().height / 2);
        button.addChild(glow, kGlowZOrder);
    }
}

} // namespace

clsClanBossPage::clsClanBossPage() : clsBasePage(kLayout) {
    setTag(kTagClanBossPage);
    engine::Node* root = getwidget(ui_.get(), kRoot);
    bindSettings();
    for (int panel = 1; panel <= kBossPanels; ++panel) {
        bindBossPanel(panel);
    }
    // The all-killed reward of the difficulty standing when it is tapped.
    addButtonStyleAndEvent(root, "btn_jiangli", [this](ui::Widget&) {
        // A level without a reward opens the preview empty. The claim names no level, so the
        // request is the same for each difficulty.
        showAwardView(ch_getFactionBossAllAward(standingLevel()).value_or(LootList{}),
                      [] { sendClanBossAllAward(); });
    });
    paihang = std::make_unique<clsDamageBoard>(*this);
    addButtonStyleAndEvent(root, "btn_paihangbang", [this](ui::Widget&) {
        // The board opens at once with the rows it has; the new ones arrive later, when the answer
        // reaches updateRank.
        paihang->open();
        sendClanBossHarmRank();
    });
    addButtonStyleAndEvent(root, "btn_shuoming", [this](ui::Widget&) { showHelp(true); });
    if (auto* help = getwidget<ui::Widget>(ui_.get(), "pnl_shuoming")) {
        addTouchEndEvent(*help, [this](ui::Widget&) { showHelp(false); });
    }
    if (auto* preview = getwidget<ui::Widget>(root, "pnl_jiangli")) {
        addTouchEndEvent(*preview, [](ui::Widget& panel) { panel.setVisible(false); });
    }
    addButtonStyleAndEvent(root, {"pnl_jiangli", "img_bg", "btn_lingqu"}, [this](ui::Widget&) {
        // claim_ is empty until a preview has been opened, and calling an empty std::function
        // would throw.
        if (claim_) {
            claim_();
        }
    });
    resetBossTime();
    // The four entries cover six widgets: panels 1 and 3 share the first entry, panels 2 and 4 the
    // second, and the title and the bottom strip have one each.
    ShowContent = {ContentEntry(getwidget(root, panelName(1))), ContentEntry(getwidget(root, panelName(2))),
                   ContentEntry(getwidget(root, {"pnl_biaoti"})),
                   ContentEntry(getwidget(root, "img_ditiao"))};
    ShowContent[0].add(getwidget(root, panelName(3)));
    ShowContent[1].add(getwidget(root, panelName(4)));
    showSettingView();
    if (root != nullptr) {
        root->addChild(std::make_shared<clsClanAction>(*this), kBottomBarZOrder);
    }
}

void clsClanBossPage::bindSettings() {
    engine::Node* root = getwidget(ui_.get(), kRoot);
    addButtonStyleAndEvent(root, {"img_ditiao", "btn_shezhi"},
                           [this](ui::Widget&) { toggleDifficultyMenu(); });
    for (const Difficulty& difficulty : kDifficulties) {
        // The level is copied into the handler, which runs long after the loop variable is gone.
        addButtonStyleAndEvent(root, {"pnl_nandu", "img_nandu", difficulty.button},
                               [level = difficulty.level](ui::Widget&) { sendClanBossLevel(level); });
    }
    for (int level = 1; level <= 4; ++level) {
        char text[64];
        // A level without a limit in the table is shown with 0.
        std::snprintf(text, sizeof text, kLevelOpens, ch_getBossLevelLimit(level).value_or(0));
        setLabelText(root, {"pnl_nandu", "img_nandu", "img_dengji" + std::to_string(level), "lbt_wenzi"},
                     text, false);
    }
    if (auto* menu = getwidget<ui::Widget>(root, "pnl_nandu")) {
        addTouchEndEvent(*menu, [this](ui::Widget&) { closeDifficultyMenu(); });
    }
}

// Bound once; what the buttons send is the boss the panel drew last.
void clsClanBossPage::bindBossPanel(int panel) {
    engine::Node* boss = getwidget(ui_.get(), {kRoot, panelName(panel)});
    if (boss == nullptr) {
        return;
    }
    addButtonStyleAndEvent(boss, "btn_zhusha", [this, panel](ui::Widget&) { attack(panel); });
    addButtonStyleAndEvent(boss, "btn_jiangli", [this, panel](ui::Widget&) {
        // The id is read at the tap and copied into the claim, so a redraw that puts another boss
        // on this panel while the preview is open doesn't change what is claimed. An id without a
        // row, such as the 0 of an empty panel, opens nothing.
        const int bossId = drawnBossId(panel);
        const FactionBossRow* row = g_factionBossConfig.find(bossId);
        if (row != nullptr) {
            showAwardView(row->awards, [bossId] { sendClanBossAward(bossId); });
        }
    });
}

// Sends a free attack at once. When clanBossAttackPrice names a price, the tip shows it and the
// request waits in the tip's first callback, with the boss id fixed at the tap. A missing attack
// count is read as no attacks made.
void clsClanBossPage::attack(int panel) {
    const int bossId = drawnBossId(panel);
    if (bossId == 0) {
        return;
    }
    const int made = g_User.atkFactionBossCount.value_or(0);
    if (const std::optional<int> price = clanBossAttackPrice(made)) {
        showTips(
            {kTipExtraAttack, *price}, [bossId] { sendClanBossAttack(bossId); }, [] {});
        return;
    }
    sendClanBossAttack(bossId);
}

void clsClanBossPage::show() {
    // Drawn before the move starts, so the page comes in with the current bosses.
    initView();
    showWithType(PageShowType::Move);
}

void clsClanBossPage::initView() {
    engine::Node* root = getwidget(ui_.get(), kRoot);
    const int level = standingLevel();
    setLabelText(root, {"img_ditiao", "img_nandudi", "img_nandu", "lbt_wenzi"}, clanBossLevelName(level),
                 false);
    if (g_User.factionData) {
        setNumberValue(root, {"img_namedikuang", "img_lv", "lba_lv"}, g_User.factionData->level);
        setLabelText(root, {"img_namedikuang", "img_xianpaimingcheng", "lbt_wenzi"}, g_User.factionData->name,
                     false);
    }
    setNumberValue(root, {"img_tiaozhancishu", "lba_tiaozhancishu"},
                   clanBossAttacksLeft(g_User.atkFactionBossCount.value_or(0)));

    const std::vector<const FactionBossRow*> rows = standingBosses();
    // Starts true only when there is a boss at all, because drawBoss can clear the flag but not
    // set it; otherwise an empty set would count as all killed.
    bool allKilled = !rows.empty();
    for (int panel = 1; panel <= kBossPanels; ++panel) {
        const auto index = static_cast<std::size_t>(panel - 1);
        const FactionBossRow* row = index < rows.size() ? rows[index] : nullptr;
        // Written for empty panels too, so a panel that lost its boss reads 0 and attack ignores
        // its button. With two rows, panels 1 and 2 take indexes 0 and 1, while panels 3 and 4
        // store 0 and are hidden.
        drawnBossIds_[index] = row != nullptr ? row->id : 0;
        setWidgetVisible(root, panelName(panel), row != nullptr);
        if (row != nullptr) {
            drawBoss(panel, row->id, row->image, allKilled);
        }
    }
    if (auto* all = getwidget(root, "btn_jiangli")) {
        // The old glow goes first on each redraw, so glows don't pile up and a claimed reward
        // loses its own.
        removeGlow(*all);
        if (allKilled && !claimedAllAward()) {
            addGlow(*all, 1);
        }
    }
}

// Draws one boss and folds its state into allKilled, which initView passes through the panels in
// turn and reads after the last one.
void clsClanBossPage::drawBoss(int panel, int bossId, const std::string& image, bool& allKilled) {
    engine::Node* boss = getwidget(ui_.get(), {kRoot, panelName(panel)});
    if (boss == nullptr) {
        return;
    }
    setWidgetTexture(boss, "img_boss", image);
    const std::optional<double> share = clanBossShare(hpEntryOf(bossId));
    setLoadingBarPercent(boss, {"img_xueliang", "img_ditiao", "ldb_xuetiao"}, share.value_or(0));
    setNumberValue(boss, {"img_xueliang", "img_ditiao", "lba_xueliang"}, clanBossShareText(share));
    // An unknown share draws an empty bar as well, but it isn't a kill: the share must be known
    // and exactly 0. Such a boss keeps its attack button and gets no stamp.
    const bool killed = share && *share == 0;
    // A boss standing again (a new set) takes its attack button back.
    setWidgetVisible(boss, "btn_zhusha", !killed);
    setWidgetVisible(boss, "img_yizhusha", killed);
    if (auto* reward = getwidget(boss, "btn_jiangli")) {
        removeGlow(*reward);
        if (killed && !claimedBossAward(bossId)) {
            addGlow(*reward, kKilledGlowScale);
        }
    }
    // One boss that stands, or whose share is unknown, clears the flag for the whole set.
    allKilled = allKilled && killed;
}

// Fills the shared preview with the loot icons and opens it. The caller's claim replaces the one
// before it, so the claim button acts for the reward opened last.
void clsClanBossPage::showAwardView(const LootList& loots, std::function<void()> claim) {
    claim_ = std::move(claim);
    engine::Node* preview = getwidget(ui_.get(), {kRoot, "pnl_jiangli"});
    auto* list = getwidget<ui::ScrollView>(preview, {"img_bg", "slv_item"});
    if (preview == nullptr || list == nullptr) {
        return;
    }
    // awardIcons_ remembers exactly the icons added here, so the previous preview's can be taken
    // out without touching other children of the list.
    for (const auto& icon : awardIcons_) {
        icon->removeFromParent();
    }
    awardIcons_.clear();
    const engine::Size size = list->contentSize();
    // Rounds up to whole rows: 5 loots give (5 + 3) / 4 = 2 rows, 220 high. The container is at
    // least as high as the list, so a short reward still starts at the top edge.
    const int rows = (static_cast<int>(loots.size()) + kAwardColumns - 1) / kAwardColumns;
    const double height = std::max(size.height, rows * kAwardCell);
    list->setInnerContainerSize({size.width, height});
    // Half of the width left beside the four cells, which centres the grid: a list 460 wide leaves
    // (460 - 440) / 2 = 10 on each side.
    const double gap = (size.width - kAwardColumns * kAwardCell) / 2;
    for (std::size_t k = 0; k < loots.size(); ++k) {
        const LootTriple& loot = loots[k];
        auto icon =
            getItemIcon(awardIconKind(loot.type), loot.type, loot.id, static_cast<double>(loot.count));
        const auto column = static_cast<int>(k) % kAwardColumns;
        const auto row = static_cast<int>(k) / kAwardColumns;
        // Positions are cell centres and y grows upwards, so rows are counted down from the
        // height. With a height of 220 the sixth icon (k = 5) is in column 1, row 1, at x = gap +
        // 165 and y = 220 - 165 = 55.
        icon->setPosition(gap + (column + 0.5) * kAwardCell, height - (row + 0.5) * kAwardCell);
        icon->setVisible(false);
        // The delay grows with the index: the first icon shows without a wait, the sixth after 0.5
        // seconds.
        icon->runAction(
            engine::sequence(engine::delayTime(static_cast<double>(k) * kAwardStep), engine::show()));
        list->innerContainer().addChild(icon);
        awardIcons_.push_back(std::move(icon));
    }
    preview->setVisible(true);
    if (engine::Node* board = getwidget(preview, "img_bg")) {
        playPopupOpening(*board, 1);
    }
}

// Ranks the entries and hands them to the damage board. An empty list returns early and leaves the
// board's earlier rows in place.
void clsClanBossPage::updateRank(const std::vector<FactionHarmEntryMsg>& entries) {
    if (entries.empty()) {
        return;
    }
    // Highest damage first; equal damage keeps the server's order.
    std::vector<FactionHarmEntryMsg> sorted = entries;
    std::ranges::stable_sort(sorted, std::ranges::greater{}, &FactionHarmEntryMsg::harm);
    std::vector<DamageBoardEntry> rows;
    std::optional<int> ownPlace;
    for (const FactionHarmEntryMsg& entry : sorted) {
        // Places count from 1 and aren't shared on a tie: damages of 50, 90 and 50 become 90 in
        // place 1, the first 50 in place 2 and the second in place 3.
        const int place = static_cast<int>(rows.size()) + 1;
        rows.push_back({place, entry.playername(), entry.harm(), entry.playerid()});
        if (entry.playerid() == g_User.playerid && !ownPlace) {
            ownPlace = place;
        }
    }
    paihang->setRows(rows, g_User.playerid);
    // Without an entry for the player this passes an empty place.
    paihang->setOwnPlace(ownPlace);
}

// Works out the time left anew from the set-up time on each call instead of counting down, so a
// late or missed tick leaves no error behind.
void clsClanBossPage::resetBossTime() {
    const std::int64_t created = g_User.factionData ? g_User.factionData->createBossTime : 0;
    const std::int64_t left = clanBossResetLeft(created, static_cast<std::int64_t>(getClientTime()));
    setNumberValue(ui_.get(), {kRoot, "lba_chongzhihou"}, clanBossClockText(left));
}

// Shows the menu button to the founder alone. The menu's label names bossLevel, the chosen
// difficulty, which is kept apart from curBossLevel, the standing one that initView draws. No clan
// data or a bossLevel of 0 is shown as difficulty 1.
void clsClanBossPage::showSettingView() {
    engine::Node* root = getwidget(ui_.get(), kRoot);
    const bool founder = g_User.factionData && g_User.factionData->createrID == g_User.playerid;
    setWidgetVisible(root, {"img_ditiao", "btn_shezhi"}, founder);
    const int chosen =
        g_User.factionData && g_User.factionData->bossLevel != 0 ? g_User.factionData->bossLevel : 1;
    setLabelText(root, {"pnl_nandu", "img_nandu", "lbt_nandu", "lbt_nandu"}, clanBossLevelName(chosen),
                 false);
}

void clsClanBossPage::toggleDifficultyMenu() {
    auto* menu = getwidget<ui::Panel>(ui_.get(), {kRoot, "pnl_nandu"});
    engine::Node* board = getwidget(menu, "img_nandu");
    if (menu == nullptr || board == nullptr) {
        return;
    }
    menu->setVisible(!menu->isVisible());
    playPopupOpening(*board, 1);
}

// Clears the backdrop at once and shrinks the board to 0.8 of its scale before hiding the menu.
void clsClanBossPage::closeDifficultyMenu() {
    auto* menu = getwidget<ui::Panel>(ui_.get(), {kRoot, "pnl_nandu"});
    engine::Node* board = getwidget(menu, "img_nandu");
    if (menu == nullptr || board == nullptr) {
        return;
    }
    menu->setBackgroundOpacity(0);
    const double scale = board->scaleX();
    board->stopAllActions();
    board->runAction(engine::sequence(engine::scaleTo(kPopupGrowSeconds, kMenuPopScale * scale),
                                      engine::callFunc([menu, board, scale] {
                                          // Opacity and scale are put back as the menu is hidden,
                                          // since the same widgets are used for the next opening,
                                          // which would otherwise begin clear and shrunken.
                                          menu->setBackgroundOpacity(kMenuOpacity);
                                          board->setScale(scale);
                                          menu->setVisible(false);
                                      })));
}

void clsClanBossPage::showHelp(bool visible) {
    engine::Node* help = getwidget(ui_.get(), "pnl_shuoming");
    if (help == nullptr) {
        return;
    }
    // Drops a fade that is still running. Without this, the hide at the end of a closing fade
    // could take away a help panel that was just opened again.
    help->stopAllActions();
    if (visible) {
        help->setVisible(true);
        // The fade-in raises the opacity from 0, so it has to be set before the action runs.
        help->setOpacity(0);
        help->runAction(engine::fadeIn(kHelpFadeSeconds));
    } else {
        help->runAction(engine::sequence(engine::fadeOut(kHelpFadeSeconds), engine::hide()));
    }
}

// The clock starts once the page is in the tree (an entry is bound to a page that is held),
// and keeps ticking while the page is hidden.
void clsClanBossPage::onEnter() {
    clsBasePage::onEnter();
    // A page can enter the tree more than once; the check on the empty handle keeps it to one
    // clock.
    if (scheduleID == engine::EntryHandle{}) {
        scheduleID = schedule([this](double) { resetBossTime(); }, 1);
    }
}

void clsClanBossPage::onCleanup() {
    // The exchange leaves an empty handle behind, so a later onEnter would start the clock again.
    unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
