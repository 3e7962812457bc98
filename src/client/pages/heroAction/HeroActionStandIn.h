#pragma once

// A tab of the cultivation screen whose page comes with its own work: a line naming the page
// it will be, on the stand-in pages' layout without their button.

#include "client/pages/heroAction/HeroActionTab.h"

#include <string>

class clsHeroActionStandIn : public clsHeroActionTab {
public:
    static constexpr const char* kLayout = "res/UI/ui_standInPage.json";

    clsHeroActionStandIn(int tag, const std::string& text);

    void initView(const OwnedHero* /*partner*/) override {}
};
