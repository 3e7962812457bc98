#pragma once

// A tab of the partner screen whose page comes with its own work: a line naming the page it
// will be, under the shell's tab bar, on the stand-in pages' layout without their button.

#include "client/pages/BasePage.h"

#include <string>

class clsHeroTabStandIn : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_standInPage.json";

    clsHeroTabStandIn(int tag, const std::string& text);
};
