#include "client/object/battle/BattleObject.h"

#include "client/object/battle/SpBar.h"

clsBattleObject::clsBattleObject() = default;
clsBattleObject::~clsBattleObject() = default;

void clsBattleObject::initWithData(const UnitColumns* row) {
    data = row;
}
void clsBattleObject::onTick(double) {}
void clsBattleObject::syncInfo() {}
void clsBattleObject::setCloudPercent(double) {}
void clsBattleObject::changeSkin(std::string_view, std::string_view) {}
engine::ArmaturePtr clsBattleObject::createSkin() const {
    return nullptr;
}
void clsBattleObject::addBuff(int) {}
void clsBattleObject::removeBuff(int) {}
void clsBattleObject::speak(const std::string&) {}
void clsBattleObject::pause() {}
void clsBattleObject::resume() {}
void clsBattleObject::setSkillEnable(bool) {}
void clsBattleObject::hideUI() {}
void clsBattleObject::showUI() {}
void clsBattleObject::death() {}
std::string_view clsBattleObject::sidePrefix() const {
    return index >= 1 && index <= 6 ? "g_" : "w_";
}
