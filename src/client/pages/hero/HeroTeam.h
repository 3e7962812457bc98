#pragma once

// The team tab of the partner screen: six portraits (the lead first, locked beyond the open
// positions), a pager of full-body images, the chosen partner's attributes, name, grade and
// fates, its four equipment and two treasure slots, one-key wear and the reminder marks of
// partners that could wear something better (docs/client.md, "The team view").

#include "client/pages/BasePage.h"
#include "client/pages/hero/HeroTeamView.h"
#include "common/logic/config/Rows.h"

#include <array>
#include <memory>

namespace ui {
class PageView;
}

class clsHeroTeam : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhenrong.json";
    static constexpr const char* kFatesLayout = "res/UI/ui_jibantanchuang.json";
    static constexpr int kPortraits = 6;
    // The player owns no piece of the tapped slot's kind.
    static constexpr int kTipNoPiece = 20800;

    clsHeroTeam();

    // Redraws from the view's data; rebuilds the pager and portraits when the team changed.
    void update() override;
    // Selects the index (1 to 6) and updates, unless it is selected already and not forced.
    void choose(int index, bool force = false);
    // The reminder marks of the portraits and of the one-key button, for that partner.
    void remindHeroIcon(InstanceId hero);
    // One msgEquip with the better pieces, then a treasureEquip per better artefact and mount.
    void fastWearEquip(InstanceId hero);
    void fastWearTreasure(InstanceId hero);

    const std::vector<const OwnedHero*>& team() const { return team_; }
    int curChoose() const { return curChoose_; }
    bool isOwnVisible() const { return isOwnVisible_; }

protected:
    // The other player's view builds the same layout without the own view's wiring.
    struct Other {};
    explicit clsHeroTeam(Other);

    virtual TeamView viewData() const;
    // The next update rebuilds the pager and portraits (the records it held are gone).
    void forgetTeam() { team_.clear(); }
    void onCleanup() override;

    bool isOwnVisible_ = true;
    bool isHuashen_ = true;

private:
    void createFatesPopup();
    void listEntryGroups();
    void bindTouches();
    void drawView(const TeamView& view);
    void rebuild(const TeamView& view);
    void drawPortraits(const TeamView& view);
    void drawDetails(const TeamView& view, const OwnedHero& hero);
    void drawEmptyDetails();
    void drawFates(const TeamView& view, const HeroRow& row);
    void setMatchs(const std::vector<int>& fates);
    void setEquipment(const OwnedHero& hero, const TeamView& view);
    void setTreasure(const OwnedHero& hero, const TeamView& view);
    void tapPortrait(int index);
    void tapBody();
    void tapGear(std::size_t slot);
    const OwnedHero* chosen() const;

    std::vector<const OwnedHero*> team_;
    int curChoose_ = 1;
    // Whether the chosen partner wears something in each gear slot, in the table's order.
    std::array<bool, 6> worn_{};
    std::vector<int> fates_;
    ui::PageView* pager_ = nullptr;
    bool drawing_ = false;
    ui::WidgetPtr fatesPopup_;
};
