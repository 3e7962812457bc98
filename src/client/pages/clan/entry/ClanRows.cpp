/*
 * Makes the row shared by the clan list and the ranking pop-up, and lays finished rows out in a
 * scroll list. makeClanRow fills in what both lists show and sets the rest to a starting state
 * that the caller changes; stackClanRows then takes the rows in the order given.
 */
#include "client/pages/clan/entry/ClanRows.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"

#include <algorithm>

std::string clanPictureFile(std::int64_t clanID) {
    return "faction" + std::to_string(clanID) + ".jpg";
}

ui::WidgetPtr makeClanRow(const FactionListEntry& entry, const std::string& pictureFile) {
    ui::WidgetPtr row = createwidget(kClanRowLayout);
    // Without the layout there is no row; the callers skip an empty result.
    if (!row) {
        return row;
    }
    // Names are the players' own UTF-8 text, shown as plain text.
    setLabelText(row.get(), {"lbt_mingzi"}, entry.name(), false);
    setNumberValue(row.get(), {"img_list", "lba_chengyuan"},
                   std::to_string(entry.membercount()) + "/" +
                       std::to_string(ch_getFactionMemberCount(entry.level())));
    setNumberValue(row.get(), {"img_lv", "lba_lv"}, entry.level());
    // The starting state is that of a joinable clan: no place, no progress, join button shown. A
    // ranking turns all three round afterwards.
    setWidgetVisible(row.get(), {"lba_paiming"}, false);
    setLabelText(row.get(), {"img_list", "lbt_zhangmen"}, entry.creatername(), false);
    setWidgetVisible(row.get(), {"img_list", "img_zongjianshedu"}, false);
    setWidgetVisible(row.get(), {"img_list", "btn_jiaru"}, true);
    if (auto* picture = getwidget<ui::Widget>(row.get(), {"img_icon"})) {
        loadStoredClanIcon(pictureFile, *picture);
    }
    return row;
}

void stackClanRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows) {
    ui::Panel& inner = list.innerContainer();
    inner.removeAllChildren();
    double height = 0;
    for (const ui::WidgetPtr& row : rows) {
        height += row->contentSize().height;
    }
    const engine::Size view = list.contentSize();
    list.setInnerContainerSize({view.width, std::max(view.height, height)});
    // Positions count upwards from the bottom, so stacking starts at the upper edge of the inner
    // area. With a view of 300 and two rows of 100 the rows land at 200 and 100, leaving the gap
    // below them; four such rows make the area 400 high and land at 300, 200, 100 and 0.
    double top = std::max(view.height, height);
    int place = 0;
    for (const ui::WidgetPtr& row : rows) {
        row->setName("row" + std::to_string(++place));
        top -= row->contentSize().height;
        row->setAnchorPoint({0, 0});
        row->setPosition(0, top);
        inner.addChild(row);
    }
    list.jumpToTop();
}
