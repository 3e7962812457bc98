#include "client/pages/heroInfo/HeroInfoPage.h"

clsHeroInfoPage::clsHeroInfoPage(HeroInfoArgs args) : clsBasePage(kLayout), args_(std::move(args)) {
    setTag(kTag);
    update(args_);
}

void clsHeroInfoPage::open(HeroInfoArgs args, int zOrder) {
    auto card = std::make_shared<clsHeroInfoPage>(std::move(args));
    card->show(zOrder);
}

std::optional<HeroInfoMode> clsHeroInfoPage::modeOf(const HeroInfoArgs& args) {
    if (args.record) {
        return args.type ? HeroInfoMode::ViewOnly : HeroInfoMode::Own;
    }
    if (args.type) {
        return HeroInfoMode::Preview;
    }
    return std::nullopt;
}

void clsHeroInfoPage::show(int zOrder) {
    addToRunningScene(zOrder);
}

void clsHeroInfoPage::hideAndDestroy() {
    destroy();
}

void clsHeroInfoPage::update(const HeroInfoArgs& args) {
    mode_ = modeOf(args);
}

void clsHeroInfoPage::bindButtons() {}
void clsHeroInfoPage::evolve() {}
void clsHeroInfoPage::train() {}

void registerHeroInfoOpener() {}
