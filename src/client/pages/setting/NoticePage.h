#pragma once

// The notice board: the channel's notices (ch_getNoticeContent) as a scrolling list, each
// entry a title picture over its rich text, rebuilt whole by update(); a pair of sparkles
// joins the panel every 2.5 s. The login scene shows it once per run; the settings page on
// demand.

#include "client/pages/BasePage.h"
#include "platform/engine/Node.h"

class clsNoticePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_notice.json";
    static constexpr const char* kItemLayout = "res/UI/ui_notice_list.json";
    static constexpr double kSparkleSeconds = 2.5;
    static constexpr double kItemGap = 10;
    static constexpr double kCloseSeconds = 0.25;

    static std::shared_ptr<clsNoticePage> create();
    clsNoticePage();

    // Into the running scene at z-order 2.
    void show() override;
    // Into the parent at z-order 2 (the login scene passes itself).
    void show(engine::Node& parent);
    // Rebuilds the list from the notices.
    void update() override;
    // One sparkle of each kind somewhere on the panel.
    void showEffect();

protected:
    // Starts the sparkles.
    void onEnter() override;
    void onCleanup() override;

private:
    void open();
    void close();

    engine::EntryHandle sparkles_ = 0;
    bool closing_ = false;
};

// The draw's upper bound over a side of that many points: at least 1, so a panel too small to
// measure still gets a place.
int sparkleRange(double side);
