#pragma once

// One line of story dialogue over whatever scene runs: a speaker, a portrait and the text.
// The player taps it away; the page runs its listener and goes 0.03 s later. A caller that
// has several lines chains the next one from the listener, or lets showDialogueLines do it.
// The page adds itself to the running scene at z-order 110, without the page manager.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"

#include <functional>
#include <memory>
#include <vector>

class clsDialoguePage : public clsBasePage {
public:
    static constexpr int kZOrder = 110;
    // The speaker that stands for the player.
    static constexpr const char* kPlayerSpeaker = "主角";
    // Put in front of a line that brings no colour of its own.
    static constexpr const char* kDefaultColour = "#FFD7B46A";
    static constexpr int kFontSize = 24;
    // The tap runs the listener at once; the page goes this much later.
    static constexpr double kRemoveDelay = 0.03;

    // The layout of a row's pos: 1 top, 2 bottom, 3 middle; nullptr for any other value.
    static const char* layoutOf(int pos);

    // Builds the page of the row, not yet shown; nullptr (with a console line) for a row
    // whose pos names no layout.
    static std::shared_ptr<clsDialoguePage> create(const DialogueRow& row);

    // The listener runs once, when the player taps the page, before it closes.
    void addDialoguePageEvent(std::function<void()> listener);
    // Adds the page to the running scene and plays its entrance.
    void show() override;

    const DialogueRow& dialogueInfo() const { return dialogueInfo_; }

    clsDialoguePage(const DialogueRow& row, const char* layout);

private:
    bool hasPortrait() const { return dialogueInfo_.pos != 3; }
    void buildPortrait();
    void buildText();
    void buildSpeaker();
    void revealText();
    void onTapped();

    DialogueRow dialogueInfo_;
    std::function<void()> dialoguePageEvent_;
    bool tapped_ = false;
};

// Called as each line is tapped away, before the next one shows.
using DialogueLineListener = std::function<void(const DialogueRow&)>;

// Shows the lines of a dialogue list one page at a time, in order: the ids up to the first 0
// or the end; an id without a row of g_dialogueConfig, or a row without a layout, is left out
// with a console line. afterLine (when given) runs for each line as it is tapped away,
// onFinished once the last one is; with no line to show, onFinished runs at once.
void showDialogueLines(const std::vector<int>& dialogueIds, DialogueLineListener afterLine,
                       std::function<void()> onFinished);
