/*
 * Builds a placeholder tab: one text line, the layout's close button hidden, and that line alone
 * listed in ShowContent.
 */
#include "client/pages/hero/HeroTabStandIn.h"

#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"

clsHeroTabStandIn::clsHeroTabStandIn(int tag, const std::string& text) : clsBasePage(kLayout) {
    setTag(tag);
    setLabelText(ui_.get(), "lbt_standIn", text, false);
    setWidgetVisible(ui_.get(), "btn_close", false);
    ShowContent = {ContentEntry(getwidget(ui_.get(), "lbt_standIn"))};
}
