#pragma once

// The face of an equipment or treasure card, shared by the card and the forge's tabs: the
// frame picture and the number of stars follow the row's quality.

#include "platform/engine/Node.h"

#include <string>
#include <string_view>

inline constexpr int kCardStars = 5;

struct QualityBand {
    std::string_view frame;
    int stars = 0;
};

// The frame bands are closed at the top (up to 10 green, up to 16 blue, up to 22 purple, green
// above); the star bands are open (2 below 5, 3 below 10, 4 below 16, 5 below 22, 1 otherwise).
QualityBand qualityBand(int quality);

// Under the card node `img_kapai`: the name `lbf_name` (a table text, converted from GBK), the
// picture `img_card`, the quality number `lba_pinzhi`, the frame `img_pinzhi` and the first
// stars of img_star1 to img_star5 by the quality's band.
void showCardFace(engine::Node* card, std::string_view name, std::string_view picture, int quality);
