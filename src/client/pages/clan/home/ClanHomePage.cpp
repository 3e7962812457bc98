/*
 * Runs the clan home: a header drawn from g_User and buildings that open halls on top of it. The
 * constructor records where the notice rests, starts the clouds, binds the buildings and draws the
 * header. A hall is made on its first successful tap, added as a child and kept in its own member,
 * so later taps only show it again. update redraws the visible halls and then goes through
 * initView, which also refreshes the picture and the join-request dot.
 */
#include "client/pages/clan/home/ClanHomePage.h"

#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/clan/common/ClanAction.h"
#include "client/pages/clan/contribute/ClanContributePage.h"
#include "client/pages/clan/store/ClanStorePage.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"
#include "platform/ui/Button.h"

#include <string_view>

namespace {

const WidgetPath kBuildings{"pnl_ditu", "img_dixing"};
const WidgetPath kHeader{"pnl_ditu", "pnl_biaoti"};
const WidgetPath kNotice{"pnl_ditu", "pnl_biaoti", "pnl_gonggao", "lbt_gonggao"};
const WidgetPath kJoinDot{"pnl_ditu", "img_dixing", "btn_juxiandian", "img_juxiandian"};

// The characters of a UTF-8 text: its bytes that start a character (those outside 0x80 to
// 0xC1, the continuation bytes and the two that start no character).
int noticeLength(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A three-byte character such as E4 BD A0 counts once: E4 is above C1, while BD and A0
        // fall in the skipped range.
        if (byte < 0x80 || byte > 0xC1) {
            ++count;
        }
    }
    return count;
}

} // namespace

clsClanHomePage::clsClanHomePage() : clsBasePage(kLayout) {
    // running() finds the page by this tag.
    setTag(kTagClanHomePage);
    if (engine::Node* notice = getwidget(ui_.get(), kNotice)) {
        // Taken before initView, which puts the notice back to this position on every redraw.
        noticPosition_ = notice->position();
    }
    startClouds();
    bindBuildings();
    initView();
    addBottomBar();
}

void clsClanHomePage::addBottomBar() {
    auto bar = std::make_shared<clsClanAction>(*this);
    bar->setName(kBottomBarName);
    // Back to the hub: the home goes, its halls with it.
    bar->setCallBackMain([this] { destroy(); });
    ui_->addChild(bar, kBottomBarZOrder);
    bar->show();
}

clsClanHomePage* clsClanHomePage::running() {
    engine::Scene* scene = engine::director().runningScene();
    // A missing child or one of another class both give a null pointer, so callers have one check
    // to make.
    return scene == nullptr ? nullptr : dynamic_cast<clsClanHomePage*>(scene->childByTag(kTagClanHomePage));
}

void clsClanHomePage::startClouds() {
    if (engine::Node* clouds = getwidget(ui_.get(), {"pnl_ditu", "img_yun"})) {
        // The second move undoes the first, so the clouds end each two-second round where they
        // began and do not drift.
        clouds->runAction(
            engine::repeatForever(engine::sequence(engine::moveBy(kCloudSeconds, {0, kCloudRise}),
                                                   engine::moveBy(kCloudSeconds, {0, -kCloudRise}))));
    }
}

void clsClanHomePage::bindBuildings() {
    engine::Node* buildings = getwidget(ui_.get(), kBuildings);
    // A building missing from the layout is skipped, and the others are still bound.
    const auto bind = [buildings](const char* name, std::function<void()> action) {
        if (auto* button = getwidget<ui::Button>(buildings, {name})) {
            addButtonEvent(*button, [action = std::move(action)](ui::Widget&) { action(); });
        }
    };
    bind("btn_gongxiangtang", [this] { openContributeHall(); });
    bind("btn_fumo", [this] { openBoss(); });
    bind("btn_danjiange", [this] { openStore(); });
    bind("btn_juxiandian", [this] { openHall(clanMessagePage_, ClanHall::Members); });
    bind("btn_mengxiantai", [] { showTips(kTipComingSoon); });
}

void clsClanHomePage::addHall(const std::shared_ptr<clsBasePage>& hall) {
    addChild(hall, kHallZOrder);
}

void clsClanHomePage::openContributeHall() {
    if (!clanContributePage_) {
        clanContributePage_ = std::make_shared<clsClanContributePage>();
        addHall(clanContributePage_);
    }
    clanContributePage_->show();
}

void clsClanHomePage::openStore() {
    if (!clanStorePage_) {
        clanStorePage_ = std::make_shared<clsClanStorePage>();
        addHall(clanStorePage_);
    }
    clanStorePage_->show();
}

// A new member waits a day; the join time is the device clock's, as the member list gave it.
// Before any member list has arrived the time is 0, and the hall opens.
void clsClanHomePage::openBoss() {
    // The tip shows only while the time since joining is below the limit; at exactly the limit the
    // hall opens.
    if (host::calendarTime() - static_cast<double>(g_User.joinFactionTime) < VAR_ATK_FACTION_BOSS_TIME) {
        showTips(kTipBossNotYet);
        return;
    }
    openHall(clanBossPage_, ClanHall::Boss);
}

// hall is a reference to the page's own member, so a hall made here is kept for the next tap. When
// no maker is registered the member stays empty, nothing opens, and the next tap asks again.
void clsClanHomePage::openHall(std::shared_ptr<clsBasePage>& hall, ClanHall kind) {
    if (!hall) {
        hall = makeClanHall(kind);
        if (!hall) {
            return;
        }
        addHall(hall);
    }
    hall->show();
}

void clsClanHomePage::initView() {
    // Without clan data the header texts stay as they are, but the picture and the dot are still
    // refreshed.
    if (g_User.factionData) {
        const FactionData& clan = *g_User.factionData;
        setLabelText(ui_.get(), {"pnl_ditu", "pnl_biaoti", "lbt_mingzi"}, clan.name, false);
        setNumberValue(ui_.get(), {"pnl_ditu", "pnl_biaoti", "img_dikuang", "lba_dengji"}, clan.level);
        setLabelText(ui_.get(), kNotice, clan.notice, false);
        if (engine::Node* notice = getwidget(ui_.get(), kNotice)) {
            // initView runs on every update, so the earlier scroll has to stop before the notice
            // returns to its start; otherwise the old and new movements would run together, and a
            // notice that is now short would go on moving.
            notice->stopAllActions();
            notice->setPosition(noticPosition_);
            // A notice of 20 characters stays still and one of 21 scrolls. Each round rests 2
            // seconds, rises 120 in 7 seconds and jumps back to the start, which keeps the
            // relative moves from adding up.
            if (noticeLength(clan.notice) > kNoticeStillLength) {
                notice->runAction(engine::repeatForever(engine::sequence(
                    engine::delayTime(kNoticeRest), engine::moveBy(kNoticeRiseSeconds, {0, kNoticeRise}),
                    engine::place(noticPosition_))));
            }
        }
    }
    refreshIcon();
    remindJoinRequest();
}

void clsClanHomePage::refreshIcon() {
    auto* frame = getwidget<ui::Widget>(ui_.get(), {"pnl_ditu", "pnl_biaoti", "img_touxiang"});
    if (frame == nullptr) {
        return;
    }
    // Each refresh builds a new clipped picture, so the previous one is removed first or they
    // would pile up in the frame.
    frame->removeAllChildren();
    const std::optional<std::string> stored = storedPicture(kClanPictureFile);
    if (stored) {
        // A newer picture replaces the one cached under its name.
        engine::textureCache().removeTextureForKey(*stored);
    }
    // Created after the cached texture is dropped, so that a stored picture is read from its file
    // again. Without a stored picture the default one is used.
    auto picture = engine::Sprite::create(stored ? std::string_view(*stored) : kDefaultClanPicture);
    picture->setScale(kClanPictureScale);
    // The stencil gives the picture its outline: only the part of the scaled picture that lies
    // within it is drawn.
    auto clip = engine::ClippingNode::create(engine::Sprite::create(kClanPictureStencil));
    clip->addChild(picture);
    clip->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
    frame->addChild(clip);
}

void clsClanHomePage::remindJoinRequest() {
    engine::Node* sign = getwidget(ui_.get(), kJoinDot);
    if (sign == nullptr) {
        return;
    }
    if (g_User.remindJoinRequestCondition()) {
        // The dot is placed at the building sign's upper left corner: x is 0 and y the sign's full
        // height.
        addRemindImg(sign, engine::Vec2{0, sign->contentSize().height});
    } else {
        sign->removeChildByTag(kRemindImgTag);
    }
}

void clsClanHomePage::show() {
    // The opening movement runs only when the page was really added to the scene.
    if (addToRunningScene(kZOrder)) {
        pop_.popIn(*ui_);
    }
}

void clsClanHomePage::update() {
    // The casts bring the differing hall types to one pointer type, which the braced list needs.
    // Halls not yet made are null and are skipped, as are hidden ones, so a hidden hall is not
    // redrawn from here.
    for (clsBasePage* hall : {static_cast<clsBasePage*>(clanContributePage_.get()),
                              static_cast<clsBasePage*>(clanBossPage_.get()),
                              static_cast<clsBasePage*>(clanStorePage_.get()), clanMessagePage_.get()}) {
        if (hall != nullptr && hall->isVisible()) {
            hall->update();
        }
    }
    initView();
}

void clsClanHomePage::onCleanup() {
    clsBasePage::onCleanup();
    // Runs after the base class has cleaned up, and drops cached textures that nothing uses any
    // more.
    engine::textureCache().removeUnusedTextures();
}
