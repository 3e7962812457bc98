#pragma once

// The tower: a tab shell with one tab, the floor view (kTagFloorPage under `pnl_xinxi`). The
// hub's tower button makes it and shows it; its home button goes back to the hub. The tab bar
// slides out of sight while the floor view plays a fight or a sweep, and back with its controls.

#include "client/pages/TabShell.h"
#include "client/scene/main/HubHooks.h"

class clsFloorPage;

enum FloorActionType {
    kFloorActionFloor = 1,
};

class clsFloorActionPage : public clsTabShell, public OwnMusicView {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhaixingloubiaoqian.json";
    static constexpr const char* kTabBar = "pnl_biaoqian";
    static constexpr int kZOrder = 1;
    static constexpr double kBarSeconds = 0.3;

    explicit clsFloorActionPage(FloorActionType kind = kFloorActionFloor);

    void show() override;
    void showAction(FloorActionType kind);
    void playBGM() override;
    // The tab bar moves to its laid-out place (true) or down by its own height (false).
    void visibleButton(bool visible);

    int kCurrentActionType() const { return currentTab(); }
    int kLastActionType() const { return lastTab_; }
    clsFloorPage* floorPage() const;

protected:
    void onShow(int kind, clsBasePage& page) override;
    void onCleanup() override;

private:
    void goHome();

    int lastTab_ = 0;
    engine::Vec2 position_;
};
