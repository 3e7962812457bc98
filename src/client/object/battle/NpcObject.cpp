/*
 * Gives enemy cards a 0.6 scale, which elite and boss cards replace in initChild.
 */
#include "client/object/battle/NpcObject.h"

clsNpcObject::clsNpcObject() {
    setScale(0.6);
}
