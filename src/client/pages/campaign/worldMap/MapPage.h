#pragma once

// The world map, the campaign's entry screen: a wide scrolling picture with two layers, the
// normal chapters (1 to 20 and the special chapter 99) and the elite ones (101 to 120). Each
// open chapter's button opens its chapter map; each shows the chapter's stars, its all-stars
// mark and its chest-ready mark. The avatar of the shown layer stands on its newest open
// chapter, where the view is centred. A panel offers the next award of the campaign's star
// total. The record push redraws it by its tag when checkpoint records arrive.

#include "client/pages/BasePage.h"
#include "client/pages/campaign/chapter/ChapterHooks.h"
#include "platform/engine/Armature.h"

#include <memory>

class clsBattleStarAwardPage;

inline constexpr int kMapTypeNormal = 1;
inline constexpr int kMapTypeHero = 2;

class clsMapPage : public clsBasePage, public ChapterHostView {
public:
    static constexpr const char* kLayout = "res/UI/ui_worldmap.json";
    // The design height of the map picture; the map is fitted to the window less the header.
    static constexpr double kMapHeight = 1086;
    static constexpr double kHeaderHeight = 50;

    // The page on the normal layer; an elite opening switches after show().
    explicit clsMapPage(int openingLayer = kMapTypeNormal);

    void show() override;
    // Shows the layer (kMapTypeNormal or kMapTypeHero) with its switch and music, then
    // onEnter(); every call applies, also for the layer shown.
    void setShowType(int layer);
    void update() override;
    // Refresh, then the view jumps to centre the avatar's chapter.
    void onEnter() override;
    // Under a chapter map: the switches, the header, the way back, the avatars and the chest
    // marks go; showUI brings them back and re-applies the shown layer.
    void hideUI();
    void showUI() override;

    int mapShowType() const { return mapShowType_; }
    engine::Vec2 offsetPostion() const { return offsetPostion_; }
    const engine::Armature* armatureNormal() const { return armature_normal_.get(); }
    const engine::Armature* armatureHard() const { return armature_hard_.get(); }
    // Gone once every star-total target is claimed.
    const clsBattleStarAwardPage* battleStarPage() const { return battleStarPage_.get(); }

protected:
    void onCleanup() override;

private:
    void wireChapters();
    void openChapter(int mapId);
    void refreshChapter(engine::Node& button, int mapId, bool shownLayer, engine::Armature* avatar);
    void refreshHeader();
    void setChestMarks();
    void fitToWindow();
    void close();

    int openingLayer_;
    int mapShowType_ = 0;
    engine::Vec2 offsetPostion_;
    engine::ArmaturePtr armature_normal_;
    engine::ArmaturePtr armature_hard_;
    std::shared_ptr<clsBattleStarAwardPage> battleStarPage_;
};
