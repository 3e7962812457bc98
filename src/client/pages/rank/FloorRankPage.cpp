/*
 * Asks the server for the first page of the floor ranking when constructed and draws each list
 * that arrives through updateFloorRank. initView sorts the list, captions the own place and then
 * lays the rows, so a new list replaces the view without reopening the popup. Closing runs once,
 * guarded by closing_, and destroys the page when its animation ends.
 */
#include "client/pages/rank/FloorRankPage.h"

#include "client/SendMsg.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/rank/RankPopup.h"
#include "client/pages/rank/RankRows.h"
#include "client/user/ClientUser.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TextureCache.h"

#include <memory>

namespace {

constexpr PopupClosing kClosing{0.25, 0.25, 0.7};

void fillFloorRow(ui::Widget& row, const RankEntryMsg& entry) {
    fillRankRowEntry(row, entry);
    // The leaderboard sets the count columns per board on the same rows.
    setWidgetVisible(&row, {"lba_shouji"}, true);
    setWidgetVisible(&row, {"lba_guanqia"}, false);
    setWidgetVisible(&row, {"lba_meili"}, false);
    setWidgetVisible(&row, {"lba_shanghai"}, false);
    setNumberValue(&row, {"lba_shouji"}, entry.floorlevel());
}

} // namespace

clsFloorRankPage::clsFloorRankPage() : clsBasePage(kRankPopupLayout) {
    setTag(kTagFloorRankPage);
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hideAndDestroy(); });
    placeRankPopupPanel(*ui_);
    showRankPopupTitles(*ui_, true, true, false);
    rankRequest request;
    request.set_page(1);
    request.set_type(VAR_RankType_FloorLevel);
    sendMsg("rankRequest", request, "rankResponse");
}

void clsFloorRankPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    setTag(kTagFloorRankPage);
    if (engine::Node* panel = rankPopupPanel(*ui_)) {
        playPopupOpening(*panel, panel->scale());
    }
}

void clsFloorRankPage::hideAndDestroy() {
    // A second tap during the animation must not start another closing, which would call destroy
    // twice.
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, rankPopupPanel(*ui_), kClosing, [this] { destroy(); });
}

void clsFloorRankPage::updateFloorRank(const RankList& list) {
    initView(list);
}

// Taken by value because it is sorted here and then moved into the row callback; the own place has
// to be read before that move.
void clsFloorRankPage::initView(RankList list) {
    sortByRank(list);
    const std::optional<int> own = g_User.playerid ? rankOf(list, *g_User.playerid) : std::nullopt;
    // A place of 0 is treated like a missing one, as not ranked.
    showRankPopupOwnPlace(*ui_, own.value_or(0) == 0 ? std::nullopt : own);
    ui::ScrollView* view = rankPopupList(*ui_);
    if (view == nullptr) {
        return;
    }
    // The callback shares ownership of the list, so rows filled after this method returns still
    // read live entries.
    auto entries = std::make_shared<const RankList>(std::move(list));
    layRankRows(*view, entries->size(), [entries](ui::Widget& row, std::size_t k) {
        if (k < entries->size()) {
            fillFloorRow(row, (*entries)[k]);
        }
    });
}

void clsFloorRankPage::onCleanup() {
    // The rows belong to the shared pool, so the list is emptied before the base clean-up.
    if (ui::ScrollView* view = rankPopupList(*ui_)) {
        emptyRankList(*view);
    }
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
