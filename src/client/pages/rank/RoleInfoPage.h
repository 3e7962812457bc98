#pragma once

// The player's own profile card: name with renaming, level and experience, gender, currencies,
// stamina and vigour with their recovery countdowns, and the avatar, which the player can
// replace by a picture from the device. A tap outside closes it.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "platform/engine/Node.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ui {
class TextField;
}

// The time left to a server-clock time as "mm:ss" (minutes run past 59), never below 0;
// "00:00" for no time (absent or 0).
std::string residueTimeText(std::optional<std::int64_t> time, double serverNow);

class clsRoleInfoPage : public clsBasePage, public IconView {
public:
    static constexpr const char* kLayout = "res/UI/ui_juesexinxi.json";
    static constexpr double kCurrencyDivisor = 100000;
    static constexpr int kTipRenameFirst = 1044;
    static constexpr int kTipRename = 1045;
    static constexpr int kAvatarSide = 130;

    clsRoleInfoPage();

    void show() override;
    // Stamina and vigour anew.
    void update() override;
    void refreshIcon() override;
    void onTick();
    // residueTimeText on the server clock.
    std::string getResidueTime(std::optional<std::int64_t> time) const;

    ui::TextField* nameBox() const { return nameBox_; }

protected:
    void onCleanup() override;

private:
    void fillCard();
    void setupRename();
    void askRename();
    static void pickAvatarFromDevice();
    void close();

    double scale_ = 1;
    engine::EntryHandle tick_ = 0;
    ui::TextField* nameBox_ = nullptr;
    bool closing_ = false;
};

// Sends the picture the picker left in "icon.jpg"; nothing when there is none.
void uploadPickedAvatar();
