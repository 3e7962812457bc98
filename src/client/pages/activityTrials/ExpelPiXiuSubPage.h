#pragma once

// The activity hall's expel tab: the single battle (open Monday, Wednesday, Friday and Sunday)
// and the group battle (Tuesday, Thursday, Saturday and Sunday) against the beast, three tries
// each with a clock between tries. A touch on a picture sends its start, open day or not (the
// server answers); the day's view is drawn on entering the scene and again when the local date
// turns while the tab is open.

#include "client/pages/activity/ActivitySubPage.h"

#include <optional>

class clsPendingRequest;

class clsExpelPiXiuSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_quganpixiu.json";

    clsExpelPiXiuSubPage();

    void initView();
    void update() override;
    void tick(std::optional<double> /*dt*/) override { update(); }

protected:
    void onEnter() override;

private:
    void start(int checkpoint, int battleType);

    // The local day the view was drawn for (days since the epoch in local time).
    std::optional<long> drawnDay_;
};

// "ExpelRequest", pending against a second start until "ExpelResponse".
clsPendingRequest& expelRequest();
