#pragma once

// The pill furnace, the hall's seventh sub-page. A run: choose one of three material grades and
// one of two pill kinds and pay the grade's price; add material three times, each once the
// furnace clock has run out; then collect the pills. The furnace record lives in the player
// record (danMakeRecord) and the page only draws it: idle shows the material choice, filling
// the adding panel, three materials in the collecting panel. Each furnace clock that a
// material starts gets the local reminder "danMake" once the server has taken the material.

#include "client/pages/activity/ActivitySubPage.h"
#include "client/utils/response/PendingRequest.h"

#include <cstdint>
#include <optional>
#include <vector>

class clsDanMakeSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_liandan.json";
    static constexpr const char* kFurnace = "img_liandanlu";
    static constexpr int kBurningEffect = 20008;
    static constexpr int kBurningTag = 10;
    static constexpr int kSlots = 3;
    // The collection is awaited; the start and the materials are not.
    static constexpr const char* kCollectAnswer = "danMakeCompleteResponse";

    clsDanMakeSubPage();

    // Draws the panel that fits the furnace record.
    void initView();
    // The clock: the remaining time into the shown clock labels; its end turns the caption
    // to the one for adding.
    void tick(std::optional<double> dt) override;
    // The reveal of the collected pills: pop-ups, slots and the collected look.
    void showAward(const std::vector<RewardRecord>& awards);
    // An accepted answer: with awards the reveal, otherwise a redraw from the record.
    void responseUpdate(const std::optional<std::vector<RewardRecord>>& awards);
    // A start or add answer (accepted or refused) has arrived: the buttons send again.
    void answered();

    // 1 material choice, 2 adding, 3 collecting; 0 before the first drawing.
    int currentShowType() const { return currentShowType_; }
    int selectedGrade() const { return selected_; }

private:
    void setButtonEvent();
    void chooseMaterial(int grade);
    void hidePillPanel(bool animated);
    void startRun(int kind);
    void sendStart(int grade, int kind);
    void addMaterial();
    void collect();
    void back();
    void showCaptions(engine::Node& panel);

    int currentShowType_ = 0;
    std::int64_t currentTimeCD_ = 0;
    int selected_ = 0;
    PendingRequest starting_;
    PendingRequest adding_;
};

// The furnace's local reminder, VAR_DANMAKE_TIME from now (a new one replaces the last).
void scheduleDanMakeReminder();
