/*
 * Finds the parts of the shared ranking popup by name and sets the panel's place, the column
 * titles and the own-place caption. It keeps no state: each function works on the root it is
 * given.
 */
#include "client/pages/rank/RankPopup.h"

#include "client/pages/PopupAnimation.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"

double placeRankPopupPanel(engine::Node& root) {
    engine::Node* panel = rankPopupPanel(root);
    if (panel == nullptr) {
        return 1;
    }
    // The current scale is read as the laid-out one, so call this before anything else rescales
    // the panel: 0.8 with a window factor of 1.25 rests at 1.
    const double scale = panel->scale() * windowPopupScale();
    centreInWindow(*panel, scale);
    ::setCascadeOpacityEnabled(*panel, true);
    return scale;
}

engine::Node* rankPopupPanel(engine::Node& root) {
    return getwidget(&root, {kRankPopupPanel});
}

ui::ScrollView* rankPopupList(engine::Node& root) {
    return getwidget<ui::ScrollView>(&root, {kRankPopupPanel, "slv_list"});
}

void showRankPopupTitles(engine::Node& root, bool level, bool floor, bool damage) {
    setWidgetVisible(&root, {kRankPopupPanel, "pnl_biaoti", "img_wenzi_lev"}, level);
    setWidgetVisible(&root, {kRankPopupPanel, "pnl_biaoti", "img_wenzi_cengshu"}, floor);
    setWidgetVisible(&root, {kRankPopupPanel, "pnl_biaoti", "img_wenzi_shanghai"}, damage);
}

void showRankPopupOwnPlace(engine::Node& root, std::optional<int> place) {
    // No upper limit is applied here: place 500 is shown as 500.
    setWidgetVisible(&root, {kRankPopupPanel, "img_wenzi_weirubang"}, !place);
    setWidgetVisible(&root, {kRankPopupPanel, "img_wenzi_paiming"}, place.has_value());
    setWidgetVisible(&root, {kRankPopupPanel, "lba_paiming"}, place.has_value());
    if (place) {
        setNumberValue(&root, {kRankPopupPanel, "lba_paiming"}, *place);
    }
}
