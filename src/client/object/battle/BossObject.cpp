/*
 * Replaces the 0.6 scale from clsNpcObject's constructor with full size.
 */
#include "client/object/battle/BossObject.h"

void clsBossObject::initChild() {
    setScale(1);
}
