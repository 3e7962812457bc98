#include "client/pages/heroInfo/CollectionPage.h"

#include "client/user/User.h"

namespace {

const HeroCollection kNoCollection;

} // namespace

clsCollection::clsCollection() : clsBasePage(kLayout) {
    setTag(kTag);
}

void clsCollection::show() {
    addToRunningScene(1);
}

void clsCollection::update() {}

void clsCollection::updateReward() {
    update();
}

void clsCollection::showHeroPicture(const std::vector<const HeroRow*>&, const HeroCollection&, int quality) {
    currentType_ = quality;
}

void clsCollection::onCleanup() {
    clsBasePage::onCleanup();
}

void clsCollection::bindButtons() {}
void clsCollection::showTab(int) {}
void clsCollection::claim() {}
void clsCollection::claimAnswered() {}

const HeroCollection& clsCollection::herocollectionOwned() const {
    return g_User.herocollection ? *g_User.herocollection : kNoCollection;
}
