#pragma once

// The face of an equipment or treasure card (`img_kapai`): name, picture, quality number,
// the quality frame and the stars, by the quality bands every gear card shares. Frames are
// closed at the top (green up to 10, blue up to 16, purple up to 22, green above); stars open
// (2 below 5, 3 below 10, 4 below 16, 5 below 22, else 1).

#include "platform/engine/Node.h"

#include <string>
#include <string_view>

inline constexpr int kGearCardStars = 5;

std::string gearQualityFrame(int quality);
int gearQualityStars(int quality);

// Fills the face's `lbf_name`, `img_card`, `lba_pinzhi`, `img_pinzhi` and `img_star1` to
// `img_star5`; the name is converted from GBK.
void drawGearCardFace(engine::Node* card, std::string_view name, std::string_view picture, int quality);
