#pragma once

// The chapter page's stand-in, which the world map opens for a chapter: its challenge button
// starts the first battle of its map as a campaign start does, with "battleRequest" awaiting
// "battleResponse".

#include "client/pages/standIn/StandInScreens.h"

class clsStandInLevelPage : public clsStandInScreen {
public:
    explicit clsStandInLevelPage(int mapId);

    int mapId() const { return mapId_; }

private:
    void challenge() const;

    int mapId_;
};
