#pragma once

// The forge's equipment tab: one chosen piece as a card with its level and the cap (twice the
// lead hero's level), its attributes now and one level on, its wearer and the gold price of the
// next level. The player strengthens it once or automatically, picks another piece through the
// bag picker, or steps through the equipment list with two arrows. The server strengthens; the
// tab redraws when the answer comes, from the record the push has already changed.
//
// The browsing list is the player record's own equipment list (equipmentsArray), sorted in
// place around the chosen piece: the chosen one first, the pieces of its wearer (or the unworn
// ones) next, then by wearer descending, quality descending, level descending, id ascending.
// It is read from the record at every use and sorted again at every update, so a push that
// took a piece away or brought one is seen at once.

#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>
#include <vector>

class clsEquipIntensifyPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhuangbeiqianghua.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kAttributeRows = 3;
    static constexpr const char* kAnswer = "strengthenEquipmentResponse";

    // Draws the tab for the piece, or empty.
    explicit clsEquipIntensifyPage(const OwnedEquipment* piece = nullptr);

    // A piece given becomes the chosen one; with only refresh the chosen one is drawn again;
    // with neither the details are hidden.
    void initView(const OwnedEquipment* piece, bool refresh = false);
    // After a successful answer: the effect, the sound and the redraw.
    void update() override;
    // Sorts the list in place around the chosen piece; nothing while none is chosen.
    void setEquipArraySort(std::vector<const OwnedEquipment*>& list) const;
    void setAllVisible(bool flag);

    // The chosen piece as the player record holds it now; nullptr for none or one gone.
    const OwnedEquipment* equipInfo() const;
    const FightingValue& currentState() const { return currentState_; }

protected:
    void onCleanup() override;

private:
    engine::Node* panel() const;
    void bindButtons();
    void openPicker();
    void browse(int step);
    void strengthen(bool automatic);
    void drawAttributes(const FightingValue& now, const FightingValue& after);

    std::optional<InstanceId> equipId_;
    FightingValue currentState_;
};
