/*
 * Lets the player choose a gender and a name and sends them to the server as a new role. The
 * constructor builds the whole page and wires its buttons. gender_ and the text in nameBox_ are
 * the shared state: the buttons and the figure's movements change them, and start() reads them for
 * the request. Missing layout parts are tolerated, so the scene also runs without its artwork.
 */
#include "client/scene/createrole/CreateroleScene.h"

#include "CH/ch_banText/BanText.h"
#include "client/SendMsg.h"
#include "client/utils/Armatures.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/bridge/Device.h"
#include "platform/host/core/InstalledService.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Panel.h"

#include <login.pb.h>

namespace {

constexpr int kTipBannedName = 1030;
constexpr const char* kCheckpointName = "创建角色";

} // namespace

clsCreaterolescene::clsCreaterolescene() {
    ui_root_ = createwidget(kLayout);
    // An empty panel stands in for a layout that did not load, so the lookups below have a root to
    // search.
    if (!ui_root_) {
        ui_root_ = std::make_shared<ui::Panel>();
    }
    ui_root_->setContentSize(g_windowsSize);
    addChild(ui_root_);

    figure_ = addArmature("ani_changjingeffect_chuangjue2");
    if (engine::Node* stage = getwidget(ui_root_.get(), "pnl_juese")) {
        if (engine::ArmaturePtr scene = addArmature("ani_changjingeffect_chuangjue1")) {
            scene->setPosition(stage->contentSize().width / 2, stage->contentSize().height / 2);
            scene->playByIndex(0);
            if (figure_) {
                // The figure becomes a skin inside the stage's armature, so it is not added to the
                // stage as a child of its own.
                changeArmatureSkin(*scene, "kapai1", figure_);
            }
            stage->addChild(scene);
        }
    }
    if (figure_) {
        figure_->play("nan");
        figure_->setMovementEventCallback(
            [this](engine::Armature& figure, engine::MovementEvent event, const std::string& movement) {
                if (event != engine::MovementEvent::Complete) {
                    return;
                }
                // A switching movement is followed by the standing one of the same gender: "qienv"
                // ends in "nv".
                if (movement == "qienan") {
                    figure.play("nan");
                } else if (movement == "qienv") {
                    figure.play("nv");
                }
                // The name changes only once the figure has turned; gender_ was set before the
                // movement began, so the draw already uses the new gender.
                newName();
            });
    }

    // This shared_ptr points at the text field but shares ownership of the root, which keeps the
    // field alive. A failed lookup leaves the pointer null although the root is still owned, and
    // the test below catches that.
    nameBox_ = std::shared_ptr<ui::TextField>(
        ui_root_, getwidget<ui::TextField>(ui_root_.get(), {"img_shurukuang", "txt_name"}));
    if (!nameBox_) {
        // A box outside the page keeps nameBox_ non-null, because the other methods and nameBox()
        // dereference it unchecked.
        nameBox_ = std::make_shared<ui::TextField>();
    }
    nameBox_->setMaxLength(50);
    if (auto* edit = getwidget<ui::Widget>(ui_root_.get(), "pnl_edit")) {
        edit->setTouchEnabled(true);
        addTouchEndEvent(*edit, [this](ui::Widget&) { nameBox_->attachWithIME(); });
    }
    newName();
    // What the player types reaches the visible label by this polling, at most about 0.2 s late.
    schedule(
        [this](double) {
            if (auto* label = getwidget<ui::AtlasLabel>(ui_root_.get(), "lba_name")) {
                label->setString(nameBox_->text());
            }
        },
        kLabelRefreshSeconds);

    if (auto* male = getwidget<ui::Button>(ui_root_.get(), "btn_nan")) {
        addButtonEvent(*male, [this](ui::Widget&) { selectGender(RoleGender::Male, "qienan"); });
    }
    if (auto* female = getwidget<ui::Button>(ui_root_.get(), "btn_nv")) {
        addButtonEvent(*female, [this](ui::Widget&) { selectGender(RoleGender::Female, "qienv"); });
    }
    if (auto* random = getwidget<ui::Button>(ui_root_.get(), "btn_suiji")) {
        addButtonEvent(*random, [this](ui::Widget&) { newName(); });
    }
    if (auto* begin = getwidget<ui::Button>(ui_root_.get(), "btn_kaishi")) {
        addButtonEvent(*begin, [this](ui::Widget&) { start(); });
    }
    if (bridge::Device* device = host::installedService<bridge::Device>().get()) {
        device->checkpoint(bridge::CheckpointStage::Start, kCheckpointName);
    }
}

void clsCreaterolescene::onEnter() {
    hideTransition();
    playBGM("BGM_Login");
}

void clsCreaterolescene::selectGender(RoleGender gender, const char* movement) {
    // A press on the gender already chosen leaves a typed name alone.
    if (gender_ == gender) {
        return;
    }
    gender_ = gender;
    if (figure_) {
        figure_->play(movement);
    } else {
        // Without a figure no movement will end and draw the name, so it is drawn here.
        newName();
    }
}

void clsCreaterolescene::newName() {
    nameBox_->setText(randomName(gender_));
    if (auto* label = getwidget<ui::AtlasLabel>(ui_root_.get(), "lba_name")) {
        label->setString(nameBox_->text());
    }
}

void clsCreaterolescene::start() {
    const std::string name = nameBox_->text();
    // Typed and drawn names pass the same check, and a banned one stops here before a request is
    // built.
    if (ch_isBanName(name)) {
        showTips(kTipBannedName);
        return;
    }
    createPlayerRequest request;
    request.set_playername(name);
    // The enum's own numbers are sent, 1 for male and 2 for female, so they must not be
    // renumbered.
    request.set_role(static_cast<int>(gender_));
    sendMsg("createPlayerRequest", request, "createPlayerResponse");
}
