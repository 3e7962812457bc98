/*
 * Draws the member hall from `g_User` and sends the player's choices to the server. Both tabs go
 * through `showClanList`, which refreshes the red dot, switches the headings, builds one widget
 * per row and stacks them in the scroll list. Row buttons start hidden, and the ones that apply
 * are shown and wired together. Tapping them only sends a request; nothing here changes the player
 * record. The notice is typed into an undrawn edit box, whose text a timer copies to the visible
 * label.
 */
#include "client/pages/clan/members/ClanMessagePage.h"

#include "CH/ch_faction/FactionCosts.h"
#include "CH/ch_faction/FactionOffices.h"
#include "client/SendMsg.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/clan/common/ClanAction.h"
#include "client/user/ClientUser.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Enums.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <faction.pb.h>

namespace {

constexpr const char* kHall = "pnl_juxiandian";
constexpr const char* kTabs = "img_ditu";
constexpr const char* kNoticeArea = "img_ditu3";
constexpr const char* kNoticeBox = "img_dikuang";
constexpr const char* kClearBackground = "res/UI/alpha.png";
constexpr const char* kOwnAvatar = "icon.jpg";
constexpr int kTabsZOrder = 8;
constexpr double kRowGap = 3;

constexpr TipId kTipDissolve = 600018;
constexpr TipId kTipQuit = 600019;
constexpr TipId kTipKickOut = 600020;
constexpr TipId kTipNoJoinRequest = 600025;

// `buildRow` hides all of these first, then the member or request branch shows the ones that
// apply. The appoint menu is in the list so that it starts closed.
constexpr const char* kMemberButtons[] = {"btn_jiesan", "btn_renming", "btn_tichu",  "btn_tuichu",
                                          "btn_tongyi", "btn_jujue",   "pnl_renming"};

void sendDissolve() {
    sendMsg("dissolveFactionRequest", dissolveFactionRequest{}, "dissolveFactionResponse");
}

void sendQuit() {
    sendMsg("quitFactionRequest", quitFactionRequest{}, "quitFactionResponse");
}

void sendKickOut(std::int64_t playerID) {
    kickOutRequest request;
    request.set_playerid(playerID);
    sendMsg("kickOutRequest", request, "kickOutResponse");
}

// The position is set only when appointing, where it is elder; a dismissal leaves the field unset.
void sendOffice(std::int64_t playerID, Enum_oppointDimissType type) {
    appointOrDimissRequest request;
    request.set_playerid(playerID);
    if (type == Enum_oppointDimissType::oppoint) {
        request.set_position(static_cast<int>(Enum_factionPositionType::elder));
    }
    request.set_type(static_cast<int>(type));
    sendMsg("appointOrDimissRequest", request, "appointOrDimissResponse");
}

void sendJoinAnswer(std::int64_t playerID, Enum_agreeRejectType type) {
    agreeOrRejectRequest request;
    request.set_playerid(playerID);
    request.set_type(static_cast<int>(type));
    sendMsg("agreeOrRejectRequest", request, "agreeOrRejectResponse");
}

// A confirmation whose cancel does nothing.
void confirmThen(const TipRequest& tip, TipHandler confirm) {
    showTips(tip, std::move(confirm), [] {});
}

// Shows and wires the button in one step, so a button that was hidden by `buildRow` appears only
// with its handler. A path the layout lacks is skipped.
void onTap(engine::Node& row, const WidgetPath& path, WidgetHandler handler) {
    if (auto* button = getwidget<ui::Button>(&row, path)) {
        button->setVisible(true);
        addButtonEvent(*button, std::move(handler));
    }
}

// A position other than founder or elder gets the ordinary member's badge.
const char* badgeOf(int position) {
    switch (static_cast<Enum_factionPositionType>(position)) {
    case Enum_factionPositionType::creater:
        return "img_zhiwei_zhangmen";
    case Enum_factionPositionType::elder:
        return "img_zhiwei_zhanglao";
    default:
        return "img_menzhong";
    }
}

} // namespace

clsClanMessagePage::clsClanMessagePage() : clsBasePage(kLayout) {
    addButtonStyleAndEvent(ui_.get(), {kHall, kTabs, "btn_xianyou"}, [this](ui::Widget&) { showMembers(); });
    addButtonStyleAndEvent(ui_.get(), {kHall, kTabs, "btn_qingqiu"},
                           [this](ui::Widget&) { showJoinRequests(); });
    addButtonStyleAndEvent(ui_.get(), {kHall, kNoticeArea, "btn_xiugai"},
                           [this](ui::Widget&) { sendNotice(); });
    addNoticeBox();
    // Without a main callback its home button hides the hall, uncovering the clan home.
    ui_->addChild(std::make_shared<clsClanAction>(*this), kBottomBarZOrder);
    setName(kNodeName);
    ShowContent = {getwidget(ui_.get(), {kHall, kNoticeArea}),
                   {getwidget(ui_.get(), {kHall, kTabs}), getwidget(ui_.get(), {"slv_list"})},
                   getwidget(ui_.get(), {"img_biaoti"}),
                   {}};
}

// The label gets the stored notice even if the box is missing from the layout. In that case
// `noticeBox_` stays null, which is why `copyNotice` and `sendNotice` both test it.
void clsClanMessagePage::addNoticeBox() {
    auto* box = getwidget<ui::Widget>(ui_.get(), {kHall, kNoticeArea, kNoticeBox});
    setLabelText(ui_.get(), {kHall, kNoticeArea, kNoticeBox, "lbt_gonggao"},
                 g_User.factionData ? g_User.factionData->notice : std::string(), false);
    if (box == nullptr) {
        return;
    }
    // The box takes the typing; the label over it shows the text, so the box itself is not drawn.
    noticeBox_ = ui::EditBox::create(box->contentSize(), ui::TextureRef::file(kClearBackground));
    noticeBox_->setName("edt_gonggao");
    noticeBox_->setReturnKey(ui::ReturnKey::Done);
    noticeBox_->setAnchorPoint({0, 0});
    noticeBox_->setPosition(0, 0);
    noticeBox_->setOpacity(0);
    box->addChild(noticeBox_);
    // The field is held weakly, so the handler does not keep it alive and a tap after it is gone
    // does nothing.
    addTouchEndEvent(*box, [field = std::weak_ptr(noticeBox_)](ui::Widget&) {
        if (auto open = field.lock()) {
            open->attachWithIME();
        }
    });
}

// An empty box leaves the label alone, so the stored notice stays readable until something is
// typed.
void clsClanMessagePage::copyNotice() {
    if (noticeBox_ && !noticeBox_->text().empty()) {
        setLabelText(ui_.get(), {kHall, kNoticeArea, kNoticeBox, "lbt_gonggao"}, noticeBox_->text(), false);
    }
}

// Sends the text of the edit box, not of the label. An empty box sends nothing, so a notice that
// was merely displayed is not sent back and an empty one cannot be set from here.
void clsClanMessagePage::sendNotice() {
    if (!noticeBox_ || noticeBox_->text().empty()) {
        return;
    }
    modifyNoticeRequest request;
    request.set_notice(noticeBox_->text());
    sendMsg("modifyNoticeRequest", request, "modifyNoticeResponse");
}

void clsClanMessagePage::show() {
    // Started on the first show: a timer bound to the hall needs the hall owned already.
    if (scheduleID == engine::EntryHandle{}) {
        // The test on the handle keeps a later show from starting a second timer.
        scheduleID = schedule([this](double) { copyNotice(); }, kNoticeCopySeconds);
    }
    showMembers();
    showWithType(PageShowType::Move);
}

// With members in the record, this returns to the member tab even if the join requests were on
// display.
void clsClanMessagePage::update() {
    showMembers();
}

void clsClanMessagePage::showMembers() {
    // Passes a copy of the list, so the sorting done later leaves the record's own order as it
    // was. An absent list counts as an empty one.
    showClanList(g_User.memberData.value_or(std::vector<FactionMember>{}), kTypeMemberList);
}

void clsClanMessagePage::showJoinRequests() {
    showClanList(g_User.joinRequestList.value_or(std::vector<FactionMember>{}), kTypeJoinRequestList);
}

void clsClanMessagePage::showClanList(std::vector<FactionMember> rows, int kind) {
    // Done before the empty check, so the dot is brought up to date even when no row is drawn.
    remindJoinRequest();
    if (rows.empty()) {
        if (kind == kTypeJoinRequestList) {
            showTips(kTipNoJoinRequest);
        }
        return;
    }
    // The headings change only once there are rows to draw. Switching them before the empty check
    // would leave the new tab's heading over the other tab's rows.
    showKind(kind);
    if (kind == kTypeMemberList) {
        // Join requests skip the sort and keep the order of the record.
        sortMemberRows(rows);
    }
    std::vector<ui::WidgetPtr> built;
    for (const FactionMember& row : rows) {
        // A row whose layout could not be created is left out, and the others close up.
        if (ui::WidgetPtr widget = buildRow(row, kind)) {
            built.push_back(std::move(widget));
        }
    }
    placeRows(built);
}

void clsClanMessagePage::showKind(int kind) {
    const bool members = kind == kTypeMemberList;
    setWidgetVisible(ui_.get(), {kHall, kTabs, "img_xianyou"}, members);
    setWidgetVisible(ui_.get(), {kHall, kTabs, "img_qingqiu"}, !members);
    setWidgetVisible(ui_.get(), {kHall, kTabs, "img_chengyuan"}, members);
    setWidgetVisible(ui_.get(), {kHall, kTabs, "lba_chengyuan"}, members);
    if (members) {
        const std::optional<FactionData>& data = g_User.factionData;
        // Shows the count against the limit for the clan's level, such as "12/30". Without clan
        // data the count is 0 and the limit is the one for level 0.
        setNumberValue(ui_.get(), {kHall, kTabs, "lba_chengyuan"},
                       std::to_string(data ? data->memberCount : 0) + "/" +
                           std::to_string(ch_getFactionMemberCount(data ? data->level : 0)));
    }
}

// Replaces all rows, stacking from the top down in coordinates that grow upwards. With two rows
// 100 high, a gap of 3 and a list 500 high, the bottoms lie at 397 and 294.
void clsClanMessagePage::placeRows(const std::vector<ui::WidgetPtr>& rows) {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {"slv_list"});
    if (list == nullptr) {
        return;
    }
    list->innerContainer().removeAllChildren();
    double total = 0;
    for (const ui::WidgetPtr& row : rows) {
        total += row->contentSize().height + kRowGap;
    }
    const engine::Size area = list->contentSize();
    // The content is never lower than the visible area; otherwise a few short rows would not start
    // at the list's top edge.
    list->setInnerContainerSize({area.width, std::max(total, area.height)});
    double top = list->innerContainerSize().height;
    for (const ui::WidgetPtr& row : rows) {
        top -= kRowGap + row->contentSize().height;
        row->setAnchorPoint({0.5, 0});
        row->setPosition(area.width / 2, top);
        list->innerContainer().addChild(row);
    }
    list->jumpToTop();
}

// Builds a row for either kind from the same layout: common fields first, then the parts that
// depend on the kind. Returns null if the layout cannot be created, which `showClanList` skips.
ui::WidgetPtr clsClanMessagePage::buildRow(const FactionMember& row, int kind) {
    ui::WidgetPtr widget = createwidget(kRowLayout);
    if (!widget) {
        return nullptr;
    }
    engine::Node* node = widget.get();
    widget->setName(rowName(row.playerID));
    const bool member = kind == kTypeMemberList;
    setLabelText(node, {"img_ditu", "lbt_name"}, row.playerName, false);
    setNumberValue(node, {"img_ditu", "img_lv", "lba_lv"}, std::to_string(row.level));
    setNumberValue(node, {"lba_zhandouli"}, std::to_string(row.totalfighting));
    setNumberValue(node, {"lba_banggong"}, std::to_string(row.totalContribution));
    setLabelText(node, {"img_bg", "lbt_zuihoushangxian2"},
                 lastLoginText(row.lastLoginTime, host::calendarTime()), false);
    for (const char* part : {"img_banggong", "lba_banggong"}) {
        setWidgetVisible(node, {part}, member);
    }
    for (const char* part : {"lbt_zuihoushangxian", "lbt_zuihoushangxian2"}) {
        setWidgetVisible(node, {"img_bg", part}, member);
    }
    for (const char* badge : {"img_zhiwei_zhangmen", "img_zhiwei_zhanglao", "img_menzhong"}) {
        // The `string_view` makes this compare the text of the names; two plain `const char*`
        // would compare addresses. At most one badge stays visible, and none on a join request.
        setWidgetVisible(node, {"img_bg", badge}, member && badge == std::string_view(badgeOf(row.position)));
    }
    // Must come before the two calls at the end, which make single buttons visible again.
    for (const char* button : kMemberButtons) {
        setWidgetVisible(node, {button}, false);
    }
    const bool own = member && g_User.playerid && row.playerID == *g_User.playerid;
    if (auto* icon = getwidget<ui::Widget>(node, {"img_icon"})) {
        // The player's own row uses the fixed avatar file, others one named by id: player 42 has
        // "icon42.jpg".
        loadStoredIcon(own ? std::string(kOwnAvatar) : "icon" + std::to_string(row.playerID) + ".jpg", *icon,
                       row.role);
    }
    if (member) {
        showMemberActions(*node, row);
    } else {
        showJoinAnswers(*node, row);
    }
    return widget;
}

// `ch_getMemberActions` decides from the viewer's position, the member's position and whether the
// row is the viewer's own; this only maps its flags to buttons. The handlers capture the id by
// value because `member` refers to an element of a list that is gone once `showClanList` returns.
void clsClanMessagePage::showMemberActions(engine::Node& row, const FactionMember& member) {
    const bool own = g_User.playerid && member.playerID == *g_User.playerid;
    const MemberActions actions = ch_getMemberActions(g_User.factionPosition, own,
                                                      static_cast<Enum_factionPositionType>(member.position));
    const std::int64_t id = member.playerID;
    if (actions.dissolve) {
        // Dissolving, leaving and expelling ask for confirmation first; the office buttons further
        // down send at once.
        onTap(row, {"btn_jiesan"}, [](ui::Widget&) { confirmThen(kTipDissolve, sendDissolve); });
    }
    if (actions.leave) {
        onTap(row, {"btn_tuichu"}, [](ui::Widget&) { confirmThen(kTipQuit, sendQuit); });
    }
    if (actions.expel) {
        // The name is the tip's argument, so a name with "%" or colour markup shows as written.
        onTap(row, {"btn_tichu"}, [id, name = member.playerName](ui::Widget&) {
            confirmThen(TipRequest(kTipKickOut, name), [id] { sendKickOut(id); });
        });
    }
    if (actions.appoint) {
        // The menu and the button that toggles it belong to the same row. A row without the menu
        // still gets the button, whose tap then does nothing.
        engine::Node* menu = getwidget(&row, {"pnl_renming"});
        onTap(row, {"btn_renming"}, [menu](ui::Widget&) {
            if (menu != nullptr) {
                menu->setVisible(!menu->isVisible());
            }
        });
        onTap(row, {"pnl_renming", "btn_zhanglao"},
              [id](ui::Widget&) { sendOffice(id, Enum_oppointDimissType::oppoint); });
        onTap(row, {"pnl_renming", "btn_jiezhi"},
              [id](ui::Widget&) { sendOffice(id, Enum_oppointDimissType::dimiss); });
    }
}

// Both buttons send the same request and differ only in its type.
void clsClanMessagePage::showJoinAnswers(engine::Node& row, const FactionMember& request) {
    const std::int64_t id = request.playerID;
    onTap(row, {"btn_tongyi"}, [id](ui::Widget&) { sendJoinAnswer(id, Enum_agreeRejectType::agree); });
    onTap(row, {"btn_jujue"}, [id](ui::Widget&) { sendJoinAnswer(id, Enum_agreeRejectType::reject); });
}

void clsClanMessagePage::remindJoinRequest() {
    engine::Node* tabs = getwidget(ui_.get(), {kHall, kTabs});
    if (tabs == nullptr) {
        return;
    }
    tabs->setLocalZOrder(kTabsZOrder);
    // The old dot goes first, so repeated calls do not pile up dots and a condition that no longer
    // holds leaves none.
    tabs->removeChildByTag(kRemindImgTag);
    if (!g_User.remindJoinRequestCondition()) {
        return;
    }
    if (engine::Node* tab = getwidget(tabs, {"btn_qingqiu"})) {
        const engine::Size size = tab->contentSize();
        // The tab's top left corner in its parent's coordinates, whatever its anchor. A tab of 100
        // by 40 anchored at its centre at (200, 300) gives (150, 320).
        const engine::Vec2 corner = tab->position() - engine::Vec2{tab->anchorPoint().x * size.width,
                                                                   (tab->anchorPoint().y - 1) * size.height};
        addRemindImg(tabs, corner);
    }
}

void clsClanMessagePage::onCleanup() {
    // The timer's callback uses this page, so it is cancelled before the rest is torn down. The
    // exchange also empties the handle, so a later `show` would start a new timer.
    unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
