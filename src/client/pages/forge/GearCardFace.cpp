/*
 * Paints the shared card widgets from plain values; both quality lookups are pure functions, so a
 * redraw with the same quality gives the same face.
 */
#include "client/pages/forge/GearCardFace.h"

#include "client/utils/Setters.h"

#include <string>

std::string gearQualityFrame(int quality) {
    if (quality > 10 && quality <= 16) {
        return "res/UI/equipment/img_lan.png";
    }
    if (quality > 16 && quality <= 22) {
        return "res/UI/equipment/img_zi.png";
    }
    return "res/UI/equipment/img_lv.png";
}

int gearQualityStars(int quality) {
    if (quality < 5) {
        return 2;
    }
    if (quality < 10) {
        return 3;
    }
    if (quality < 16) {
        return 4;
    }
    if (quality < 22) {
        return 5;
    }
    return 1;
}

void drawGearCardFace(engine::Node* card, std::string_view name, std::string_view picture, int quality) {
    setLabelText(card, "lbf_name", name);
    setWidgetTexture(card, "img_card", picture);
    setNumberValue(card, "lba_pinzhi", quality);
    setWidgetTexture(card, "img_pinzhi", gearQualityFrame(quality));
    // The two lookups split at different edges: quality 16 still has the blue frame (img_lan) but
    // already five stars. The loop also hides the stars above the count, so a reused card keeps
    // none from before.
    const int stars = gearQualityStars(quality);
    for (int star = 1; star <= kGearCardStars; ++star) {
        setWidgetVisible(card, "img_star" + std::to_string(star), star <= stars);
    }
}
