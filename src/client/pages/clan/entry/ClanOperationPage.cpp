/*
 * Builds the page on which a player without a clan searches, joins or founds one. The constructor
 * wires the search box, the founding button and the bottom bar; the rows come later, when
 * showClanList is given the entries of an answer. Each row shows either its join button or the
 * applied mark, decided by g_User.factionApplyList when it is built. rows_ keeps the rows by clan
 * id so that a refusal can turn one row back without a new list.
 */
#include "client/pages/clan/entry/ClanOperationPage.h"

#include "client/SendMsg.h"
#include "client/pages/clan/common/ClanAction.h"
#include "client/pages/clan/entry/ClanCreatePage.h"
#include "client/pages/clan/entry/ClanJoin.h"
#include "client/utils/FieldClip.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

constexpr const char* kSearchClip = "res/UI/liaotian/img_shuruBG.png";
constexpr int kBarZOrder = 3;
constexpr int kCreateZOrder = 10;

// The button and the mark are switched together, so a row shows exactly one of them.
void showApplied(ui::Widget& row, bool applied) {
    setWidgetVisible(&row, {"img_list", "btn_jiaru"}, !applied);
    setWidgetVisible(&row, {"img_list", "img_yishenqing"}, applied);
}

} // namespace

clsClanOperationPage::clsClanOperationPage() : clsBasePage(kLayout) {
    setTag(kTagClanOperationPage);
    addSearchBox();
    if (auto* create = getwidget<ui::Widget>(ui_.get(), {"btn_jianbang"})) {
        addTouchEndEvent(*create, [this](ui::Widget&) { openCreatePage(); });
    }
    auto bar = std::make_shared<clsClanAction>(*this);
    bar->setCallBackMain([this] { destroy(); });
    ui_->addChild(bar, kBarZOrder);
    bar->show();
}

void clsClanOperationPage::addSearchBox() {
    auto* panel = getwidget<ui::Widget>(ui_.get(), {"img_sousuo", "pnl_edit"});
    if (panel == nullptr) {
        return;
    }
    const engine::Size size = panel->contentSize();
    search_ = ui::EditBox::create(size, ui::TextureRef::file(kSearchClip));
    search_->setName("edt_sousuo");
    search_->setMaxLength(kClanSearchMaxLength);
    search_->setReturnKey(ui::ReturnKey::Send);
    search_->addEventListener([this](ui::TextField& field, ui::TextFieldEvent event) {
        if (event == ui::TextFieldEvent::Attach) {
            setWidgetVisible(ui_.get(), {"img_sousuo", "img_sousuo"}, false);
        } else if (event == ui::TextFieldEvent::Return && !field.text().empty()) {
            searchFactionRequest request;
            request.set_name(field.text());
            sendMsg("searchFactionRequest", request, "searchFactionResponse");
        }
    });
    auto clip = createFieldClip(kSearchClip, size);
    clip->setName("clp_sousuo");
    // The clip is placed at the middle of the panel, whose size it shares: a panel of 200 by 40
    // puts it at 100, 20.
    clip->setPosition(size.width / 2, size.height / 2);
    clip->addChild(search_);
    panel->addChild(clip);
    panel->setTouchEnabled(true);
    // A tap anywhere on the panel opens the keyboard for the box. The plain pointer stays good
    // while the page lives, because search_ holds the box.
    addTouchEndEvent(*panel, [box = search_.get()](ui::Widget&) { box->attachWithIME(); });
}

void clsClanOperationPage::openCreatePage() {
    auto form = std::make_shared<clsClanCreatePage>();
    addChild(form, kCreateZOrder);
    form->show();
}

void clsClanOperationPage::show() {
    if (addToRunningScene(1)) {
        pop_.popIn(*ui_);
    }
}

void clsClanOperationPage::onEnter() {
    clsBasePage::onEnter();
    sendMsg("factionListResponse", factionListResponse{}, "factionListResponse");
}

void clsClanOperationPage::onCleanup() {
    clsBasePage::onCleanup();
}

void clsClanOperationPage::showClanList(const google::protobuf::RepeatedPtrField<FactionListEntry>& list) {
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {"slv_list"});
    if (view == nullptr) {
        return;
    }
    std::vector<ui::WidgetPtr> made;
    // rows_ holds plain pointers, so it is emptied before stackClanRows below removes the old
    // rows. The new rows are held by made until the scroll list takes them as children.
    rows_.clear();
    for (const FactionListEntry& entry : list) {
        ui::WidgetPtr row = makeClanRow(entry, clanPictureFile(entry.factionid()));
        if (!row) {
            continue;
        }
        const std::int64_t id = entry.factionid();
        showApplied(*row, isAppliedClan(id));
        if (auto* join = getwidget<ui::Widget>(row.get(), {"img_list", "btn_jiaru"})) {
            // The button sits inside its row, so the row outlives this handler's use of it; a
            // shared pointer here would make the row keep itself alive. The id is copied because
            // the entry belongs to the caller's list.
            addTouchEndEvent(*join, [row = row.get(), id](ui::Widget&) {
                applyFromList(id);
                showApplied(*row, true);
            });
        }
        rows_.emplace_back(id, row.get());
        made.push_back(std::move(row));
    }
    stackClanRows(*view, made);
}

// A clan that has no row in the current list changes nothing.
void clsClanOperationPage::unmarkApplied(std::int64_t clanID) {
    for (const auto& [id, row] : rows_) {
        if (id == clanID) {
            showApplied(*row, false);
        }
    }
}
