/*
 * Runs the world map, which has a normal and an elite layer of chapter buttons with one layer
 * shown at a time, plus a star panel and a header. setShowType switches the layer and calls
 * onEnter, which redraws through update and then scrolls. The two steps are linked by
 * offsetPostion_: refreshChapter leaves the position of the shown layer's last open chapter there,
 * and onEnter centres on it. openChapter puts a chapter page up and hides the map's controls until
 * showUI restores them. What is drawn comes from g_User and the configuration tables.
 */
#include "client/pages/campaign/worldMap/MapPage.h"

#include "CH/ch_activity/AimAwards.h"
#include "client/pages/campaign/chapter/ChapterFlags.h"
#include "client/pages/campaign/chapter/LevelPage.h"
#include "client/pages/campaign/worldMap/BattleStarAwardPage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kAvatar = "ani_changjingeffect_xiaoren";
constexpr const char* kCloud = "ani_jiemianeffect_dituyun";
constexpr engine::Vec2 kCloudPosition{500, 750};
constexpr int kAvatarZOrder = 100;
constexpr int kCloudZOrder = 100;
constexpr int kStarPanelZOrder = 2;
// Added to a button number that starts at 1, so elite chapter 1 is map 101 and chapter 3 is map
// 103.
constexpr int kFirstEliteMap = 100;
constexpr int kSpecialMap = 99;
constexpr const char* kNormalLayer = "img_map";
constexpr const char* kEliteLayer = "img_map_hard";
constexpr const char* kNormalMusic = "BGM_Main";
constexpr const char* kEliteMusic = "BGM_Elite";
constexpr engine::Color3 kOpenColour{255, 255, 255};
// A closed chapter is greyed as a closed checkpoint of a chapter map is.
constexpr engine::Color3 kClosedColour{80, 80, 80};

// Returns a reference, so the empty fallback is static and outlives the call; the records are not
// copied.
const CheckpointRecords& records() {
    static const CheckpointRecords kNone;
    return g_User.checkpointRecords ? *g_User.checkpointRecords : kNone;
}

// Null stands for both an unknown map and one without checkpoints, so a caller with a non-null
// result may use front().
const std::vector<const CheckpointRow*>* chapterRows(int mapId) {
    const auto found = g_checkpoints.find(mapId);
    return found != g_checkpoints.end() && !found->second.empty() ? &found->second : nullptr;
}

// A chapter is open when its first checkpoint is.
bool isChapterOpen(int mapId) {
    const auto* rows = chapterRows(mapId);
    return rows != nullptr && checkLevelOpenned(*rows->front(), records());
}

std::string mapButton(int k) {
    return "btn_map" + std::to_string(k);
}

std::span<const int> claimedStarTargets() {
    if (g_User.checkpointStarAwardRecord) {
        return *g_User.checkpointStarAwardRecord;
    }
    return {};
}

} // namespace

clsMapPage::clsMapPage(int openingLayer) : clsBasePage(kLayout), openingLayer_(openingLayer) {
    setTag(kTagMapPage);
    addButtonStyleAndEvent(ui_.get(), {"btn_back"}, [this](ui::Widget&) { close(); });
    addButtonStyleAndEvent(ui_.get(), {"btn_easy"}, [this](ui::Widget&) { setShowType(kMapTypeNormal); });
    addButtonStyleAndEvent(ui_.get(), {"btn_hard"}, [this](ui::Widget&) {
        // The elite condition is tested at the tap; setShowType makes no check of its own.
        if (checkFunctionOpenned(Enum_Function::Elite)) {
            setShowType(kMapTypeHero);
        }
    });

    // The panel keeps its own copy of these tiers, so the local list may end with the constructor.
    const std::vector<RewardTier> targets = ch_getCheckpointStarAward();
    battleStarPage_ = std::make_shared<clsBattleStarAwardPage>(
        g_User.checkpointAllStars.value_or(0), claimedStarTargets(), Enum_aimAwardType::checkpoint, targets);
    if (engine::Node* holder = getwidget(ui_.get(), {"pnl_xingshujiangli"})) {
        holder->addChild(battleStarPage_, kStarPanelZOrder);
    }

    wireChapters();
    armature_normal_ = addArmature(kAvatar);
    armature_hard_ = addArmature(kAvatar);
    const std::pair<const char*, engine::ArmaturePtr*> layers[] = {{kNormalLayer, &armature_normal_},
                                                                   {kEliteLayer, &armature_hard_}};
    for (const auto& [layer, avatar] : layers) {
        if (engine::Node* map = getwidget(ui_.get(), {"slv_worldmap", layer})) {
            map->addChild(*avatar, kAvatarZOrder);
        }
        (*avatar)->playByIndex(0);
    }
    // Has to come before setShowType below, whose scrolling works with the fitted sizes.
    fitToWindow();
    if (auto* view = getwidget<ui::ScrollView>(ui_.get(), {"slv_worldmap"})) {
        engine::ArmaturePtr cloud = addArmature(kCloud);
        cloud->setPosition(kCloudPosition);
        // Placed in the inner container, so the cloud scrolls along with the map.
        view->innerContainer().addChild(cloud, kCloudZOrder);
        cloud->playByIndex(0);
    }
    // Needs the star panel, wired buttons and both avatars, because it runs a full update. The
    // page starts on the normal layer even when the elite one was asked for; show makes that
    // switch.
    setShowType(kMapTypeNormal);
}

void clsMapPage::wireChapters() {
    for (int k = 1; k <= VAR_MAP_NUM; ++k) {
        addButtonStyleAndEvent(ui_.get(), {"slv_worldmap", kNormalLayer, mapButton(k)},
                               [this, k](ui::Widget&) { openChapter(k); });
        addButtonStyleAndEvent(ui_.get(), {"slv_worldmap", kEliteLayer, mapButton(k)},
                               [this, k](ui::Widget&) { openChapter(kFirstEliteMap + k); });
    }
    addButtonStyleAndEvent(ui_.get(), {"slv_worldmap", kNormalLayer, "btn_map0"},
                           [this](ui::Widget&) { openChapter(kSpecialMap); });
}

// The map keeps its picture's proportions: it is as tall as the window less the header.
void clsMapPage::fitToWindow() {
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {"slv_worldmap"});
    if (view == nullptr) {
        return;
    }
    // When the free height is half of kMapHeight the scale is 0.5, and an inner size of 2000 by
    // 1200 becomes 1000 by 600.
    const double scale = (g_windowsSize.height - kHeaderHeight) / kMapHeight;
    ui::Panel& inner = view->innerContainer();
    // This must be the unscaled size. The method is meant to run once, from the constructor: a
    // second run would start from the size already scaled and shrink or grow it again.
    const engine::Size innerSize = view->innerContainerSize();
    inner.setScale(scale);
    view->setContentSize({g_windowsSize.width, innerSize.height * scale});
    view->setInnerContainerSize({innerSize.width * scale, innerSize.height * scale});
}

void clsMapPage::show() {
    if (!addToRunningScene()) {
        return;
    }
    showWithType(PageShowType::FadeIn);
    if (openingLayer_ == kMapTypeHero) {
        setShowType(kMapTypeHero);
    }
}

void clsMapPage::setShowType(int layer) {
    // Set before onEnter, because update compares it with each layer to decide which one may move
    // the avatar and the scroll target.
    mapShowType_ = layer;
    for (const char* widget : {"btn_easy", "btn_hard"}) {
        setWidgetVisible(ui_.get(), {widget}, false);
    }
    setWidgetVisible(ui_.get(), {"slv_worldmap", kNormalLayer}, false);
    setWidgetVisible(ui_.get(), {"slv_worldmap", kEliteLayer}, false);
    // Any value other than kMapTypeHero is shown as the normal layer. The one switch button made
    // visible is the one leading to the other layer.
    if (layer == kMapTypeHero) {
        setWidgetVisible(ui_.get(), {"slv_worldmap", kEliteLayer}, true);
        setWidgetVisible(ui_.get(), {"btn_easy"}, true);
        playBGM(kEliteMusic);
    } else {
        setWidgetVisible(ui_.get(), {"btn_hard"}, true);
        setWidgetVisible(ui_.get(), {"slv_worldmap", kNormalLayer}, true);
        playBGM(kNormalMusic);
    }
    onEnter();
}

void clsMapPage::update() {
    // True means the panel has removed itself, so the pointer is dropped and later updates skip
    // it.
    if (battleStarPage_ && battleStarPage_->update(g_User.checkpointAllStars.value_or(0),
                                                   claimedStarTargets(), ch_getCheckpointStarAward())) {
        battleStarPage_.reset();
    }
    // Ascending order matters: each open chapter of the shown layer overwrites offsetPostion_, so
    // with chapters 1 to 4 open it ends at button 4.
    for (int k = 1; k <= VAR_MAP_NUM; ++k) {
        if (engine::Node* button = getwidget(ui_.get(), {"slv_worldmap", kNormalLayer, mapButton(k)})) {
            refreshChapter(*button, k, mapShowType_ == kMapTypeNormal, armature_normal_.get());
        }
        if (engine::Node* button = getwidget(ui_.get(), {"slv_worldmap", kEliteLayer, mapButton(k)})) {
            refreshChapter(*button, kFirstEliteMap + k, mapShowType_ == kMapTypeHero, armature_hard_.get());
        }
    }
    if (engine::Node* button = getwidget(ui_.get(), {"slv_worldmap", kNormalLayer, "btn_map0"})) {
        // Passing false and no avatar keeps the special chapter from becoming the scroll target.
        refreshChapter(*button, kSpecialMap, false, nullptr);
    }
    refreshHeader();
    engine::Scene* running = engine::director().runningScene();
    // The hub is refreshed only while its own scene is the running one.
    if (clsMainScene* hub = GetMainScene(); hub != nullptr && running == hub) {
        hub->update();
    }
}

void clsMapPage::refreshChapter(engine::Node& button, int mapId, bool shownLayer, engine::Armature* avatar) {
    const bool open = isChapterOpen(mapId);
    if (auto* widget = dynamic_cast<ui::Widget*>(&button)) {
        widget->setEnabled(open);
    }
    button.setColor(open ? kOpenColour : kClosedColour);
    setWidgetVisible(&button, {"img_name"}, open);
    if (open && shownLayer) {
        // With no open chapter in the shown layer this is not reached, and the earlier position
        // stays in force.
        offsetPostion_ = button.position();
        if (avatar != nullptr) {
            avatar->setPosition(offsetPostion_);
        }
    }
    const auto* rows = chapterRows(mapId);
    // Three stars for each checkpoint, so a chapter of 10 has 30 to win.
    const int possible = rows != nullptr ? 3 * static_cast<int>(rows->size()) : 0;
    const int stars = getMapStarsNumber(mapId, records());
    setNumberValue(&button, {"lba_mapxing"}, std::to_string(stars) + "/" + std::to_string(possible));
    // Without the first test a chapter with no checkpoints would get the full mark, as 0 >= 0
    // holds.
    setWidgetVisible(&button, {"img_xing"}, possible > 0 && stars >= possible);
    if (mapId != kSpecialMap) {
        setWidgetVisible(&button, {"img_baoxiang"}, checkMapReward(mapId));
    }
}

void clsMapPage::refreshHeader() {
    engine::Node* header = getwidget(ui_.get(), {"pnl_xinxi"});
    if (header == nullptr) {
        return;
    }
    const int level = g_User.team ? g_User.getLevel().value_or(0) : 0;
    setNumberValue(header, {"lba_lev"}, level);
    setNumberValue(header, {"lba_tili"},
                   std::to_string(g_User.stamina.value_or(0)) + "/" + std::to_string(VAR_MAX_STAMINA));
    // A level without an entry leaves the bar as it is.
    if (const std::optional<double> needed = playerLevelExp(level); needed && *needed > 0) {
        // The test above rules out dividing by zero. 50 of 200 gives 25 percent, and experience
        // beyond the need stays at 100.
        const double exp = g_User.team ? static_cast<double>(g_User.getExp().value_or(0)) : 0;
        setLoadingBarPercent(header, {"ldb_exp"}, std::clamp(exp * 100 / *needed, 0.0, 100.0));
    }
}

// Runs on each layer switch and each showUI too, through setShowType, and not just on first entry.
// The update has to come first because it sets the scroll target.
void clsMapPage::onEnter() {
    update();
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {"slv_worldmap"});
    if (view == nullptr) {
        return;
    }
    const double width = view->contentSize().width;
    // The furthest the container can move left, as a negative number. Zero or more means the map
    // fits the view: there is nothing to scroll, and the division below is avoided.
    const double reach = width - view->innerContainerSize().width;
    if (reach >= 0) {
        return;
    }
    // The button's position is in unscaled map units, hence the factor. With a view 600 wide, a
    // container 1600 wide and a button at 800 at scale 1, reach is -1000 and x is 300 - 800 =
    // -500, which is 50 percent. The clamp keeps chapters near an edge from scrolling past it.
    const double x = std::clamp(width / 2 - offsetPostion_.x * view->innerContainer().scale(), reach, 0.0);
    view->jumpToPercentHorizontal(x / reach * 100);
}

// Leaves the map picture and chapter buttons in place and hides only the controls, avatars and
// chest marks. showUI is its counterpart, so a widget added to one belongs in the other.
void clsMapPage::hideUI() {
    for (const char* widget : {"btn_hard", "btn_easy", "pnl_xinxi", "btn_back"}) {
        setWidgetVisible(ui_.get(), {widget}, false);
    }
    armature_normal_->setVisible(false);
    armature_hard_->setVisible(false);
    for (int k = 1; k <= VAR_MAP_NUM; ++k) {
        setWidgetVisible(ui_.get(), {"slv_worldmap", kNormalLayer, mapButton(k), "img_baoxiang"}, false);
        setWidgetVisible(ui_.get(), {"slv_worldmap", kEliteLayer, mapButton(k), "img_baoxiang"}, false);
    }
}

void clsMapPage::showUI() {
    for (const char* widget : {"btn_hard", "btn_easy", "btn_back", "pnl_xinxi"}) {
        setWidgetVisible(ui_.get(), {widget}, true);
    }
    // Must follow the loop, which shows both layer buttons; this call hides the one that does not
    // belong to the current layer. It also redraws the map and scrolls again.
    setShowType(mapShowType_);
    armature_normal_->setVisible(true);
    armature_hard_->setVisible(true);
    setChestMarks();
}

// Sets the same marks as refreshChapter but for both layers at once and without redrawing the
// rest. The special chapter has no part in it.
void clsMapPage::setChestMarks() {
    for (int k = 1; k <= VAR_MAP_NUM; ++k) {
        setWidgetVisible(ui_.get(), {"slv_worldmap", kNormalLayer, mapButton(k), "img_baoxiang"},
                         checkMapReward(k));
        setWidgetVisible(ui_.get(), {"slv_worldmap", kEliteLayer, mapButton(k), "img_baoxiang"},
                         checkMapReward(kFirstEliteMap + k));
    }
}

void clsMapPage::openChapter(int mapId) {
    std::make_shared<clsLevelPage>(mapId)->show();
    // The map page is not destroyed here; it stays behind the chapter page with its controls
    // hidden.
    hideUI();
}

void clsMapPage::close() {
    hideAndDestroy();
    // Looked up at this point because there may be no hub; nothing after hideAndDestroy uses this
    // page's members.
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

void clsMapPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    // The elite layer may have been playing its own music, so the normal track is put back when
    // the page goes.
    playBGM(kNormalMusic);
    clsBasePage::onCleanup();
}
