#pragma once

// The settings pop-up of the hub: the sound and music switches (the local store's
// "isPlaySoundEfc" and "isPlayBGM", saved at each flip), binding a guest account, the
// channel's platform centre, logging out, and the doors to the notice board and the gift
// code. A touch outside the panel closes it.

#include "client/pages/BasePage.h"

class clsSettingPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shezhi.json";
    static constexpr double kCloseSeconds = 0.35;

    clsSettingPage();

    // At z-order 1 in the running scene, under kTagSettingPage, with the opening.
    void show() override;

protected:
    void onCleanup() override;

private:
    void close();
    void flipSound();
    void flipMusic();
    void bindAccount();
    void logout();

    bool closing_ = false;
};
