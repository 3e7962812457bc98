#pragma once

// Another player's team, read-only, over the running scene: the same view without one-key wear,
// the lead wash, the evolve badge or the reminder marks, and with a close button. It draws only
// what it was given: a part left out shows as missing or zero, never as the viewer's own.

#include "client/pages/hero/HeroTeam.h"

#include <optional>
#include <string>
#include <vector>

// Another player's data, as the player card hands it over. Partners carry their positions.
struct OtherTeamInfo {
    std::vector<OwnedHero> team;
    std::optional<OwnedHero> leader;
    std::optional<int> leaderLevel;
    std::optional<std::int64_t> totalfighting;
    std::vector<OwnedEquipment> equipments;
    std::vector<OwnedTreasure> treasures;
    // Partner ids collected; each counts once.
    std::vector<int> collection;
    std::vector<HeroMatrixLevel> heroMatrix;
    std::optional<std::string> name;
    std::optional<LeadClassAttribute> leadClassAttribute;
};

class clsHeroTeamOther : public clsHeroTeam {
public:
    static constexpr int kZOrder = 11;

    clsHeroTeamOther();

    void setHeroTeamInfo(OtherTeamInfo info);
    void show() override;

protected:
    TeamView viewData() const override;

private:
    OtherTeamInfo info_;
};
