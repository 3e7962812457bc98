/*
 * Fills the details box from one clan entry and offers two ways out: applying to the clan or
 * cancelling. The constructor runs initView(), which stores the clan's id for the join button;
 * show() then pops the box in.
 */
#include "client/pages/clan/entry/ClanDetailPage.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/clan/entry/ClanJoin.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"

namespace {

constexpr const char* kBox = "img_ditu";

} // namespace

clsClanDetailPage::clsClanDetailPage(const FactionListEntry& entry) : clsBasePage(kLayout) {
    setName("ClanDetailPage");
    initView(entry);
    if (auto* join = getwidget<ui::Widget>(ui_.get(), {"btn_jiaru"})) {
        addTouchEndEvent(*join, [this](ui::Widget&) {
            // The id is handed over before destroy(), and the page closes without waiting for the
            // server's answer.
            applyFromDetail(clanID_);
            destroy();
        });
    }
    if (auto* cancel = getwidget<ui::Widget>(ui_.get(), {"btn_quxiao"})) {
        addTouchEndEvent(*cancel, [this](ui::Widget&) { destroy(); });
    }
}

void clsClanDetailPage::initView(const FactionListEntry& entry) {
    clanID_ = entry.factionid();
    engine::Node* box = getwidget(ui_.get(), {kBox});
    setLabelText(box, {"lbt_mingzi"}, entry.name(), false);
    setLabelText(box, {"lbt_gonggao2"}, entry.notice(), false);
    // Members over the limit for the clan's level: 12 members with a limit of 30 read 12/30.
    setNumberValue(box, {"lba_chengyuan"},
                   std::to_string(entry.membercount()) + "/" +
                       std::to_string(ch_getFactionMemberCount(entry.level())));
    setNumberValue(box, {"lat_zhanli"}, static_cast<double>(entry.totalfighting()));
    setNumberValue(ui_.get(), {"img_lv", "lba_lv"}, entry.level());
    if (auto* picture = getwidget<ui::Widget>(ui_.get(), {"img_icon"})) {
        loadStoredClanIcon(clanPictureFile(entry.factionid()), *picture);
    }
}

void clsClanDetailPage::show() {
    if (engine::Node* box = getwidget(ui_.get(), {kBox})) {
        pop_.popIn(*box);
    }
}
