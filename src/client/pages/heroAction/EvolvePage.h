#pragma once

// The evolution tab: a partner raised to its next rank with materials. It shows the materials
// against what is held, the rank, attributes and level before and after, and the talent
// gained; it sends "advanceHero" and on success plays the evolution under a blocker that
// takes every touch. The blocker always goes: when the animation ends, or at the latest after
// a fixed time (no material to fly, an effect that never reports its end).

#include "client/pages/heroAction/HeroActionTab.h"
#include "client/utils/tips/TipEntry.h"
#include "common/logic/config/Rows.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>

class clsEvolvePage : public clsHeroActionTab {
public:
    static constexpr const char* kLayout = "res/UI/ui_jinjie.json";
    static constexpr const char* kPanel = "pnl_jinjiexinxi";
    static constexpr int kMaterialSlots = 3;
    static constexpr int kBlockerZOrder = 10;
    // The longest the evolution may hold the screen.
    static constexpr double kBlockerSeconds = 6;
    static constexpr int kBlockerTag = 4021;
    // Tips: no partner, level below the required one, no next rank, a material short.
    static constexpr TipId kTipNoPartner = 20108;
    static constexpr TipId kTipLevelShort = 20400;
    static constexpr TipId kTipHighestRank = 20404;
    static constexpr TipId kTipMaterialShort = 20105;

    explicit clsEvolvePage(const OwnedHero* partner = nullptr);

    void initView(const OwnedHero* partner) override;
    // The evolution answer's success with the updated record.
    using clsHeroActionTab::update;
    void update(const OwnedHero& record);
    void playEffect();
    bool isEvolve() const;
    void setAttributeVisible(bool flag);
    void setAllVisible(bool flag);

    const OwnedHero* heroInfo() const;
    std::optional<InstanceId> heroID() const { return heroID_; }
    int promoteLvl() const { return promoteLvl_; }
    const std::optional<LootList>& needItems() const { return needItems_; }

protected:
    void onCleanup() override;

private:
    void openPicker();
    void showNextRank(const OwnedHero& partner, const HeroRow& row);
    void clearMaterials();
    void showEvolvedCard(const HeroRow& row);
    void removeBlocker();

    std::optional<InstanceId> heroID_;
    int promoteLvl_ = 0;
    std::optional<LootList> needItems_;
    // The blocker and card of the animation that runs, so the fallback removes the same ones.
    engine::NodeHandle blocker_;
    engine::NodeHandle card_;
};
