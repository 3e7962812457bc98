#pragma once

// What the hub asks of the pages open under it when it is entered again (a battle above it
// was popped). A page takes part by implementing the interface.

// The campaign level page (kTagLevelPage) redraws as if entered anew; the world-boss page
// (kTagBossBattlePage) asks for its information again.
class HubReturnView {
public:
    virtual ~HubReturnView() = default;
    virtual void onEnter() = 0;
};

// The tower page (kTagFloorActionPage) and the world-boss page (kTagBossBattlePage) play their
// own music in place of the hub's.
class OwnMusicView {
public:
    virtual ~OwnMusicView() = default;
    virtual void playBGM() = 0;
};
