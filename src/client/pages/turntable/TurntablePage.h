#pragma once

// The two prize wheels, drawn as a fruit machine: a highlight ring runs round the sixteen
// prize slots and stops on the slots the server drew, each landing showing its prize. The free
// wheel spends the free turns the server grants; the gem wheel spends its own free turns first,
// else 68 gems a turn, and offers ten turns at once. While a spin plays every control of the
// page, its closing tap included, ignores taps; input comes back at the last landing, and the
// ring's path starts once the machine's lead-in is over or its time is up, so no animation can
// hold the page for ever.

#include "client/pages/BasePage.h"
#include "client/pages/turntable/TurntablePath.h"
#include "common/logic/shapes/Shapes.h"
#include "platform/engine/Armature.h"

#include <cstddef>
#include <string>
#include <vector>

class clsTurntablePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shuiguoji.json";
    static constexpr const char* kMachine = "ani_jiemianeffect_shuiguoji";
    // The answer a turn awaits.
    static constexpr const char* kSpinAnswer = "turntableResponse";
    static constexpr const char* kRing = "res/UI/shuiguoji/img_guangquan.png";
    static constexpr int kRingTag = 1024;
    // The longest the machine's lead-in may hold the ring before its path starts.
    static constexpr double kLeadInLimit = 3;
    // Between one landing and the next stop's path.
    static constexpr double kLandingPause = 0.8;

    clsTurntablePage();

    // Added to the running scene, the machine panel popping in.
    void show() override;
    // The free turns left (never below 0).
    void update() override;
    // The prize icons of the wheel's entries in their slots.
    void initView(const std::vector<WeightedLoot>& wheel);
    // Spins to the server's slots (each 1 to 16; a list that is empty, longer than the wheel
    // or names another slot is refused with a log line and nothing plays).
    void showEffect(const std::vector<int>& slots, const std::vector<WeightedLoot>& wheel,
                    const std::string& machine);
    // Takes the marks of a multi-turn spin off the slot frames.
    void removeImg();
    // Removed at once, without an exit.
    void destroySelf() { destroy(); }

    bool isTouchEvent() const { return isTouchEvent_; }
    engine::Armature* armature() const { return armature_.get(); }
    // The ring's moves of the spin under way (or the last), in order.
    const std::vector<RingMove>& ringPath() const { return ringPath_; }

protected:
    // The base page of the layout and tag alone, without the free wheel's table and bindings
    // (the gem wheel builds on it).
    struct Unbound {};
    clsTurntablePage(Unbound, const char* layout, int tag);

    void onCleanup() override;
    // The taps every wheel takes: the closing tap and the board's panel, which keeps its taps.
    void bindClosing();
    void placeContent();
    engine::Node* board() const;

private:
    void onPlay();
    void onRecruit();
    void close();
    void startPath(unsigned spin);
    // The landing on the stop of that place in the spin's list.
    void land(std::size_t stop);
    void mark(int slot);
    void pulse(engine::Node& ring);
    engine::Vec2 slotCentre(int slot) const;
    engine::Node& ring();

    bool isTouchEvent_ = true;
    bool closing_ = false;
    double scale_ = 1;
    engine::ArmaturePtr armature_;
    engine::NodeHandle ring_;
    std::vector<int> slots_;
    std::vector<WeightedLoot> wheel_;
    std::vector<RingMove> ringPath_;
    // Counts the spins, so a lead-in's late end starts no path of a later spin.
    unsigned spin_ = 0;
    bool pathStarted_ = false;
};

class clsGemTurntablePage : public clsTurntablePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shuiguoji2.json";
    static constexpr const char* kMachine = "ani_jiemianeffect_shuiguoji2";
    static constexpr const char* kSpinAnswer = "gemTurntableResponse";

    clsGemTurntablePage();

    // The free-turn badge while free turns are left, else the gem icon and the price.
    void update() override;

private:
    void onPlay();
    void onTen();
    void send(bool tenTurns);
};
