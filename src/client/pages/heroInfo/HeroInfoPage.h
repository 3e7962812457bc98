#pragma once

// The partner card: the one detail view of a partner (picture and stars, name and stage, job,
// level and the eighteen attributes, the introduction sections). Made afresh for each opening
// and added above the page that opened it; several can be open at once.
//
// Its mode follows from what the opener passes:
//   record, no type      own partner: train and evolve buttons, the player's own attributes
//   record and a type    view only (any type, 0 included): OK, the attributes given or own
//   no record, a type    preview of the type at level 1 with its base attributes: OK

#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Tags.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>
#include <string>

enum class HeroInfoMode { Own, ViewOnly, Preview };

class clsHeroInfoPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huobanxiangqing.json";
    static constexpr int kTag = kTagHeroInfo;
    static constexpr int kDefaultZOrder = 15;
    // The train button refuses a lead partner.
    static constexpr int kTipLeadNoTrain = 20502;

    explicit clsHeroInfoPage(HeroInfoArgs args = {});

    // Makes a card and shows it at the z-order: what icons, lists and pages call.
    static void open(HeroInfoArgs args, int zOrder = kDefaultZOrder);
    // The mode the arguments give; nullopt when they name no partner at all.
    static std::optional<HeroInfoMode> modeOf(const HeroInfoArgs& args);

    // Adds the card to the running scene at the z-order and plays its opening.
    void show(int zOrder);
    void show() override { show(kDefaultZOrder); }
    // Fades the panel out while shrinking it, then removes the card.
    void hideAndDestroy() override;
    // Fills the card for the arguments; without, fills it again for the last ones.
    void update(const HeroInfoArgs& args);
    void update() override { update(args_); }

    std::optional<HeroInfoMode> mode() const { return mode_; }
    const HeroInfoArgs& args() const { return args_; }

private:
    void bindButtons();
    void evolve();
    void train();
    // The cultivation screen on that tab (HeroActionType) with the card's partner.
    void openCultivation(int tab) const;
    void fillPicture(const HeroRow& row);
    void fillName(const HeroRow& row);
    void fillAttributes(const HeroRow& row, const OwnedHero& record);

    HeroInfoArgs args_;
    std::optional<HeroInfoMode> mode_;
    ::ui::Widget* panel_ = nullptr;
    double panelScale_ = 1;
    bool closing_ = false;
};
