#pragma once

// The equipment and treasure card: one piece of equipment or one treasure (an artefact or a
// mount) with its picture, name, quality, description, level and attributes; a treasure also
// with its two extra attributes and the levels that activate them; a piece of a suit on the
// suit card, with the suit's four pieces and its three set bonuses lit as far as the wearer
// wears them. Opened for a piece a partner of the player wears (with the partner's id), it
// offers to replace it, take it off or strengthen it; otherwise only OK.
//
// The card draws once from the record it was opened with; it does not redraw on pushes (the
// wear and take-off requests await nothing, their state arrives with the player push).

#include "client/pages/BasePage.h"
#include "client/pages/equipInfo/GearTarget.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Tags.h"

#include <optional>
#include <vector>

class clsEquipInfoPage : public clsBasePage {
public:
    static constexpr const char* kEquipLayout = "res/UI/ui_equipment.json";
    static constexpr const char* kSuitLayout = "res/UI/ui_equipment_suit.json";
    static constexpr const char* kTreasureLayout = "res/UI/ui_treasure.json";
    static constexpr int kTag = kTagEquipInfoPage;
    static constexpr int kDefaultZOrder = 10;
    static constexpr int kAttributeRows = 3;
    static constexpr int kSuitTiers = 3;

    // The record: equipment {id, type, lev, heroID} or a treasure {id, type, heroID, exp,
    // level}; a preview carries only the type and the level. heroID: the wearer, which offers
    // the action buttons.
    clsEquipInfoPage(GearRecord record, std::optional<InstanceId> heroID, EquipShowType kind);

    // The card of what an icon, a list or a page names, shown at the z-order: the player's own
    // piece with its wearer when it has one, else a preview at the target's level.
    static void open(const EquipCardTarget& target, EquipShowType mode, int zOrder);

    // Adds the card to the running scene and pops its panel in.
    void show(int zOrder);
    void show() override { show(kDefaultZOrder); }
    // Draws the card against an equipment list (whose wearer's pieces light the suit) and a
    // level (twice it is the strengthening cap shown); another player's team card passes its own.
    void showEquipInfo(const std::vector<const OwnedEquipment*>& equipments, int level);
    // True: replace, take off and strengthen, OK hidden; false the reverse.
    void setBtnVisible(bool flag);
    // The panel shrinks to half over 0.2 s, then the card goes.
    void destroySelf();
    // The backdrop clears, the panel fades out shrinking to 0.8 over 0.2 s, then the card goes.
    void hideAndDestroy() override;

    EquipShowType showEquipOrTreasureType() const { return showEquipOrTreasureType_; }
    const GearRecord& equipInfo() const { return equipInfo_; }
    std::optional<InstanceId> heroID() const { return heroID_; }
    // The suit id of the piece, 0 for treasures and pieces outside a suit: a suit card.
    int isRunAction() const { return isRunAction_; }

private:
    void bindButtons();
    void initView(const std::vector<const OwnedEquipment*>& equipments, int level);
    void drawEquipment(const OwnedEquipment& piece, const EquipmentRow& row, int level);
    void drawTreasure(const OwnedTreasure& treasure, const TreasureRow& row);
    void drawExtras(const OwnedTreasure& treasure, const TreasureRow& row);
    void drawSuit(const OwnedEquipment& piece, const std::vector<const OwnedEquipment*>& equipments);
    void drawSuitTier(engine::Node* bonuses, int tier, const FightingValue& own, bool lit, bool exists);
    void replace();
    void strengthen();
    void takeOff();
    // A tap elsewhere on the card: the suit card plays its close, any other card flies up.
    void tapOutside();
    engine::Node* panel() const { return panel_; }

    GearRecord equipInfo_;
    std::optional<InstanceId> heroID_;
    EquipShowType showEquipOrTreasureType_;
    int isRunAction_ = 0;
    ::ui::Widget* panel_ = nullptr;
    double panelScale_ = 1;
    bool closing_ = false;
};
