#include "client/object/battle/HeroObject.h"

clsHeroObject::clsHeroObject() {
    setScale(0.6);
}
void clsHeroObject::spFullCallBack() {}
