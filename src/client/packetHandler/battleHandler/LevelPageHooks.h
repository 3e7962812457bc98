#pragma once

// What the chapter page (kTagLevelPage) does with a sweep answer: it plays the sweep and shows
// each swept battle. It takes part by implementing the interface; a page that does not is
// left alone.

#include <battle.pb.h>

class SweepView {
public:
    virtual ~SweepView() = default;
    virtual void onSweep(const sweepResponse& reply) = 0;
};
