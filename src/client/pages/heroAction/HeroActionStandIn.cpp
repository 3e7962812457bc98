/*
 * Fills a placeholder tab with one line of text, hides the layout's close button and makes that
 * line its ShowContent.
 */
#include "client/pages/heroAction/HeroActionStandIn.h"

#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"

clsHeroActionStandIn::clsHeroActionStandIn(int tag, const std::string& text) : clsHeroActionTab(kLayout) {
    setTag(tag);
    setLabelText(ui_.get(), "lbt_standIn", text, false);
    setWidgetVisible(ui_.get(), "btn_close", false);
    ShowContent = {ContentEntry(getwidget(ui_.get(), "lbt_standIn"))};
}
