/*
 * Builds the viewer's own TeamView from g_User. Absent values become zero or empty, leadName stays
 * unset, and the partner and gear pointers still refer to the record's entries, so the view must
 * not outlive them.
 */
#include "client/pages/hero/HeroTeamView.h"

#include "client/pages/hero/HeroTeamRules.h"
#include "client/user/ClientUser.h"

TeamView ownTeamView() {
    TeamView view;
    if (g_User.team) {
        view.team = teamDisplayOrder(*g_User.team, g_User.getInfo());
    }
    view.level = g_User.getLevel().value_or(0);
    view.totalfighting = g_User.totalfighting.value_or(0);
    view.equipedList = g_User.equipedList;
    view.treasuredList = g_User.treasuredList;
    view.collection = g_User.herocollection.value_or(HeroCollection{});
    view.heroMatrix = g_User.heroMatrix.value_or(std::vector<HeroMatrixLevel>{});
    view.leadClassAttribute = g_User.leadClassAttribute.value_or(LeadClassAttribute{});
    return view;
}
