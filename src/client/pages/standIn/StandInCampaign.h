#pragma once

// The campaign's stand-in: the world map, whose chapter buttons open the chapter map of their
// chapter.

#include "client/pages/standIn/StandInScreens.h"

class clsStandInMapPage : public clsStandInScreen {
public:
    clsStandInMapPage();
};
