// The training tab's answer: the bar fills from the level shown up to the record's, one
// fill per level passed, each ending in the level-up burst, then the final fill.

#include "client/pages/heroAction/TrainPage.h"
#include "client/user/PartnerAttributes.h"
#include "client/utils/Effects.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "common/logic/config/GameData.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <string>

namespace {

// The label's own text is the state a new count starts from. A label without text, or with text
// that does not start with a number, reads as 0, which the callers take as "start from the whole
// need".
double shownNumber(const engine::Node& label) {
    try {
        return std::stod(labelString(label).value_or("0"));
    } catch (const std::exception&) {
        return 0;
    }
}

// The exp to pass a level; 0 at the top level, which has no row.
double need(const HeroRow& row, int level) {
    return heroLevelExp(row.quality, level).value_or(0);
}

} // namespace

void clsTrainPage::update() {
    // A late answer after the wait gave up still animates with input held back.
    awaiting_ = false;
    // Input is held before updateView because the portrait effects play only while it is. The
    // effects come after updateView because setMaterial empties the slot holders there and would
    // remove a burst added earlier.
    setTouchTrain(false);
    setImgBgTouch(false);
    updateView();
    playEffect(1);
    playEffect(2);
}

// Each call animates one step towards the record. With level 3 shown and the record at 5, two
// passes through passLevel lead to 4 and 5, each calling back here when its fill ends, and
// sameLevel then draws the rest. If the partner or its row is gone, the tab is emptied and input
// returns at once.
void clsTrainPage::updateView() {
    const OwnedHero* hero = heroInfo();
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
    if (row == nullptr) {
        initView(nullptr);
        release();
        return;
    }
    setAllVisible(true);
    if (currentLevel_ < hero->level) {
        passLevel(*hero, *row);
    } else {
        sameLevel(*hero, *row);
    }
    setMaterial(hero);
}

void clsTrainPage::sameLevel(const OwnedHero& hero, const HeroRow& row) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    const double levelNeed = need(row, hero.level);
    // 150 exp of a need of 600 gives 25; a need of 0 shows a full bar.
    percent_ = levelNeed > 0 ? static_cast<double>(hero.exp) / levelNeed * 100 : 100;
    // The bar only ever fills forwards, so when it stands beyond the new target it restarts from
    // empty.
    if (expBar_ && (hero.exp == 0 || expBar_->percent() > percent_)) {
        expBar_->setPercent(0);
        placeLight(0, 0);
    }
    // The record may stand below the level shown (a rebirth meanwhile): the label follows it.
    currentLevel_ = hero.level;
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_dengji"}, currentLevel_);
    if (ui::Widget* label = getwidget<ui::Widget>(panel, WidgetPath{"pnl_shuxing", "lba_needExp"})) {
        label->stopAllActions();
        const double shownNeed = need(row, currentLevel_);
        const double shown = shownNumber(*label);
        // A label at 0, as a passed level leaves it, starts from the whole need. With a need of
        // 600 and 150 exp the target is then 450.
        setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_needExp"}, shown == 0 ? shownNeed : shown);
        double target = shownNeed - static_cast<double>(hero.exp);
        // Exp beyond the need, as at the top level where the need is 0, leaves nothing to count
        // down, so the label is hidden.
        if (target < 0) {
            target = shownNeed;
            label->setVisible(false);
        } else {
            label->setVisible(true);
        }
        addNumber(*label, target);
    }
    fillBar(percent_, [this] { finishFill(); });
    placeLight(percent_, kFillSeconds);
}

void clsTrainPage::passLevel(const OwnedHero& hero, const HeroRow& row) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    percent_ = 100;
    // The record already holds the final level, so the level shown is passed in explicitly. Both
    // values must be taken before currentLevel_ moves on, or the stats would start one level too
    // high.
    const FightingValue before = heroAttributeAddition(row, hero, currentLevel_);
    const FightingValue after = heroAttributeAddition(row, hero, currentLevel_ + 1);
    ++currentLevel_;
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_dengji"}, currentLevel_);
    for (const auto& [path, field] : {std::pair{WidgetPath{"pnl_shuxing", "lba_shengming"}, FvField::hp},
                                      std::pair{WidgetPath{"pnl_shuxing", "lba_gongji"}, FvField::atk},
                                      std::pair{WidgetPath{"pnl_shuxing", "lba_fangyu"}, FvField::def}}) {
        setNumberValue(panel, path, before.get(field));
        if (ui::Widget* label = getwidget<ui::Widget>(panel, path)) {
            addNumber(*label, after.get(field));
        }
    }
    if (ui::Widget* label = getwidget<ui::Widget>(panel, WidgetPath{"pnl_shuxing", "lba_needExp"})) {
        label->stopAllActions();
        const double shown = shownNumber(*label);
        setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_needExp"},
                       shown == 0 ? need(row, currentLevel_) : shown);
        addNumber(*label, 0);
    }
    if (expBarLight_) {
        expBarLight_->setVisible(true);
    }
    placeLight(100, kFillSeconds);
    fillBar(100, [this] {
        percent_ = 0;
        expBar_->setPercent(0);
        placeLight(0, 0);
        // The burst goes before updateView, which may give input back, and playEffect draws on the
        // portrait only while input is held.
        playEffect(3);
        updateView();
        playSoundEfc("eft_train_up");
    });
}

void clsTrainPage::fillBar(double percent, std::function<void()> then) {
    if (!expBar_) {
        then();
        return;
    }
    // Stopping the running fill also drops its callback, so a second answer in mid-fill replaces
    // the chain of steps and does not run beside it.
    expBar_->stopAllActions();
    expBar_->runAction(
        engine::sequence(engine::progressTo(kFillSeconds, percent), engine::callFunc(std::move(then))));
}

void clsTrainPage::placeLight(double percent, double seconds) {
    if (!expBar_ || !expBarLight_) {
        return;
    }
    // The light is a sibling of the bar and does not inherit its scale, so the scaled width is
    // computed here. At 50 percent of a scaled width of 200 it goes to x 100.
    const double width = expBar_->contentSize().width * kBarScaleX;
    const engine::Vec2 at{width * std::min(percent, 100.0) / 100, expBarLight_->position().y};
    expBarLight_->stopAllActions();
    if (seconds <= 0) {
        expBarLight_->setPosition(at);
        return;
    }
    // In the first tenth of the bar a moving light is hidden and left where it is.
    if (at.x < width / 10) {
        expBarLight_->setVisible(false);
        return;
    }
    expBarLight_->setVisible(true);
    expBarLight_->runAction(engine::moveTo(seconds, at));
}

// Ends the last fill: this is where input returns after a normal answer, and where the effects
// added to the portrait are removed.
void clsTrainPage::finishFill() {
    release();
    if (ui::Widget* portrait = getwidget<ui::Widget>(getwidget(ui_.get(), kPanel), "img_huoban")) {
        portrait->removeAllChildren();
    }
    if (ui::Widget* label =
            getwidget<ui::Widget>(getwidget(ui_.get(), kPanel), WidgetPath{"pnl_shuxing", "lba_needExp"})) {
        label->setVisible(shownNumber(*label) > 0);
    }
}
