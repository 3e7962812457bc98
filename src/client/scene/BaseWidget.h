#pragma once

// The base of pages, paged lists and stand-alone panels: a plain container widget with the
// client's two hooks.

#include "platform/ui/Panel.h"

class clsBaseWidget : public ui::Panel {
protected:
    // Entering the running scene.
    void onEnter() override {}
    // Removed for good.
    void onCleanup() override {}
};
