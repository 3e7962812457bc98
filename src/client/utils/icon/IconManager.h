#pragma once

// clsIconManager: a widget holding one clsIcon of a kind, built from a row and a count, and
// getItemIcon, the icon of a loot. The building methods may run again on the same manager to
// show another row; they reuse its icon.

#include "client/utils/icon/Icon.h"
#include "common/logic/shapes/Shapes.h"

#include <memory>
#include <optional>

enum IconKind {
    kIconTypeNormal = 1,
    kIconTypeHeroTouch = 2,
    kIconTypeEquipTouch = 3,
    kIconTypeMsgTouchItem = 4,
    kIconTypeMsgTouchHero = 5,
    kIconTypeMsgTouchHeroCollection = 6,
    kIconTypeEvolve = 7,
    kIconTypeTreasureTouch = 8,
};

class clsIconManager : public ui::Widget {
public:
    // The icon of the kind for the row (kIconTypeEvolve builds nothing: the owner calls
    // initIconEvole).
    static std::shared_ptr<clsIconManager> create(IconKind kind, const IconRow& row,
                                                  std::optional<double> count = std::nullopt);

    clsIconManager();

    // Picture, frame, job badge and count; a fragment also gets the mark (and a partner
    // fragment its partner's badge). The picture keeps its touches.
    void initIcon(const IconRow& row, std::optional<double> count);
    // A tap opens the partner card of the row, or of the partner a fragment makes.
    void initHeroTouch(const IconRow& row, std::optional<double> count);
    // An equipment fragment, an equipment row or the player's own piece; a tap opens its card.
    void initEquipTouch(const IconRow& row, std::optional<double> count);
    // A treasure fragment, a treasure row or the player's own treasure; a tap opens its card.
    void initTreasureTouch(const IconRow& row, std::optional<double> count);
    void initMsgTouchItem(const IconRow& row, std::optional<double> count);
    void initMsgTouchHero(const IconRow& row, std::optional<double> count);
    // The album's icon: the tooltip with the collected mark, greyed.
    void initMsgTouchHeroCollection(const IconRow& row, std::optional<double> count);
    // A cost of evolving or washing the partner (its instance id): an item, partners, gem or
    // gold, with what the player has against the need; nothing for an incomplete requirement.
    void initIconEvole(InstanceId partnerId, const std::optional<LootTriple>& requirement);

    // The owner tap; enables the picture's touches.
    void setIconCallback(std::function<void(ui::Widget& picture)> callback);
    void setIconNoTouch(bool touchEnabled);
    void setIconColor(engine::Color3 color = clsIcon::kGrey);
    void setCircleCustom(std::string_view framePath = clsIcon::kPurpleFrame);
    void setEffect();
    void setInfoZorder(int zOrder);

    // The held icon; nullptr before one is built.
    clsIcon* getIcon() const { return icon.get(); }

    std::shared_ptr<clsIcon> icon;

private:
    clsIcon& heldIcon();
};

// The kind of a loot's icon: equipment, partners and treasures open their cards; anything else
// shows its tooltip. With treasureAsItem a treasure shows its tooltip too.
IconKind awardIconKind(Enum_LootType type, bool treasureAsItem = false);

// A new manager of the kind for the loot's row (IconRow.h lootRow). A loot type without a row
// (Destiny, Loot, Contribution) or an id without one shows the white frame and the count, no
// picture.
std::shared_ptr<clsIconManager> getItemIcon(IconKind kind, Enum_LootType type, int id,
                                            std::optional<double> count = std::nullopt);

// The icon an alert shows for a loot (MessageBoxShow's icon): a partner or a partner fragment
// opens the partner's card on a tap, equipment, a treasure or their fragments the piece's
// card, any other item shows its tooltip while held. Its cards open above the alert.
std::shared_ptr<clsIconManager> alertLootIcon(Enum_LootType type, int id);
