#pragma once

// The explore page over the running scene: a dialogue line on a board, the rewards of one
// exploration (a sweep's explorations one after another, 1.6 s apart), the counts left out
// of 24 and the clock to the next count. With no count left the lead speaks a line of its
// own. A touch on the background closes the page once it has been open 2 s; the sweep button
// explores with every count left, and its answer replaces the page.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"
#include "common/logic/shapes/Shapes.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class clsRichText;

class clsExplorePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_xunxian.json";
    static constexpr int kZOrder = 10;
    // Between two explorations of a sweep.
    static constexpr double kStepSeconds = 1.6;
    // The text of the line.
    static constexpr int kFontSize = 24;
    // Both explore requests await this answer.
    static constexpr const char* kAnswer = "exploreResponse";
    // The answer's code when no count was left, which is no error.
    static constexpr int kNoCountLeft = 22001;

    clsExplorePage();

    // The answer's code, awards (two per exploration) and the count left (absent: 0).
    void controlShow(int errorID, const std::vector<RewardRecord>& awards, std::optional<int> count);
    // Adds the page to the running scene.
    void show() override;

    // The line's text and speaker, and the awards in their slots with their pop-ups. Without a
    // line (the table holds none in the range) the text is empty and the lead is the speaker.
    void showContent(const DialogueRow* line, std::span<const RewardRecord> awards);
    // The board fades in, the portrait flashes and settles, then the text fades in.
    void showEffect();
    // The clock to the next count, the count when the record's changed, and the 2 s before
    // the page may be closed.
    void tickTime();

protected:
    // Starts the one-second clock.
    void onEnter() override;
    // Stops the clock and drops the textures nothing uses any more.
    void onCleanup() override;

private:
    void showCount(int count);
    void sweep();
    void close();
    // One exploration of the answer: a line, the pair of awards and the count lowered by one.
    void showStep(bool noCountLeft, const std::vector<RewardRecord>& pair);

    bool isTouchEvent_ = false;
    int timeCount_ = 0;
    std::shared_ptr<clsRichText> richText_;
    // The player's count as the tick last drew it.
    int exploreCount_ = 0;
    // The count a sweep's steps count down from.
    int countdown_ = 0;
    bool closing_ = false;
    engine::EntryHandle scheduleID_ = 0;
};
