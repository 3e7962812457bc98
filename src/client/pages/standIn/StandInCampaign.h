#pragma once

// The campaign's stand-ins: the world map's chapter buttons open the chapter page of their
// map, and the chapter page's challenge button starts the first battle of its map as a
// campaign start does, with "battleRequest" awaiting "battleResponse".

#include "client/pages/standIn/StandInScreens.h"

class clsStandInMapPage : public clsStandInScreen {
public:
    clsStandInMapPage();
};

class clsStandInLevelPage : public clsStandInScreen {
public:
    explicit clsStandInLevelPage(int mapId);

    int mapId() const { return mapId_; }

private:
    void challenge() const;

    int mapId_;
};
