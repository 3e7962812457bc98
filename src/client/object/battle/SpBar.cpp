#include "client/object/battle/SpBar.h"

#include "client/object/effect/Effect.h"

clsSpBar::clsSpBar() = default;
void clsSpBar::initWithType(int) {}
void clsSpBar::setPercent(double) {}
double clsSpBar::getPercent() const {
    return 0;
}
