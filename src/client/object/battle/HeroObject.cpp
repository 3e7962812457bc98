/*
 * Starts partner cards at 0.6 scale and ties the skill button to the gauge's state.
 */
#include "client/object/battle/HeroObject.h"

#include "client/object/battle/SpBar.h"
#include "platform/ui/Button.h"

clsHeroObject::clsHeroObject() {
    setScale(0.6);
}

void clsHeroObject::spFullCallBack() {
    if (!spBar())
        return;
    spBar()->doEvent("CompetedAbsorption");
    // The state is checked because CompetedAbsorption leads to StateCompeted only from
    // StateAbsorpting.
    if (btn_skill() && spBar()->getState() == "StateCompeted")
        btn_skill()->setEnabled(true);
}
