/*
 * Fills the hall's widgets from g_User and sends the player's donations and chest claims. The
 * constructor sets the fixed prices and gains and binds the buttons; update() writes what changes,
 * and show() calls it before the page moves in. The donate and claim buttons send requests without
 * touching the numbers, so a later update() is what shows a result. The reward preview and the
 * record ticker run on their own: the first through previewPop_, the second as an endless action
 * on recordText_.
 */
#include "client/pages/clan/contribute/ClanContributePage.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/SendMsg.h"
#include "client/pages/clan/common/ClanAction.h"
#include "client/pages/clan/contribute/ContributionRecords.h"
#include "client/pages/clan/contribute/DonateChests.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include <faction.pb.h>

namespace {

const WidgetPath kBoard{"pnl_gongxiantang", "img_ditu"};
const WidgetPath kInfo{"pnl_gongxiantang", "pnl_xinxikuang"};
const WidgetPath kTicker{"pnl_gongxiantang", "img_ditu", "pnl_gongxianxinxi"};
const WidgetPath kPreview{"pnl_jiangli"};
const WidgetPath kPreviewBox{"pnl_jiangli", "img_bg"};

// In button order: index i serves both donate button i + 1 and gain label i + 1, so reordering the
// kinds would part the buttons from the prices set in the constructor.
constexpr Enum_donateType kKinds[] = {Enum_donateType::low, Enum_donateType::normal, Enum_donateType::height};

// The reward preview: four icons a row in cells of 100 points, 20 apart across and 10 down;
// each comes in after the one before it.
constexpr int kPreviewColumns = 4;
constexpr double kPreviewCell = 100;
constexpr double kPreviewColumnGap = 20;
constexpr double kPreviewRowGap = 10;
constexpr double kPreviewFirstDelay = 0.3;
constexpr double kPreviewStagger = 0.05;
constexpr int kPreviewOpacity = 100;

void sendDonate(Enum_donateType kind) {
    donateRequest request;
    request.set_donatetype(static_cast<int>(kind));
    sendMsg("donateRequest", request, "donateResponse");
}

// The claimed count is stored before the request goes out, so that the answer finds the number
// from before this claim. While an earlier answer is still pending, the stored count is left as it
// is.
void sendClaim() {
    rememberClaimedChests(g_User.donateAwardGainCount.value_or(0),
                          g_eventResponse.isPending("donateRewardResponse"));
    sendMsg("donateRewardRequest", donateRewardRequest{}, "donateRewardResponse");
}

// Hidden matches neither test, so both widgets disappear; at most one of the two is visible for a
// given state.
void setChest(engine::Node* bar, const char* claimable, const char* locked, ChestState state) {
    setWidgetVisible(bar, {claimable}, state == ChestState::Claimable);
    setWidgetVisible(bar, {locked}, state == ChestState::Locked);
}

} // namespace

clsClanContributePage::clsClanContributePage() : clsBasePage(kLayout) {
    setName(kClassName);
    engine::Node* board = getwidget(ui_.get(), kBoard);
    setNumberValue(board, {"lba_yinliang"}, ch_getDonateCost(Enum_donateType::low).gold);
    setNumberValue(board, {"lba_yuanbao1"}, ch_getDonateCost(Enum_donateType::normal).gems);
    setNumberValue(board, {"lba_yuanbao2"}, ch_getDonateCost(Enum_donateType::height).gems);
    for (int i = 0; i < 3; ++i) {
        setNumberValue(board, {"img_gongxiandu" + std::to_string(i + 1), "lba_gongxiandu"},
                       ch_getContributionGain(kKinds[i]));
    }
    bindButtons();
    fillGroups();
    // Without a main callback the bar's home button hides the hall, uncovering the clan home.
    auto bar = std::make_shared<clsClanAction>(*this);
    bar->setName(kBottomBarName);
    ui_->addChild(bar, kBottomBarZOrder);
}

void clsClanContributePage::bindButtons() {
    engine::Node* board = getwidget(ui_.get(), kBoard);
    for (int i = 0; i < 3; ++i) {
        addButtonStyleAndEvent(board, {"btn_gongxiang" + std::to_string(i + 1)},
                               [kind = kKinds[i]](ui::Widget&) { sendDonate(kind); });
    }
    for (const char* claim : {"btn_kelingqu", "btn_kelingqu2"}) {
        addButtonStyleAndEvent(board, {"img_jindutiao", claim}, [](ui::Widget&) { sendClaim(); });
    }
    // The locked widgets open the preview instead of claiming: 1 is the first chest's award, 2 the
    // second's.
    addButtonStyleAndEvent(board, {"img_jindutiao", "btn_weidacheng"},
                           [this](ui::Widget&) { showAwardView(ch_getDonateAward(1)); });
    addButtonStyleAndEvent(board, {"img_jindutiao", "btn_weidacheng2"},
                           [this](ui::Widget&) { showAwardView(ch_getDonateAward(2)); });
    addButtonStyleAndEvent(board, {"btn_paiming"}, [](ui::Widget&) {
        searchFactionRequest request;
        request.set_name("");
        sendMsg("searchFactionRequest", request, "searchFactionResponse");
    });
    if (auto* preview = getwidget<ui::Widget>(ui_.get(), kPreview)) {
        addTouchEndEvent(*preview, [this](ui::Widget&) { hideAwardView(); });
    }
}

void clsClanContributePage::fillGroups() {
    engine::Node* board = getwidget(ui_.get(), kBoard);
    ContentEntry donations;
    for (const char* name : {"img_xianglu", "btn_gongxiang1", "btn_gongxiang2", "btn_gongxiang3",
                             "lba_yuanbao1", "lba_yuanbao2", "img_yuanbao", "img_yuanbao2", "lba_yinliang",
                             "img_yinliang", "img_gongxiandu1", "img_gongxiandu2", "img_gongxiandu3"}) {
        donations.add(getwidget(board, {name}));
    }
    // Four groups in a fixed order: the first two stay empty, the third holds the title, the info
    // panel and img_dikuang, and the fourth the donation widgets gathered above.
    ShowContent = {ContentEntry(), ContentEntry(),
                   ContentEntry({getwidget(ui_.get(), {"pnl_gongxiantang", "img_biaoti"}),
                                 getwidget(ui_.get(), kInfo), getwidget(board, {"img_dikuang"})}),
                   donations};
}

void clsClanContributePage::show() {
    update();
    showWithType(PageShowType::Move);
}

void clsClanContributePage::update() {
    engine::Node* board = getwidget(ui_.get(), kBoard);
    engine::Node* info = getwidget(ui_.get(), kInfo);
    // Without clan data a default FactionData stands in, so the labels are still written rather
    // than left at old values.
    const FactionData clan = g_User.factionData.value_or(FactionData{});
    setLabelText(board, {"img_ditiao", "lbt_mingcheng"}, clan.name, false);
    setLabelText(board, {"img_ditiao", "lbt_dengji2"}, std::to_string(clan.level), false);
    setNumberValue(info, {"lba_zonggongxian"},
                   std::to_string(clan.contribution) + "/" +
                       std::to_string(ch_getUpdateFactionCost(clan.level)));
    setNumberValue(info, {"lba_gerengongxian"}, static_cast<double>(g_User.totalContribution.value_or(0)));
    setNumberValue(info, {"lba_gongxun"}, static_cast<double>(g_User.contribution.value_or(0)));
    setNumberValue(board, {"lba_gongxianjiangli"},
                   std::to_string(clan.todayContribution) + "/" + std::to_string(VAR_TODAYCONTRIBUTION_MAX));
    // The limit less the donations made, held at 0 if the count ever exceeds the limit. A missing
    // count means none made.
    setNumberValue(board, {"img_gongxiangcishu", "lba_kegongxiang"},
                   std::max(0, VAR_DONATE_MAX_COUNT - g_User.donateCount.value_or(0)));
    // The cast to double comes before the division, since whole-number division would give 0 until
    // the goal is reached. Half the goal gives 50, and anything past the goal stays at 100.
    setLoadingBarPercent(
        board, {"ldb_jinribanggong"},
        std::clamp(static_cast<double>(clan.todayContribution) / VAR_TODAYCONTRIBUTION_MAX * 100, 0.0,
                   100.0));
    setChests();
}

void clsClanContributePage::setChests() {
    engine::Node* bar = getwidget(ui_.get(), {"pnl_gongxiantang", "img_ditu", "img_jindutiao"});
    const FactionData clan = g_User.factionData.value_or(FactionData{});
    const DonateChests chests = donateChests(g_User.donateAwardGainCount.value_or(0), clan.todayContribution);
    setChest(bar, "btn_kelingqu", "btn_weidacheng", chests.first);
    setChest(bar, "btn_kelingqu2", "btn_weidacheng2", chests.second);
}

void clsClanContributePage::showAwardView(const LootList& loots) {
    setWidgetVisible(ui_.get(), kPreview, true);
    showAwardIcons(loots);
    if (engine::Node* box = getwidget(ui_.get(), kPreviewBox)) {
        previewPop_.popIn(*box);
    }
}

void clsClanContributePage::showAwardIcons(const LootList& loots) {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {"pnl_jiangli", "img_bg", "slv_item"});
    if (list == nullptr) {
        return;
    }
    // The previous preview's icons go first; otherwise the awards of both chests would pile up in
    // one list.
    list->innerContainer().removeAllChildren();
    const engine::Size view = list->contentSize();
    // Division rounded up: 5 loots give (5 + 3) / 4 = 2 rows, which need 2 * 100 + 1 * 10 = 210
    // points. The max keeps an empty list from counting a negative gap.
    const auto rows = static_cast<double>((loots.size() + kPreviewColumns - 1) / kPreviewColumns);
    const double needed = rows * kPreviewCell + std::max(0.0, rows - 1) * kPreviewRowGap;
    // The container is not made lower than it already is. The rows below are placed down from this
    // height, so a short list still starts at the top.
    const double inner = std::max(needed, list->innerContainer().contentSize().height);
    list->setInnerContainerSize({view.width, inner});
    for (std::size_t i = 0; i < loots.size(); ++i) {
        const LootTriple& loot = loots[i];
        std::shared_ptr<clsIconManager> icon =
            getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id, loot.count);
        const auto column = static_cast<double>(i % kPreviewColumns);
        const auto row = static_cast<double>(i / kPreviewColumns);
        // Positions are cell centres, counted down from the top edge. Icon 5 is in column 1, row
        // 1: x = 1 * 120 + 50 = 170 and y = inner - 110 - 50, which is 140 when inner is 300.
        icon->setPosition(column * (kPreviewCell + kPreviewColumnGap) + kPreviewCell / 2,
                          inner - row * (kPreviewCell + kPreviewRowGap) - kPreviewCell / 2);
        icon->setVisible(false);
        icon->setScale(0.5);
        icon->setOpacity(0);
        // Icon i waits 0.3 + 0.05 * i seconds, so icon 4 appears after 0.5. It then grows from
        // half size to 1.1 while fading in, and settles at 1.
        icon->runAction(engine::sequence(
            engine::delayTime(kPreviewFirstDelay + kPreviewStagger * static_cast<double>(i)), engine::show(),
            engine::spawn(engine::fadeIn(0.1), engine::scaleTo(0.1, 1.1)), engine::scaleTo(0.05, 1.0)));
        list->innerContainer().addChild(icon);
    }
}

void clsClanContributePage::hideAwardView() {
    auto* preview = getwidget<ui::Panel>(ui_.get(), kPreview);
    engine::Node* box = getwidget(ui_.get(), kPreviewBox);
    if (preview == nullptr || box == nullptr) {
        return;
    }
    // The panel's background vanishes at once while the box still shrinks; the closing step puts
    // it back to 100 for the next preview.
    preview->setBackgroundOpacity(0);
    // Taken before the shrink starts, so that the closing step can undo it.
    const double scale = box->scale();
    previewPop_.popOut(
        *box,
        [preview, box, scale] {
            preview->setBackgroundOpacity(kPreviewOpacity);
            box->setScale(scale);
            preview->setVisible(false);
        },
        ClanPop::Shrink::ToEightTenths);
}

void clsClanContributePage::showRecord() {
    const std::vector<ContributionRecord>& records = g_User.contributionRecord;
    engine::Node* area = getwidget(ui_.get(), kTicker);
    if (records.empty() || area == nullptr) {
        return;
    }
    const engine::Size size = area->contentSize();
    if (!recordText_) {
        recordText_ = clsRichText::create(size);
        area->addChild(recordText_);
    }
    recordIndex_ = 1;
    showRecordAt(recordIndex_);
    // The old loop must go before a new one starts, or two would move the same node, which is kept
    // from call to call.
    recordText_->stopAllActions();
    recordText_->setPosition(size.width / 2, size.height / 2);
    // One turn for an area 40 high: the text rests at y = 20, slides to -20, jumps to 60, takes
    // the next record there and slides back to 20. Each turn ends where it began, so the relative
    // moves add up to no drift.
    recordText_->runAction(engine::repeatForever(
        engine::sequence(engine::delayTime(kTickerRest), engine::moveBy(kTickerMove, {0, -size.height}),
                         engine::place({size.width / 2, size.height * 1.5}), engine::callFunc([this] {
                             // The size is read at each turn, since the list can change while the
                             // ticker runs. With 3 records the index goes 1, 2, 3, 1.
                             const auto count = static_cast<int>(g_User.contributionRecord.size());
                             recordIndex_ = recordIndex_ >= count ? 1 : recordIndex_ + 1;
                             showRecordAt(recordIndex_);
                         }),
                         engine::moveBy(kTickerMove, {0, -size.height}))));
}

void clsClanContributePage::showRecordAt(int index) {
    const std::vector<ContributionRecord>& records = g_User.contributionRecord;
    // The index counts from 1; one past the end, or an empty list, leaves the text as it is.
    if (recordText_ && index >= 1 && index <= static_cast<int>(records.size())) {
        showContributionRecord(*recordText_, records[static_cast<std::size_t>(index - 1)].content);
    }
}
