/*
 * Replaces the 0.6 scale from clsNpcObject's constructor with 0.8.
 */
#include "client/object/battle/EliteObject.h"

void clsEliteObject::initChild() {
    setScale(0.8);
}
