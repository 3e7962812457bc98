/*
 * Turns a quality number into a frame picture and a star count, and fills a card's widgets with
 * them. The two lookups stay separate because their band edges differ: quality 10 still has the
 * green frame but already four stars.
 */
#include "client/utils/game/QualityBands.h"

#include "client/utils/Setters.h"
#include "client/utils/game/NameColors.h"

namespace {

constexpr std::string_view kGreen = "res/UI/equipment/img_lv.png";
constexpr std::string_view kBlue = "res/UI/equipment/img_lan.png";
constexpr std::string_view kPurple = "res/UI/equipment/img_zi.png";

std::string_view frameOf(int quality) {
    if (quality <= 10) {
        return kGreen;
    }
    if (quality <= 16) {
        return kBlue;
    }
    return quality <= 22 ? kPurple : kGreen;
}

int starsOf(int quality) {
    if (quality < 5) {
        return 2;
    }
    if (quality < 10) {
        return 3;
    }
    if (quality < 16) {
        return 4;
    }
    return quality < 22 ? 5 : 1;
}

} // namespace

QualityBand qualityBand(int quality) {
    return {frameOf(quality), starsOf(quality)};
}

void showCardFace(engine::Node* card, std::string_view name, std::string_view picture, int quality) {
    if (card == nullptr) {
        return;
    }
    const QualityBand band = qualityBand(quality);
    setLabelText(card, "lbf_name", name);
    // The name colour has no upper limit: at quality 23 the name stays purple while the frame is
    // green again.
    setWidgetColor(card, "lbf_name", getEquipNameColor(quality));
    setWidgetTexture(card, "img_card", picture);
    setNumberValue(card, "lba_pinzhi", quality);
    setWidgetTexture(card, "img_pinzhi", band.frame);
    // Sets all the stars on each call, so a card reused for a lower quality hides those it no
    // longer has.
    for (int i = 1; i <= kCardStars; ++i) {
        setWidgetVisible(card, "img_star" + std::to_string(i), i <= band.stars);
    }
}
