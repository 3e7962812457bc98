/*
 * Shows the player's arrays as selectable stars with level plates, and an info panel for the
 * selected one. buttonEvent moves the selection and redraws the panel from the player record and
 * the matrix tables; the level-up button sends the selected id. After a level-up, update(false)
 * leaves the selected plate at its old number, and playUpdateEffect writes the new one once its
 * delay has passed. currentMatrixID_ is the state these steps share.
 */
#include "client/pages/wash/HeroMatrix.h"

#include "client/SendMsg.h"
#include "client/object/effect/Effect.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "common/logic/rules/Matrix.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <string>

#include <heroinfo.pb.h>

namespace {

constexpr const char* kStars = "img_qixing";
constexpr const char* kInfo = "img_xinxi";
constexpr const char* kBackground = "ani_jiemianeffect_fazhenbg";
constexpr const char* kSelection = "ani_jiemianeffect_fazhenxuanzhong";
constexpr const char* kStar = "res/UI/fazhen/img_xing.png";
constexpr const char* kSelectedStar = "res/UI/fazhen/img_xing2.png";
constexpr double kPulseSeconds = 0.55;
constexpr double kPulseScale = 0.95;
constexpr double kGap = 10;

// No zero padding here: id 3 gives "img_xing3".
std::string numbered(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

std::string attributeImage(int matrixId) {
    return "res/UI/huobanxiangqing/img_" + std::string(matrixTypeName(matrixId)) + ".png";
}

// A level without a table row counts as a bonus of 0.
double bonus(int matrixId, int level) {
    const std::optional<MatrixInfo> info = ch_getMatrixInfo(matrixId, level);
    return info ? info->value : 0;
}

// The right edge of a node in its parent's space.
double rightEdge(const engine::Node& node) {
    // The anchor says which share of the width lies left of the position: x 100, anchor 0.5, width
    // 40 and scale 1 give 100 + 0.5 * 40 = 120.
    return node.position().x + (1 - node.anchorPoint().x) * node.contentSize().width * node.scaleX();
}

// Puts the node right of the edge, with its left edge at edge + gap.
void placeAfter(engine::Node* node, double edge, double gap) {
    if (node != nullptr) {
        // The reverse of rightEdge: edge 120, gap 10, anchor 0.5 and width 20 give x 140, so the
        // left edge lies at 130. The height is kept.
        node->setPosition(edge + gap + node->anchorPoint().x * node->contentSize().width * node->scaleX(),
                          node->position().y);
    }
}

} // namespace

clsHeroMatrix::clsHeroMatrix() : clsBasePage(kLayout) {
    setTag(kTagHeroMatrixPage);
    engine::Node* stars = getwidget(ui_.get(), kStars);
    for (int id = 1; id <= kArrays; ++id) {
        if (auto* star = getwidget<ui::Widget>(stars, numbered("img_xing", id))) {
            addTouchEndEvent(*star, [this, id](ui::Widget&) { buttonEvent(id); });
        }
        setWidgetTexture(stars, numbered("img_shuxing", id), attributeImage(id));
    }
    addButtonStyleAndEvent(ui_.get(), {kInfo, "btn_shengji"}, [this](ui::Widget&) {
        updateMatrixRequest request;
        // Read at the tap and not at binding, so the request names the array selected at that
        // moment.
        request.set_matrixid(currentMatrixID_);
        sendMsg("updateMatrixRequest", request, kLevelUpAnswer);
    });
    engine::ArmaturePtr background = addArmature(kBackground);
    background->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    ui_->addChild(background, 1);
    background->playByIndex(0);
    armatureSelect_ = addArmature(kSelection);
    if (stars != nullptr) {
        // Placed under the same parent as the stars, so buttonEvent can copy a star's position to
        // it unchanged.
        stars->addChild(armatureSelect_, 1);
    }
    armatureSelect_->playByIndex(0);
    ShowContent = {ContentEntry(getwidget(ui_.get(), "img_ditu")), ContentEntry(stars),
                   ContentEntry(getwidget(ui_.get(), "img_biaoti")),
                   ContentEntry(getwidget(ui_.get(), kInfo))};
    // Must come after the selection armature exists, because update() ends up in buttonEvent,
    // which moves it.
    update(true);
}

void clsHeroMatrix::show() {
    if (addToRunningScene()) {
        showWithType(PageShowType::Move);
    }
}

// Gives 0 both when the record has not arrived and when it has no entry for the id, so an array
// never raised counts as level 0.
int clsHeroMatrix::matrixLevel(int matrixId) {
    if (g_User.heroMatrix) {
        for (const HeroMatrixLevel& entry : *g_User.heroMatrix) {
            if (entry.id == matrixId) {
                return entry.level;
            }
        }
    }
    return 0;
}

void clsHeroMatrix::writePlate(int matrixId) {
    setNumberValue(ui_.get(), {kStars, numbered("img_dengji", matrixId), "lba_dengji"},
                   matrixLevel(matrixId));
}

// With allPlates false the selected plate is skipped, so its number can change together with the
// effect. The info panel is redrawn at the current level either way.
void clsHeroMatrix::update(bool allPlates) {
    for (int id = 1; id <= kArrays; ++id) {
        if (allPlates || id != currentMatrixID_) {
            writePlate(id);
        }
    }
    buttonEvent(currentMatrixID_);
    setNumberValue(ui_.get(), {"img_ditu", "lba_lingyu"}, static_cast<double>(g_User.rock.value_or(0)));
}

void clsHeroMatrix::buttonEvent(int matrixId) {
    // The id becomes part of widget and image names, so one outside the range changes nothing and
    // the old selection stays.
    if (matrixId < 1 || matrixId > kArrays) {
        return;
    }
    currentMatrixID_ = matrixId;
    const int level = matrixLevel(matrixId);
    engine::Node* info = getwidget(ui_.get(), kInfo);
    setWidgetTexture(info, "img_mingzi", "res/UI/fazhen/img_mingzi" + std::to_string(matrixId) + ".png");
    setWidgetTexture(info, "img_shuxing", attributeImage(matrixId));
    setNumberValue(info, "lba_num_before", bonus(matrixId, level));
    // The right-hand figure and the cost belong to the next level: at level 4 the panel shows the
    // bonuses of 4 and 5 and the cost of reaching 5.
    setNumberValue(info, "lba_num_after", bonus(matrixId, level + 1));
    setNumberValue(info, "lba_xiaohao", ch_getMatrixCost(level + 1));
    setNumberValue(info, "lba_dengji", level);
    const std::optional<MatrixInfo> described = ch_getMatrixInfo(matrixId, level);
    setLabelText(info, "lbt_miaoshu", described ? described->description : "", false);
    // Positions are worked out only after the numbers are set, because a label's width follows its
    // digits.
    if (engine::Node* levelLabel = getwidget(info, "lba_dengji")) {
        placeAfter(getwidget(info, "img_ji"), rightEdge(*levelLabel), 0);
    }
    if (engine::Node* before = getwidget(info, "lba_num_before")) {
        engine::Node* arrow = getwidget(info, "img_jiantou");
        // The arrow has to be placed before the second number, whose position is measured from the
        // arrow's new right edge.
        placeAfter(arrow, rightEdge(*before), kGap);
        if (arrow != nullptr) {
            placeAfter(getwidget(info, "lba_num_after"), rightEdge(*arrow), kGap);
        }
    }
    engine::Node* stars = getwidget(ui_.get(), kStars);
    for (int id = 1; id <= kArrays; ++id) {
        engine::Node* star = getwidget(stars, numbered("img_xing", id));
        if (star == nullptr) {
            continue;
        }
        // Stops the pulse on the star selected before, and also on this one when it is redrawn;
        // otherwise each update() would add another endless pulse. The scale goes back to 1
        // because a pulse can stop midway.
        star->stopAllActions();
        star->setScale(1);
        setWidgetTexture(stars, numbered("img_xing", id), id == matrixId ? kSelectedStar : kStar);
        if (id == matrixId) {
            star->runAction(engine::repeatForever(engine::sequence(
                engine::scaleTo(kPulseSeconds, kPulseScale), engine::scaleTo(kPulseSeconds, 1))));
            armatureSelect_->setPosition(star->position());
        }
    }
}

// Plays on the array selected now. The id is copied, so choosing another star while the effects
// run does not redirect the callbacks.
void clsHeroMatrix::playUpdateEffect() {
    const int id = currentMatrixID_;
    engine::Node* stars = getwidget(ui_.get(), kStars);
    engine::Node* star = getwidget(stars, numbered("img_xing", id));
    engine::Node* plate = getwidget(stars, numbered("img_dengji", id));
    if (stars == nullptr || star == nullptr || plate == nullptr) {
        return;
    }
    // Hidden while the raise effect plays over the star; the finish listener below shows it again.
    setWidgetVisible(stars, numbered("img_shuxing", id), false);
    auto raise = std::make_shared<clsEffect>();
    raise->initWithType(kRaiseEffect);
    raise->setPosition(star->position());
    raise->setRotation(star->rotation());
    engine::NodeHandle starsHandle = stars->handle();
    raise->addEffectFinishEventListener([starsHandle, id] {
        // The listener holds a handle, so if the stars are gone by the time the effect finishes,
        // nothing is touched.
        if (engine::NodePtr held = starsHandle.lock()) {
            setWidgetVisible(held.get(), numbered("img_shuxing", id), true);
        }
    });
    stars->addChild(raise, 10, kRaiseEffect);
    raise->play();
    auto plateEffect = std::make_shared<clsEffect>();
    plateEffect->initWithType(kPlateEffect);
    plateEffect->setPosition(plate->contentSize().width / 2, plate->contentSize().height / 2);
    plate->addChild(plateEffect, 1);
    plateEffect->play();
    // Writes the plate that update(false) left out, kPlateDelay seconds after the effects begin.
    // The level is read at that time, so the player record must be up to date by then.
    runAction(
        engine::sequence(engine::delayTime(kPlateDelay), engine::callFunc([this, id] { writePlate(id); })));
}
