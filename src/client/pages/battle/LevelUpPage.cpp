/*
 * Presents the lead hero's level-up and decides where the player goes next. The constructor fills
 * the board from the record and asks for a newly opened feature; show() pops the board in, then
 * plays a burst, and only after the burst does bSkipShow_ let a tap close the page. Closing and
 * the go button both depend on whether the hub is the running scene: over the hub the page works
 * on the hub directly, elsewhere the scene itself has to be left.
 */
#include "client/pages/battle/LevelUpPage.h"

#include "CH/ch_common/LevelUpAnnouncement.h"
#include "client/object/effect/Effect.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/LeadHero.h"
#include "client/pages/battle/LeaveBattle.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Panel.h"

using engine::callFunc;
using engine::delayTime;
using engine::fadeIn;
using engine::fadeOut;
using engine::repeatForever;
using engine::scaleTo;
using engine::sequence;
using engine::spawn;

namespace {

constexpr const char* kContent = "pnl_content";
const std::vector<std::string> kBoard{"pnl_content", "img_bg", "img_ditushengji"};
constexpr double kBlinkHalf = 0.5;

WidgetPath onBoard(const char* name) {
    std::vector<std::string> path = kBoard;
    path.emplace_back(name);
    return path;
}

// Having no running scene counts as not being in the hub.
bool hubRuns() {
    const engine::Scene* running = engine::director().runningScene();
    return running != nullptr && running->tag() == kTagMainScene;
}

} // namespace

std::shared_ptr<clsLevelUpPage> clsLevelUpPage::create(const LeadUpLevel& record) {
    return std::make_shared<clsLevelUpPage>(record);
}

clsLevelUpPage::clsLevelUpPage(const LeadUpLevel& record) : clsBasePage(kLayout) {
    setLocalZOrder(kZOrder);
    // Events unlocked by the new level become active.
    GetGuideManager().updateEventList();
    // lineupLead() finds nothing when the record's hero is not in the line-up; the layout's own
    // picture then stays.
    if (const std::string body = leadBodyImage(lineupLead(record.leadId)); !body.empty()) {
        setWidgetTexture(ui_.get(), onBoard("img_zhujue"), body);
    }
    setNumberValue(ui_.get(), onBoard("lba_dengji1"), record.oldLevel);
    setNumberValue(ui_.get(), onBoard("lba_dengji2"), record.newLevel);
    setNumberValue(ui_.get(), onBoard("lba_tili1"), record.oldStamina);
    setNumberValue(ui_.get(), onBoard("lba_tili2"), record.newStamina);
    setNumberValue(ui_.get(), onBoard("lba_huoli1"), record.oldVigour);
    setNumberValue(ui_.get(), onBoard("lba_huoli2"), record.newVigour);
    if (auto* mark = getwidget(ui_.get(), onBoard("img_continue"))) {
        mark->setVisible(true);
        mark->runAction(repeatForever(sequence(fadeOut(kBlinkHalf), fadeIn(kBlinkHalf))));
    }
    // Looked up before buildAnnouncement(), which shows the button through this pointer.
    btn_qianwang_ = getwidget<ui::Button>(ui_.get(), onBoard("btn_qianwang"));
    if (btn_qianwang_ != nullptr) {
        addButtonEvent(*btn_qianwang_, [this](ui::Widget&) { onGo(); });
    }
    // The scheduler is shared by the whole director, so a speed set by an earlier page would also
    // rush this entrance and its tap delay.
    engine::director().scheduler().setTimeScale(g_speed);
    buildAnnouncement(record.newLevel);
    addTouchEndEvent(*ui_, [this](ui::Widget&) {
        if (bSkipShow_) {
            hideAndDestroy();
        }
    });
    setTag(kTagLevelUpPage);
}

void clsLevelUpPage::buildAnnouncement(int newLevel) {
    const FunctionAnnouncement announcement = ch_getNewFunctionDescribe(newLevel);
    // No text means the level opens nothing: newFunctionType_ stays empty, and the go button then
    // leads to the hub without a feature page.
    if (announcement.text.empty()) {
        return;
    }
    if (auto* holder = getwidget(ui_.get(), onBoard("pnl_wenzi"))) {
        holder->setVisible(true);
        auto text = clsRichText::create(holder->contentSize());
        text->setString(announcement.text, kTextFontSize);
        text->setAnchorPoint({0, 0});
        text->setPosition(0, 0);
        holder->addChild(text);
    }
    if (btn_qianwang_ != nullptr) {
        btn_qianwang_->setVisible(true);
        if (announcement.image) {
            btn_qianwang_->loadTextureNormal(ui::TextureRef::file(*announcement.image));
        }
    }
    newFunctionType_ = announcement.page;
}

void clsLevelUpPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    auto* content = getwidget(ui_.get(), kContent);
    // The burst must play even without the board, because it is what lets taps in; otherwise the
    // page could not be tapped away.
    if (content == nullptr) {
        playBurst();
        return;
    }
    content->setCascadeOpacityEnabled(true);
    // Scaling works around the anchor point, so it is moved before the scale is set.
    adjustAnchorPointToCenter(*content);
    content->setOpacity(0);
    content->setScale(0.8);
    // Grows from 0.8 to 1.05 in 0.2 s and settles at 1 in another 0.1 s, so the burst starts after
    // 0.3 s.
    content->runAction(
        sequence(spawn(scaleTo(0.2, 1.05), fadeIn(0.2)), scaleTo(0.1, 1), callFunc([this] { playBurst(); })));
}

void clsLevelUpPage::playBurst() {
    auto burst = std::make_shared<clsEffect>();
    burst->initWithType(kBurstEffect);
    // The wait runs as an action of the page, not of the burst, so it does not depend on how long
    // the effect node lives.
    const auto takeTaps = [this] {
        runAction(sequence(delayTime(kTapDelay), callFunc([this] { bSkipShow_ = true; })));
    };
    if (burst->srcType() != EffectTypeArmature) {
        // Only an armature burst reports its end; taps must come in all the same.
        takeTaps();
    } else {
        // Registered before play(), so the end of the burst cannot be missed.
        burst->addEffectFinishEventListener(takeTaps);
    }
    burst->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    addChild(burst, 1);
    burst->play();
}

void clsLevelUpPage::hideAndDestroy() {
    if (closing_) {
        return;
    }
    // Set before the listener runs, so a second tap, or a listener that closes the page again,
    // does not run it twice.
    closing_ = true;
    if (destroyListener_) {
        destroyListener_();
    }
    if (!hubRuns()) {
        // The destroy listener leaves this scene, and the page goes with it.
        return;
    }
    if (auto* root = dynamic_cast<ui::Panel*>(ui_.get())) {
        // The fade below acts on the content only, so the root's background is cleared separately.
        root->setBackgroundOpacity(0);
    }
    auto* content = getwidget(ui_.get(), kContent);
    if (content == nullptr) {
        destroy();
        return;
    }
    // destroy() comes last in the sequence, since the content has to live through its 0.2 s fade.
    content->runAction(sequence(spawn(fadeOut(0.2), scaleTo(0.2, 0.8)), callFunc([this] { destroy(); })));
}

// Over the hub the level and map pages are destroyed and the feature page opens at once. Over
// another scene the same changes are queued with the page manager, to take effect when the hub is
// back.
void clsLevelUpPage::onGo() {
    if (hubRuns()) {
        GetPageManager().destroyPage(kTagLevelPage);
        GetPageManager().destroyPage(kTagMapPage);
        if (auto* hub = GetMainScene()) {
            hub->showUI();
        }
        if (newFunctionType_) {
            GetPageManager().showFunctionPage(*newFunctionType_);
        }
        if (gotoListener_) {
            gotoListener_();
        }
        hideAndDestroy();
        return;
    }
    // A page that is closing already leaves through its destroy listener; leaving again here would
    // pop a second scene.
    if (leaving_ || closing_) {
        return;
    }
    leaving_ = true;
    // The feature is copied into the callback because this page belongs to the scene that is
    // popped before the body runs.
    leaveBattle([feature = newFunctionType_] {
        GetPageManager().addWillDisapperancePageTag(kTagLevelPage);
        GetPageManager().addWillDisapperancePageTag(kTagMapPage);
        // The chapter pages that hid the hub's widgets go, so the hub shows them again.
        if (auto* hub = GetMainScene()) {
            hub->showUI();
        }
        if (feature) {
            if (PagePtr page = GetPageManager().createFunctionPage(*feature)) {
                GetPageManager().addWillAppearancePage(std::move(page));
            }
        }
    });
}

ui::Button* clsLevelUpPage::getGuideTarget(int level) {
    const int current = playerLevel();
    if (current == level) {
        return btn_qianwang_;
    }
    // Asked for level 10, a player at 12 skips the event, while one at 9 gets no target but keeps
    // the event for later.
    if (current > level) {
        GetGuideManager().skipCurrentEvent();
    }
    return nullptr;
}

void clsLevelUpPage::onCleanup() {
    // Whatever sped the scene up, the scene entered next runs at the game's speed.
    engine::director().scheduler().setTimeScale(g_speed);
    clsBasePage::onCleanup();
}
