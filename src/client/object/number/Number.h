#pragma once

// The floating number of a battle hit, critical hit, heal or poison tick: digits of a digit
// atlas that pop up, hold, fade and then remove the number, 0.75 s after play. Owners call
// initWithType, set the position, setValue and play, and add the number to a node. The
// motion runs on the number's own label, so it ends with the number.

#include "platform/engine/Action.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

// The kinds of floating numbers.
enum NumberType : int {
    NumberTypeHarm = 1,
    NumberTypeCritical = 2,
    NumberTypeHeal = 3,
    NumberTypePoisioning = 4,
};

class clsNumber : public engine::Sprite {
public:
    // The atlas cells; the first is the sign "/", "0" to "9" follow.
    static constexpr double kCellWidth = 35;
    static constexpr double kCellHeight = 63;
    static constexpr char kStartChar = '/';
    // Shown until setValue.
    static constexpr const char* kPlaceholder = "/234";

    clsNumber();

    // Sets the kind's atlas and scale; an unknown kind gives a console line and leaves the
    // number without a motion.
    void initWithType(int kind);
    // Starts the motion (again from the start when it runs already).
    void play();
    // The label (and the halo) show the sign cell, then the value's digits.
    void setValue(double value);

    int type() const { return type_; }
    double value() const { return value_; }
    engine::LabelAtlas& labelAltas() const { return *labelAltas_; }
    // The critical hit's halo, nullptr for the other kinds.
    engine::LabelAtlas* halo() const { return halo_.get(); }

private:
    engine::ActionPtr motion();
    engine::ActionPtr criticalMotion();

    int type_ = 0;
    double value_ = 0;
    std::shared_ptr<engine::LabelAtlas> labelAltas_;
    std::shared_ptr<engine::LabelAtlas> halo_;
};
