#pragma once

// The bed with a few rows of our own in the tables the icons read: partners, equipment,
// treasures and items, fragments among them.

#include "common/logic/config/GameData.h"
#include "support/client/ClientBed.h"

namespace test {

inline constexpr int kBluePartner = 101;   // quality 2, job 3
inline constexpr int kPurplePartner = 102; // quality 4
inline constexpr int kGodPartner = 103;    // quality 5
inline constexpr int kPurplePiece = 201;   // quality 17
inline constexpr int kTopPiece = 202;      // quality 23
inline constexpr int kBluePiece = 203;     // quality 12
inline constexpr int kGreenTreasure = 301; // quality 8
inline constexpr int kPartnerChip = 401;   // makes kBluePartner
inline constexpr int kPieceChip = 402;     // makes kPurplePiece
inline constexpr int kTreasureChip = 403;  // makes kGreenTreasure, quality 12
inline constexpr int kPill = 404;          // ordinary, quality 20

class IconTest : public ClientTest {
protected:
    void SetUp() override;
};

} // namespace test
