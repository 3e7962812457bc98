/*
 * Shows one list of clans in two forms, chosen once in the constructor by kind_. showClanList
 * sorts the entries, takes the common row from makeClanRow and then switches its parts: places and
 * construction progress for a ranking, join buttons for search results. A join button there only
 * opens the detail page over the list; it sends no application itself.
 */
#include "client/pages/clan/entry/ClanRankPage.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/pages/clan/entry/ClanDetailPage.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

constexpr const char* kBox = "pnl_paiming";
constexpr const char* kFrame = "img_dikuang";
constexpr int kPopupZOrder = 10;
constexpr int kDetailZOrder = 5;

} // namespace

// Without a type the page is a ranking; any type other than rank gives the search form.
clsClanRankPage::clsClanRankPage(std::optional<Enum_factionRankType> showType)
    : clsBasePage(kLayout), kind_(showType.value_or(Enum_factionRankType::rank)) {
    setName("ClanRankPage");
    const bool ranking = kind_ == Enum_factionRankType::rank;
    engine::Node* title = getwidget(ui_.get(), {kBox, kFrame, "img_biaoti"});
    setWidgetVisible(title, {"img_paiming"}, ranking);
    setWidgetVisible(title, {"img_sousuo"}, !ranking);
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
}

void clsClanRankPage::show() {
    if (addToRunningScene(kPopupZOrder)) {
        pop_.popIn(*ui_);
    }
}

void clsClanRankPage::close() {
    // With the frame present, destroy is handed to popOut as its callback, so the page is still
    // there for the closing movement. A layout without the frame has nothing to move, and the page
    // goes at once.
    if (engine::Node* frame = getwidget(ui_.get(), {kBox, kFrame})) {
        pop_.popOut(*frame, [this] { destroy(); });
    } else {
        destroy();
    }
}

void clsClanRankPage::showClanList(std::vector<FactionListEntry> list) {
    // Entries of level 3 with power 500, level 5 with 100 and level 3 with 900 come out as 5/100,
    // 3/900, 3/500. Clans equal in both keep the order they arrived in. The list is taken by
    // value, so the caller's copy is not reordered.
    std::ranges::stable_sort(list, [](const FactionListEntry& a, const FactionListEntry& b) {
        if (a.level() != b.level()) {
            return a.level() > b.level();
        }
        return a.totalfighting() > b.totalfighting();
    });
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {kBox, kFrame, "slv_list"});
    if (view == nullptr) {
        return;
    }
    const bool ranking = kind_ == Enum_factionRankType::rank;
    const std::int64_t ownClan = g_User.factionID.value_or(0);
    std::vector<ui::WidgetPtr> rows;
    int place = 0;
    for (const FactionListEntry& entry : list) {
        // Counted before the row is made, so a row that fails to build still uses up its place and
        // the clans after it keep their true rank.
        ++place;
        // 0 stands for having no clan, so it must not match an entry. The player's own clan takes
        // its picture from the file without an id.
        const std::string picture = ownClan != 0 && entry.factionid() == ownClan
                                        ? kOwnClanPicture
                                        : clanPictureFile(entry.factionid());
        ui::WidgetPtr row = makeClanRow(entry, picture);
        if (!row) {
            continue;
        }
        setNumberValue(row.get(), {"img_list", "img_zongjianshedu", "lba_jianshedu"},
                       std::to_string(entry.allcontribution()) + "/" +
                           std::to_string(ch_getUpdateFactionCost(entry.level())));
        setWidgetVisible(row.get(), {"img_list", "btn_jiaru"}, !ranking);
        setWidgetVisible(row.get(), {"img_list", "img_zongjianshedu"}, ranking);
        setWidgetVisible(row.get(), {"lba_paiming"}, ranking);
        if (ranking) {
            setNumberValue(row.get(), {"lba_paiming"}, place);
        } else if (auto* join = getwidget<ui::Widget>(row.get(), {"img_list", "btn_jiaru"})) {
            // The entry is captured by copy, since the sorted list is gone by the time the button
            // is tapped.
            addTouchEndEvent(*join, [this, entry](ui::Widget&) { openDetail(entry); });
        }
        rows.push_back(std::move(row));
    }
    stackClanRows(*view, rows);
}

void clsClanRankPage::openDetail(const FactionListEntry& entry) {
    ui_->addChild(std::make_shared<clsClanDetailPage>(entry), kDetailZOrder);
}
