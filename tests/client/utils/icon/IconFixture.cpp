/*
 * Fills small partner, equipment, treasure and item tables and installs them before each icon
 * test. The row helpers set only the fields named in them and leave the rest at their defaults.
 * SetUp starts the bed with an empty scene, builds one GameData and hands it over whole.
 */
#include "IconFixture.h"

#include <memory>

namespace test {

namespace {

HeroRow hero(int id, int quality, int job) {
    HeroRow row;
    row.id = id;
    row.name = "partner";
    row.quality = quality;
    row.job = job;
    row.icon = "res/Icons/hero/" + std::to_string(id) + ".png";
    return row;
}

EquipmentRow piece(int id, int quality) {
    EquipmentRow row;
    row.id = id;
    row.name = "piece";
    row.quality = quality;
    row.slot = 1;
    row.icon = "res/Icons/equip/" + std::to_string(id) + ".png";
    return row;
}

// makes is stored in value: for a fragment it is the id of the row it turns into, such as 101 for
// kPartnerChip, and 0 for the pill.
ItemRow item(int id, int category, int makes, int quality) {
    ItemRow row;
    row.id = id;
    row.name = "item";
    row.category = category;
    row.value = makes;
    row.quality = quality;
    row.icon = "res/Icons/item/" + std::to_string(id) + ".png";
    return row;
}

} // namespace

void IconTest::SetUp() {
    bed.run(std::make_shared<engine::Scene>());
    GameData data;
    data.heroes =
        RowTable<HeroRow>({hero(kBluePartner, 2, 3), hero(kPurplePartner, 4, 1), hero(kGodPartner, 5, 2)});
    data.equipments =
        RowTable<EquipmentRow>({piece(kPurplePiece, 17), piece(kTopPiece, 23), piece(kBluePiece, 12)});
    TreasureRow treasure;
    treasure.id = kGreenTreasure;
    treasure.name = "treasure";
    treasure.quality = 8;
    treasure.category = 1;
    data.treasures = RowTable<TreasureRow>({treasure});
    // Each fragment's own quality differs from that of what it makes (1 against 2, 1 against 17,
    // 12 against 8), so a test can tell which of the two was used.
    data.items =
        RowTable<ItemRow>({item(kPartnerChip, 1, kBluePartner, 1), item(kPieceChip, 2, kPurplePiece, 1),
                           item(kTreasureChip, 3, kGreenTreasure, 12), item(kPill, 4, 0, 20)});
    setGameData(std::move(data));
}

} // namespace test
