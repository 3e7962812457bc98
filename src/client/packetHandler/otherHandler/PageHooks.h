#pragma once

// What the pages of other subsystems do when a general push concerns them. A page takes part
// by implementing the interface; the handlers find the open page by its tag and ask it
// through dynamic_cast, so a page that is not open, or does not implement it, is not
// refreshed. Pages that only redraw use clsBasePage::update.

#include <cstdint>
#include <vector>

#include <other.pb.h>

// The partner refine tab (kTagRefinePage in the hero action page's "pnl_xinxi").
class RefineView {
public:
    virtual ~RefineView() = default;
    // The yields of a decomposition.
    virtual void updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                            const std::vector<std::int64_t>& rock) = 0;
};

// The album (kTagCollectionPage): the album reward was claimed.
class CollectionRewardView {
public:
    virtual ~CollectionRewardView() = default;
    virtual void updateReward() = 0;
};

// The chapter reward page (kTagLevelRewardPage): the tier was claimed.
class ChapterRewardView {
public:
    virtual ~ChapterRewardView() = default;
    virtual void receiveMapReward(int index) = 0;
};

// The chapter page (kTagLevelPage): a sweep that stopped for stamina goes on once it is bought.
class AutoSweepView {
public:
    virtual ~AutoSweepView() = default;
    virtual bool isAutoSweep() const = 0;
    virtual void startAutoSweep() = 0;
};

// The competitive-modes page (kTagRodeoActionPage): vigour changed.
class VigourView {
public:
    virtual ~VigourView() = default;
    virtual void updateVigour() = 0;
};

// The tower tab (kTagFloorPage in the tower page's "pnl_xinxi"): a floor aim was claimed.
class AimAwardView {
public:
    virtual ~AimAwardView() = default;
    virtual void showAimAward() = 0;
};

// The hub scene and the own-profile page (kTagRoleInfoPage): the avatar file changed; they
// reload it, or show the default portrait when there is none.
class IconView {
public:
    virtual ~IconView() = default;
    virtual void refreshIcon() = 0;
};

// The recruit show page (kTagRecruitShowPage): shows the partners of a recruit answer.
class RecruitShowView {
public:
    virtual ~RecruitShowView() = default;
    virtual void onRecievedMsg(const responseRecruit& message) = 0;
};
