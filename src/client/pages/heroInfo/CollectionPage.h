#pragma once

// The partner album: every collectable partner by quality tab (purple, blue, green), those the
// player has collected in colour, and the next collection reward. The hub opens it and hides
// its widgets; the home button shows them again.
//
// A claim sends its request with no busy indicator and keeps the claim button disabled until
// the answer (or its time-out) arrives, so a second press cannot claim the tier twice.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Tags.h"

#include <vector>

class clsCollection : public clsBasePage, public CollectionRewardView {
public:
    static constexpr const char* kLayout = "res/UI/ui_tujian.json";
    static constexpr int kTag = kTagCollectionPage;
    static constexpr const char* kClaimRequest = "collectionRewardRequest";
    static constexpr const char* kClaimAnswer = "collectionRewardResponse";
    // The first grid is built this long after the album is shown.
    static constexpr double kFirstGridDelay = 0.05;
    // The pop-ups of a claimed tier follow each other this far apart.
    static constexpr double kPopUpSpacing = 0.7;

    clsCollection();

    void show() override;
    // Redraws the reward area for the player's tier index.
    void update() override;
    // Redraws, then plays the pop-ups of the tier claimed last.
    void updateReward() override;
    // Fills the grid with the list at the quality; nothing when that quality shows already.
    void showHeroPicture(const std::vector<const HeroRow*>& list, const HeroCollection& collection,
                         int quality);

    int currentType() const { return currentType_; }
    bool claimPending() const { return claimPending_; }
    const std::vector<const HeroRow*>& heroCollectionPurple() const { return heroCollectionPurple_; }
    const std::vector<const HeroRow*>& heroCollectionBlue() const { return heroCollectionBlue_; }
    const std::vector<const HeroRow*>& heroCollectionGreen() const { return heroCollectionGreen_; }

protected:
    void onCleanup() override;

private:
    void bindButtons();
    void showTab(int quality);
    void claim();
    void claimAnswered();

    const HeroCollection& herocollectionOwned() const;

    int collectionOwnedSize_ = 0;
    std::vector<const HeroRow*> heroCollectionPurple_;
    std::vector<const HeroRow*> heroCollectionBlue_;
    std::vector<const HeroRow*> heroCollectionGreen_;
    int currentType_ = 0;
    int collectionReward_ = 0;
    bool claimPending_ = false;
};
