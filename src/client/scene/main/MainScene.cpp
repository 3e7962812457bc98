/*
 * Builds the hub scene from its layouts and keeps it up to date while it lives. construct()
 * assembles the marquee, the tutorial-skip panel, the entries, the event buttons, the menu and the
 * draggable map, and then starts a scheduler entry that drives onTick() until onCleanup() removes
 * it. onEnter() does what each arrival needs: music, guide, pending pages, red dots and player
 * figures. Taps pass through tapEntry(), which applies the rules of a static HubEntry row. The
 * player data comes from g_User, and outside code reaches the scene through a weak handle.
 */
#include "client/scene/main/MainScene.h"

#include "CH/ch_activity/CrazyDrop.h"
#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/NewYear.h"
#include "CH/ch_activity/Turntable.h"
#include "CH/ch_noticeTips/MarqueeTips.h"
#include "CH/ch_recharge/RechargeActivity.h"
#include "CH/services/RuleServices.h"
#include "client/object/effect/Effect.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/pages/PageManager.h"
#include "client/pages/chat/ChatList.h"
#include "client/scene/main/HubEntries.h"
#include "client/scene/main/HubHooks.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Armatures.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/LargeNumber.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Touch.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

namespace {

// Being weak, the handle never keeps the hub alive. The function-local static is created on first
// use, so it does not depend on the initialization order of other globals.
std::weak_ptr<clsMainScene>& hubHandle() {
    static std::weak_ptr<clsMainScene> handle;
    return handle;
}

constexpr const char* kPanel = "pnl_juesexinxi";
constexpr double kMarqueeFontSize = 24;
constexpr double kMarqueeMargin = 20;
constexpr double kMarqueeBaseline = 18;
// A notice takes ten seconds in all: five of scrolling and five at rest before showNotice()
// fetches the next.
constexpr double kMarqueeScrollSeconds = 5;
constexpr double kMarqueeHoldSeconds = 5;
constexpr engine::Size kMarqueeTextSize{620, 30};
constexpr int kMarqueeTextZ = 100;
constexpr double kSkyTurnSeconds = 240;
constexpr int kExpLightEffect = 20005;
// From this fill on, update() pulls the light back by a third of its width so that it does not
// stick out past the bar's end.
constexpr double kLightEndPercent = 95;
constexpr int kCraneCount = 2;
constexpr double kCraneDelay = 10;
constexpr double kCraneFlightSeconds = 15;
constexpr int kDecorationZ = 10;
constexpr int kFingerHintZ = 100;

const WidgetPath kWorld{"pnl_world"};
const WidgetPath kDisc{"pnl_world", "pnl_orgin"};
const WidgetPath kSky{"pnl_world", "pnl_sky"};
const WidgetPath kWorldImage{"pnl_world", "pnl_orgin", "img_world"};

// Returns null when the armature cannot be made, so callers test the result before placing it.
engine::ArmaturePtr firstAnimation(const char* name) {
    engine::ArmaturePtr armature = addArmature(name);
    if (armature) {
        armature->playByIndex(0);
    }
    return armature;
}

// Capped at 100 but not bounded below: 150 of 200 gives 75, and 250 of 200 gives 125, cut to 100.
// The whole must not be zero.
double percentOf(double part, double whole) {
    return std::min(100.0, part * 100 / whole);
}

} // namespace

std::shared_ptr<clsMainScene> clsMainScene::create() {
    return make<clsMainScene>();
}

clsMainScene::clsMainScene() = default;
clsMainScene::~clsMainScene() = default;

// Null when no hub exists. The raw pointer does not extend the scene's life, so use it at once
// rather than storing it.
clsMainScene* GetMainScene() {
    return hubHandle().lock().get();
}

// Relies on shared_from_this(), so the scene must already be owned by a shared_ptr; this work
// could not be done in the constructor.
void clsMainScene::construct() {
    host::FileUtils& files = host::fileUtils();
    if (files.isFileExist(kCommonAtlas)) {
        // onCleanup() removes these frames again under the same file name.
        engine::spriteFrameCache().addSpriteFramesWithFile(kCommonAtlas);
        commonTexture_ = engine::Sprite::create(kCommonTexture);
    }
    hubHandle() = std::static_pointer_cast<clsMainScene>(shared_from_this());

    buildMarquee();
    buildEndGuide();
    ui_ = createwidget(kLayout);
    // An empty panel replaces a layout that failed to load, so ui_ is not null from here on and
    // lookups in it just find nothing.
    if (!ui_) {
        ui_ = std::make_shared<ui::Panel>();
    }
    ui_->setContentSize(g_windowsSize);
    addChild(ui_);

    wireEntries();
    buildEventButtons();
    if (engine::Node* gate = getwidget(ui_.get(), {"pnl_world", "pnl_orgin", "img_world", "btn_lilian"})) {
        if (engine::ArmaturePtr glow = addArmature("ani_jiemianeffect_lilianfaguang")) {
            glow->play("1");
            // Without the img_shanmen picture the glow is still added, at its default position.
            if (engine::Node* mark = getwidget(gate, "img_shanmen")) {
                glow->setPosition(mark->position());
            }
            gate->addChild(glow, 1);
        }
    }
    auto* menuPanel = getwidget<ui::Widget>(ui_.get(), "pnl_mainmenu");
    auto* chatBar = getwidget<ui::Widget>(ui_.get(), "pnl_liaotian");
    // menu_ stays null when either panel is missing, which is why tapEntry() and showChat() test
    // it first.
    if (menuPanel != nullptr && chatBar != nullptr) {
        menu_ = std::make_unique<HubMenu>(*menuPanel, *chatBar);
    }
    // The chat's ticker: the upper line at the top of the bar, the lower one under it.
    if (engine::Node* bar = getwidget(ui_.get(), {"pnl_liaotian", "img_liaotianditu"}); bar && g_chatList) {
        const auto [lower, upper] = g_chatList->getLastChat();
        for (const ChatTextPtr& line : {upper, lower}) {
            line->removeFromParent();
            bar->addChild(line);
        }
        const double top = bar->contentSize().height;
        upper->setPosition(clsChatList::kTickerX, top);
        lower->setPosition(clsChatList::kTickerX, top - upper->contentSize().height);
    }
    buildWorldMap();

    if (engine::Node* light = getwidget(ui_.get(), {kPanel, "ldb_exp", "img_ldb_light"})) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(kExpLightEffect);
        // The anchor is the middle of the effect's right edge, so the effect extends leftwards
        // from its point at 1/1.2 of the light's width: 50 on a light 60 wide.
        effect->setAnchorPoint({1, 0.5});
        effect->setPosition(light->contentSize().width / 1.2, light->contentSize().height / 2);
        light->addChild(effect);
        effect->play();
    }

    // A scheduler entry, not a scene action: it goes on while a battle is pushed above.
    std::weak_ptr<clsMainScene> self = hubHandle();
    // The closure holds the hub weakly: a scheduled entry cannot keep the scene alive, and a tick
    // that comes after its end does nothing. The id is kept so that onCleanup() can unschedule it.
    scheduleID = engine::director().scheduler().schedule(
        [self](double dt) {
            if (auto hub = self.lock()) {
                hub->onTick(dt);
            }
        },
        0);
}

void clsMainScene::buildMarquee() {
    gonggao_ = createwidget(kMarqueeLayout);
    if (!gonggao_) {
        gonggao_ = std::make_shared<ui::Panel>();
    }
    gonggao_->setContentSize({g_windowsSize.width, kMarqueeHeight});
    // Anchored by its top left corner, the bar hangs down from the window's top edge whatever the
    // window's height.
    gonggao_->setAnchorPoint({0, 1});
    gonggao_->setPosition(0, g_windowsSize.height);
    marqueeText_ = clsRichText::create(kMarqueeTextSize);
    marqueeText_->setTag(kMarqueeTextTag);
    // The line scrolls across the bar whole; wrapped, its end would hang below the bar.
    marqueeText_->setSingleLine(true);
    gonggao_->addChild(marqueeText_, kMarqueeTextZ);
    addChild(gonggao_);
}

void clsMainScene::buildEndGuide() {
    endGuide_ = createwidget(kEndGuideLayout);
    if (!endGuide_) {
        endGuide_ = std::make_shared<ui::Panel>();
    }
    endGuide_->setVisible(false);
    addChild(endGuide_);
    if (auto* skip = getwidget<ui::Button>(endGuide_.get(), "btn_end")) {
        setGreen(*skip);
        // The press skips nothing by itself: it passes showTips() two callbacks, one that skips
        // the current guide event and one that does nothing.
        addButtonEvent(*skip, [](ui::Widget&) {
            showTips(
                kTipSkipTutorial, [] { GetGuideManager().skipCurrentEvent(); }, [] {});
        });
    }
}

void clsMainScene::wireEntries() {
    for (const HubEntry& entry : hubBuildings()) {
        // tapEntry() calls open without testing it, so a building row that has none gets no
        // handler. The button rows are wired without this test and must each have one.
        if (entry.open) {
            wireEntry(entry);
        }
    }
    for (const HubEntry& entry : hubButtons()) {
        wireEntry(entry);
    }
}

// Connects one row to its widget; a path not found in the layout leaves the entry unwired. Both
// branches end in tapEntry(), so the row's rules hold however the touch arrives.
void clsMainScene::wireEntry(const HubEntry& entry) {
    auto* widget = getwidget<ui::Widget>(ui_.get(), entry.path);
    if (widget == nullptr) {
        return;
    }
    // The entries are static: the handler keeps a pointer to its row.
    const HubEntry* row = &entry;
    auto* button = dynamic_cast<ui::Button*>(widget);
    // Widgets that are not buttons can take only the touch-end event, and touchEndOnly asks for
    // the same on a real button.
    if (button != nullptr && !entry.touchEndOnly) {
        addButtonEvent(*button, [this, row](ui::Widget&) { tapEntry(*row); });
    } else {
        addTouchEndEvent(*widget, [this, row](ui::Widget&) { tapEntry(*row); });
    }
}

// The order matters. The refusal and the gate come first, so a rejected tap changes nothing on the
// hub. The chat bar then slides down before the entry opens, and the menu and the hub's UI are
// folded or hidden only after open() has run.
void clsMainScene::tapEntry(const HubEntry& entry) {
    if (entry.refuse && entry.refuse()) {
        return;
    }
    if (entry.gate && !checkFunctionOpenned(*entry.gate)) {
        return;
    }
    if (entry.slidesChatDown && menu_) {
        menu_->slideChatDown();
    }
    entry.open(*this);
    if (entry.collapsesMenu && menu_) {
        menu_->collapse();
    }
    if (entry.hidesUI) {
        hideUI();
    }
}

void clsMainScene::buildEventButtons() {
    if (engine::Node* crazyDrop = getwidget(ui_.get(), "btn_tianjiangyuanbao")) {
        // The button exists for a multiplied reward only: a factor of 1 hides it, while 2 shows it
        // with the sign on top.
        const bool doubled = ch_getCrazyDropRewardTimes() > 1;
        crazyDrop->setVisible(doubled);
        if (doubled) {
            if (engine::ArmaturePtr sign = firstAnimation("ani_jiemianeffect_shuangbei")) {
                sign->setPosition(crazyDrop->contentSize().width / 7, crazyDrop->contentSize().height / 1.4);
                crazyDrop->addChild(sign);
            }
        }
    }
    if (engine::Node* signIn = getwidget(ui_.get(), "btn_denglujiangli")) {
        // With the full count of login awards reached, the button stays only while today's reward
        // is marked as taken. So it is still there on the day of the last claim and gone when the
        // hub is built on a later day. An absent flag reads as not taken.
        if (g_User.loginAwardCount.value_or(0) >= VAR_LOGIN_AWARD_DAY &&
            !g_User.isGetLoginRewardToday.value_or(false)) {
            signIn->setVisible(false);
        }
    }
    if (engine::Node* festival = getwidget(ui_.get(), "btn_xinnianjiangli")) {
        if (engine::ArmaturePtr glow = firstAnimation("ani_jiemianeffect_xinnianhaoli")) {
            glow->setPosition(festival->contentSize().width / 2, festival->contentSize().height / 2);
            festival->addChild(glow, -1);
        }
    }
    newYearAwardShow();

    const int server = currentServerId();
    // Makes the countdown for one event button and adds its glow. A missing button yields an empty
    // EventCountdown, so the members are assigned either way. The last argument limits the glow to
    // a window that is open now; this is decided once, while the hub is built.
    const auto countdown = [this](const char* name, const EventWindow& window, bool animatedOnlyWhenOpen) {
        engine::Node* button = getwidget(ui_.get(), name);
        if (button == nullptr) {
            return EventCountdown{};
        }
        EventCountdown made(*button, window);
        if (made.isOpen() || !animatedOnlyWhenOpen) {
            if (engine::ArmaturePtr glow = firstAnimation("ani_jiemianeffect_chongzhihuodong")) {
                glow->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
                button->addChild(glow, -1);
            }
        }
        return made;
    };
    // The recharge button glows whether or not its window is open; the two turntables glow only
    // inside theirs.
    rechargeCountdown_ = countdown("btn_chongzhihuodong", ch_getRechargeActivityTime(server), false);
    turntableCountdown_ = countdown("btn_shuiguoji", ch_getTruntableTime(server), true);
    gemTurntableCountdown_ = countdown("btn_shuiguoji2", ch_getGemTruntableTime(server), true);
}

void clsMainScene::newYearAwardShow() {
    engine::Node* festival = getwidget(ui_.get(), "btn_xinnianjiangli");
    if (festival == nullptr) {
        return;
    }
    // Sets the visibility both ways, so a later call can show or hide the button as the window
    // opens or closes.
    festival->setVisible(inWindow(ch_getNewyearTime(currentServerId()), getClientTime()));
}

void clsMainScene::buildWorldMap() {
    engine::Node* world = getwidget(ui_.get(), kWorld);
    engine::Node* disc = getwidget(ui_.get(), kDisc);
    engine::Node* sky = getwidget(ui_.get(), kSky);
    // All three nodes are needed. Without one, worldMap_ stays null and the map gets no dragging,
    // cranes or building animations.
    if (world == nullptr || disc == nullptr || sky == nullptr) {
        return;
    }
    world->setAnchorPoint({0.5, 0});
    world->setPosition(g_windowsSize.width / 2, 0);
    // The world is scaled by height alone and stands on the middle of the bottom edge. A window
    // 1.5 times as high as kDesignHeight gives a scale of 1.5, and the width then follows from the
    // picture.
    world->setScale(g_windowsSize.height / WorldMapDrag::kDesignHeight);
    worldMap_ = std::make_unique<WorldMapDrag>(*this, *disc, *sky, g_windowsSize);
    if (engine::Node* skyImage = getwidget(sky, "img_sky")) {
        // A full turn in 240 seconds is 1.5 degrees a second. Since 360 degrees ends where it
        // began, the repeat shows no jump.
        skyImage->runAction(engine::repeatForever(engine::rotateBy(kSkyTurnSeconds, 360)));
    }
    if (engine::Node* effects = getwidget(disc, {"img_world", "pnl_texiao"})) {
        if (engine::ArmaturePtr scene = firstAnimation("ani_changjingeffect_mainscene")) {
            scene->setPosition(effects->contentSize().width / 2, effects->contentSize().height / 2);
            effects->addChild(scene, kDecorationZ);
        }
    }
    if (engine::Node* image = getwidget(ui_.get(), kWorldImage)) {
        addCranes(*image);
    }
    animateBuildings();
    listenToMapTouches(*world);
}

void clsMainScene::animateBuildings() {
    const std::vector<HubEntry>& buildings = hubBuildings();
    // The clan's building (the last) has no animation.
    for (std::size_t i = 0; i + 1 < buildings.size(); ++i) {
        engine::Node* building = getwidget(ui_.get(), buildings[i].path);
        if (building == nullptr) {
            continue;
        }
        // The animation's number is the row's position counted from one, so inserting or
        // reordering buildings shifts which animation each of them gets.
        const std::string name = "ani_changjingeffect_jianzhu" + std::to_string(i + 1);
        engine::ArmaturePtr animation = firstAnimation(name.c_str());
        if (!animation) {
            continue;
        }
        // On the building's picture: its first image child, or the building when it is one.
        engine::Node* picture = building;
        for (const engine::NodePtr& child : building->children()) {
            if (child->name().starts_with("img_")) {
                picture = child.get();
                break;
            }
        }
        animation->setPosition(picture->contentSize().width / 2, picture->contentSize().height / 2);
        picture->addChild(animation);
    }
}

void clsMainScene::addCranes(engine::Node& world) {
    for (int i = 1; i <= kCraneCount; ++i) {
        engine::ArmaturePtr crane = firstAnimation("ani_changjingeffect_mainscene_feihe");
        if (!crane) {
            continue;
        }
        // Parks the crane far outside the picture, so it is out of sight until its first delay is
        // over.
        crane->setPosition(-3000, -3000);
        world.addChild(crane, kDecorationZ);
        // The closure takes a raw pointer because the crane itself runs the action; a shared one
        // would make the crane own itself and never be freed.
        engine::Node* raw = crane.get();
        // Every round lasts 25 seconds for both cranes. The first flies at once and then waits 10,
        // the second waits 10 and then flies, so they start at 0, 25, 50 and at 10, 35, 60. Each
        // flight goes from x -1000 to 1200 at a newly drawn height.
        crane->runAction(engine::repeatForever(
            engine::sequence(engine::delayTime((i - 1) * kCraneDelay),
                             engine::callFunc([raw] { raw->setPosition(-1000, 100 + ruleRandom(1, 300)); }),
                             engine::moveBy(kCraneFlightSeconds, {2200, 0}),
                             engine::delayTime((kCraneCount - i) * kCraneDelay))));
    }
}

void clsMainScene::listenToMapTouches(engine::Node& world) {
    engine::RawTouchListener listener;
    // Not swallowing: the buildings under the finger still take their taps.
    listener.swallow = false;
    // The world is held by handle, so a touch that arrives after the node is gone is turned down
    // instead of reaching a dead pointer.
    engine::NodeHandle worldHandle = world.handle();
    listener.began = [this, worldHandle](const engine::Touch& touch) {
        const engine::NodePtr map = worldHandle.lock();
        // Besides the hit test, this requires a visible ui_, so hideUI() also stops the map from
        // being dragged.
        if (!map || !worldMap_ || !ui_->isVisible() ||
            !engine::TouchDispatcher::reaches(*map, touch.location)) {
            return false;
        }
        // An open page over the hub keeps the map still.
        for (const engine::NodePtr& child : children()) {
            if (child->isVisible() && dynamic_cast<clsBasePage*>(child.get()) != nullptr) {
                return false;
            }
        }
        worldMap_->touchDown(touch.location);
        return true;
    };
    // This handler and the two after it use worldMap_ without a test, because they follow only a
    // touch that began accepted, and that one checked it.
    listener.moved = [this](const engine::Touch& touch) {
        worldMap_->touchMove(touch.location);
    };
    listener.ended = [this](const engine::Touch&) {
        worldMap_->touchUp();
    };
    listener.cancelled = [this](const engine::Touch&) {
        worldMap_->touchUp();
    };
    engine::director().touch().addRawListener(std::move(listener), this);
}

void clsMainScene::onEnter() {
    // The first notice waits a second; after that showNotice() keeps itself going.
    runAction(engine::sequence(engine::delayTime(1), engine::callFunc([this] { showNotice(); })));
    hideTransition();
    // The hub's own music starts first. Pages that bring their own replace it at the end of this
    // method, so the two steps must keep this order.
    playBGM(kMusic);
    setTag(kTagMainScene);

    GetGuideManager().start();
    GetGuideManager().updateEventList();

    clsPageManager& pages = GetPageManager();
    // Pages due to go are destroyed before the waiting ones are shown, so the two groups are never
    // up together.
    pages.destroyAllWillDisapperancePages();
    pages.showAllWillAppearancePages();

    remindButton();
    remindCompound();
    update();

    // Pages that outlive the change of scene are told of the return. dynamic_cast gives null both
    // for a page that is not there and for one without this interface, so either is skipped.
    for (const int tag : {kTagLevelPage, kTagBossBattlePage}) {
        if (auto* page = dynamic_cast<HubReturnView*>(pages.getPage(tag))) {
            page->onEnter();
        }
    }
    // If both pages are present, the boss battle's music wins, because its tag comes last.
    for (const int tag : {kTagFloorActionPage, kTagBossBattlePage}) {
        if (auto* page = dynamic_cast<OwnMusicView*>(pages.getPage(tag))) {
            page->playBGM();
        }
    }
}

// Rewrites the player panel from g_User. Absent values fall back to 0 or to empty text, so it can
// run before the data has arrived.
void clsMainScene::update() {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    if (panel == nullptr) {
        return;
    }
    setLabelText(panel, "lbt_name", g_User.name.value_or(""), false);
    setNumberValue(
        panel, "lba_gem",
        largeNumberText(static_cast<double>(g_User.gem.value_or(0)), kTenThousandsAboveAHundredThousand));
    setNumberValue(
        panel, "lba_gold",
        largeNumberText(static_cast<double>(g_User.gold.value_or(0)), kTenThousandsAboveAHundredThousand));

    // Level and experience are read only when a team exists; until then both count as 0.
    const int level = g_User.team ? g_User.getLevel().value_or(0) : 0;
    setNumberValue(panel, "lba_lev", level);
    const std::optional<double> needed = playerLevelExp(level);
    const double exp = g_User.team ? static_cast<double>(g_User.getExp().value_or(0)) : 0;
    // The top level has no row: its bar stays full.
    const double percent = needed && *needed > 0 ? percentOf(exp, *needed) : 100;
    setLoadingBarPercent(panel, "ldb_exp", percent);
    if (engine::Node* bar = getwidget(panel, "ldb_exp")) {
        if (engine::Node* light = getwidget(bar, "img_ldb_light")) {
            // Places the light at the tip of the fill. On a bar 200 wide, 50 percent gives x 100;
            // at 96 percent a light 30 wide moves from 192 back to 182.
            double x = bar->contentSize().width / 100 * percent;
            if (percent >= kLightEndPercent) {
                x -= light->contentSize().width / 3;
            }
            light->setPosition(x, bar->contentSize().height / 2);
        }
    }

    const int stamina = g_User.stamina.value_or(0);
    const int vigour = g_User.vigour.value_or(0);
    // The text shows the true figure even above the maximum, while the bars below stop at 100
    // percent.
    setNumberValue(panel, "lba_tili", std::to_string(stamina) + "/" + std::to_string(VAR_MAX_STAMINA));
    setNumberValue(panel, "lba_huoli", std::to_string(vigour) + "/" + std::to_string(VAR_MAX_VIGOUR));
    setLoadingBarPercent(panel, "ldb_tili", percentOf(stamina, VAR_MAX_STAMINA));
    setLoadingBarPercent(panel, "ldb_huoli", percentOf(vigour, VAR_MAX_VIGOUR));
    setNumberValue(panel, "lba_viplev", atlasSign(AtlasSign::Vip) + std::to_string(g_User.vip.value_or(0)));

    refreshIcon();
    // The role page shows the same portrait, so it is refreshed along with the hub when it is
    // present.
    if (auto* profile = dynamic_cast<IconView*>(GetPageManager().getPage(kTagRoleInfoPage))) {
        profile->refreshIcon();
    }
}

void clsMainScene::refreshIcon() {
    host::FileUtils& files = host::fileUtils();
    const WidgetPath avatar{kPanel, "img_touxiang"};
    if (files.isFileExist(files.writablePathFor(kAvatarFile))) {
        // The texture cache goes by name, and a new portrait is stored under the same one. Without
        // this removal the old picture would stay on screen.
        engine::textureCache().removeTextureForKey(kAvatarFile);
        setWidgetTexture(ui_.get(), avatar, kAvatarFile);
        return;
    }
    // Role 1 takes the first picture; any other value, an absent one included, takes the second.
    setWidgetTexture(ui_.get(), avatar,
                     g_User.role.value_or(0) == 1 ? "res/Icons/zhujuenan1.png" : "res/Icons/zhujuenv1.png");
}

// Hides the layout only: the marquee and the tutorial-skip panel are separate children of the
// scene and keep their own visibility.
void clsMainScene::hideUI() {
    ui_->setVisible(false);
}

void clsMainScene::showUI() {
    ui_->setVisible(true);
}

void clsMainScene::showChat() {
    if (menu_) {
        menu_->showChat();
    }
}

void clsMainScene::onTick(double dt) {
    cleanUnusedTexture(dt);
    updateFingerHint();
    rechargeAwardTime();
    turntableAwardTime();
    gemTurntableAwardTime();
}

void clsMainScene::updateFingerHint() {
    const int level = g_User.team ? g_User.getLevel().value_or(0) : 0;
    // The finger shows up to kFingerHintLevel while no guide step is running. Without a team the
    // level is 0, which counts as low enough.
    const bool wanted = level <= kFingerHintLevel && !GetGuideManager().checkGuiding();
    if (!wanted) {
        if (fingerHint_) {
            fingerHint_->setVisible(false);
        }
        return;
    }
    // The finger is made on the first tick that wants it and afterwards only shown or hidden. If
    // the gate or the animation is missing, the next tick tries again.
    if (!fingerHint_) {
        engine::Node* gate = getwidget(ui_.get(), {"pnl_world", "pnl_orgin", "img_world", "btn_lilian"});
        if (gate == nullptr) {
            return;
        }
        fingerHint_ = firstAnimation("ani_changjingeffect_shouzhi");
        if (!fingerHint_) {
            return;
        }
        fingerHint_->setPosition(gate->contentSize().width / 2, gate->contentSize().height / 2);
        gate->addChild(fingerHint_, kFingerHintZ);
    }
    fingerHint_->setVisible(true);
}

void clsMainScene::showNotice() {
    // Queued notices go first, one on each call; ch_getNoticeTips() fills in only when the queue
    // is empty.
    std::optional<std::string> line = g_User.noticeQueue.pop();
    const std::string text = line ? *line : ch_getNoticeTips();
    marqueeText_->setString(text, kMarqueeFontSize);
    // Ends any earlier run before starting anew. onEnter() can start the chain again on a later
    // return, and without this two sequences would pull at the same text.
    marqueeText_->stopAllActions();
    marqueeText_->setAnchorPoint({0, 0});
    marqueeText_->setPosition(g_windowsSize.width - kMarqueeMargin, kMarqueeBaseline);
    // The closing callback starts the next notice, so the chain runs without a timer. In a window
    // 960 wide the text travels from x 940 to 20, that is 184 units a second.
    marqueeText_->runAction(
        engine::sequence(engine::moveTo(kMarqueeScrollSeconds, {kMarqueeMargin, kMarqueeBaseline}),
                         engine::delayTime(kMarqueeHoldSeconds), engine::callFunc([this] { showNotice(); })));
}

// Undoes what construct() registered outside the scene: the scheduler entry, the atlas frames and
// the hub handle. Setting the id to zero makes a second call skip the unscheduling.
void clsMainScene::onCleanup() {
    if (scheduleID != 0) {
        engine::director().scheduler().unschedule(scheduleID);
        scheduleID = 0;
    }
    if (worldMap_) {
        worldMap_->stop();
    }
    engine::spriteFrameCache().removeSpriteFramesFromFile(kCommonAtlas);
    // A newer hub keeps its own handle.
    if (hubHandle().lock().get() == this) {
        hubHandle().reset();
    }
    clsTransitionScene::onCleanup();
}
