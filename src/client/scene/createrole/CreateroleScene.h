#pragma once

// Role creation after the first login of an account without a player: a gender, a name drawn
// or typed, and "createPlayerRequest". A refusal shows its tip and the scene stays.

#include "client/scene/TransitionScene.h"
#include "client/scene/createrole/RandomNames.h"
#include "platform/engine/Armature.h"
#include "platform/ui/TextField.h"

class clsCreaterolescene : public clsTransitionScene {
public:
    static constexpr const char* kLayout = "res/UI/ui_chuangjianjuese.json";
    static constexpr double kLabelRefreshSeconds = 0.2;

    clsCreaterolescene();

    RoleGender gender() const { return gender_; }
    ui::TextField& nameBox() const { return *nameBox_; }

protected:
    void onEnter() override;

private:
    void selectGender(RoleGender gender, const char* movement);
    void newName();
    void start();

    ui::WidgetPtr ui_root_;
    engine::ArmaturePtr figure_;
    std::shared_ptr<ui::TextField> nameBox_;
    RoleGender gender_ = RoleGender::Male;
};
