#pragma once

// The formation-array tab of the partner screen: seven arrays, one per attribute, each adding
// its bonus to every partner of the line-up and raised a level at a time for rock. A tap on a
// star selects its array; the information panel shows its bonus now and after the next level
// and that level's price. The server charges and stores; the tab redraws after its own
// level-up answer only.

#include "client/pages/BasePage.h"
#include "platform/engine/Armature.h"

class clsHeroMatrix : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_fazhen.json";
    static constexpr int kArrays = 7;
    // The answer the level-up awaits.
    static constexpr const char* kLevelUpAnswer = "updateMatrixResponse";
    static constexpr int kRaiseEffect = 90013;
    static constexpr int kPlateEffect = 90014;
    // The selected star's plate shows its new level this long after the answer.
    static constexpr double kPlateDelay = 0.73;

    clsHeroMatrix();

    void show() override;
    void update() override { update(true); }
    // Every star's level plate (all but the selected one's when allPlates is false), the
    // selected array again and the player's rock.
    void update(bool allPlates);
    // Selects the array (1 to 7) and fills the information panel.
    void buttonEvent(int matrixId);
    // The level-up effect on the selected star.
    void playUpdateEffect();

    int currentMatrixID() const { return currentMatrixID_; }
    // The level of the player's array of that id, 0 when it has none.
    static int matrixLevel(int matrixId);

private:
    void writePlate(int matrixId);

    int currentMatrixID_ = 1;
    engine::ArmaturePtr armatureSelect_;
};
