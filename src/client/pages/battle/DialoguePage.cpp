/*
 * Plays story dialogue page by page and moves on with each tap. The constructor fills the widgets
 * but keeps the portrait, the text and the next mark hidden; show() then brings in the panel, the
 * portrait and the text in that order, each stage started by the end of the one before. A tap runs
 * the page's listener first and removes the page shortly after. For a list of lines, a shared run
 * holds the rows and the callbacks, and each page's listener calls showNextLine again, so control
 * passes from tap to tap until the rows are used up.
 */
#include "client/pages/battle/DialoguePage.h"

#include "client/pages/battle/LeadHero.h"
#include "client/user/ClientUser.h"
#include "client/utils/Console.h"
#include "client/utils/Effects.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <string>

using engine::callFunc;
using engine::delayTime;
using engine::fadeIn;
using engine::fadeOut;
using engine::repeatForever;
using engine::sequence;

namespace {

constexpr const char* kPanel = "img_ditu";
const WidgetPath kPortrait{"img_ditu", "img_card"};
const WidgetPath kText{"img_ditu", "lbt_wenzi"};
const WidgetPath kSpeaker{"img_ditu", "lbt_name"};
const WidgetPath kNextMark{"img_ditu", "img_jixu"};
constexpr const char* kBackground = "pnl_bg";
constexpr double kPanelFade = 0.1;
constexpr double kTextFade = 0.1;
constexpr double kBlinkHalf = 0.5;
constexpr double kPortraitFromScale = 1.4;

// The name is converted before it is compared, the same form buildSpeaker prints for other
// speakers.
bool spokenByPlayer(const DialogueRow& row) {
    return toUTF8(row.name) == clsDialoguePage::kPlayerSpeaker;
}

} // namespace

const char* clsDialoguePage::layoutOf(int pos) {
    switch (pos) {
    case 1:
        return "res/UI/ui_duibaishang.json";
    case 2:
        return "res/UI/ui_duibaixia.json";
    // hasPortrait() tests for this same value 3, so a new pos added here gets the portrait path
    // unless that test changes as well.
    case 3:
        return "res/UI/ui_duibaizhong.json";
    default:
        return nullptr;
    }
}

std::shared_ptr<clsDialoguePage> clsDialoguePage::create(const DialogueRow& row) {
    const char* layout = layoutOf(row.pos);
    // The constructor uses the layout it is given without a check, so a pos without one has to
    // stop here.
    if (layout == nullptr) {
        echoError("dialogue " + std::to_string(row.id) + ": pos " + std::to_string(row.pos) +
                  " has no layout");
        return nullptr;
    }
    return std::make_shared<clsDialoguePage>(row, layout);
}

clsDialoguePage::clsDialoguePage(const DialogueRow& row, const char* layout)
    : clsBasePage(layout), dialogueInfo_(row) {
    if (hasPortrait()) {
        buildPortrait();
    }
    buildText();
    buildSpeaker();
    setWidgetVisible(ui_.get(), kNextMark, false);
    if (auto* background = getwidget<ui::Widget>(ui_.get(), kBackground)) {
        setGreen(*background);
        // Taps count from the moment the page is on screen, even during the entrance: onTapped
        // does not wait for revealText().
        addTouchEndEvent(*background, [this](ui::Widget&) { onTapped(); });
    }
    setLocalZOrder(kZOrder);
}

void clsDialoguePage::buildPortrait() {
    std::string image = dialogueInfo_.image;
    if (spokenByPlayer(dialogueInfo_)) {
        // A lead outside the line-up still shows its own face, not the row's stand-in.
        const std::string body = leadBodyImage(playerLead());
        // Without a lead, or with a lead that has no hero row, the name comes back empty and the
        // row's own image stays.
        if (!body.empty()) {
            image = body;
        }
    }
    setWidgetTexture(ui_.get(), kPortrait, image);
    // Hidden until the callback in show() turns it on, after the panel has faded in.
    setWidgetVisible(ui_.get(), kPortrait, false);
}

// The layout's label serves only as a holder: it gives the size and carries the visibility and the
// fade, while a rich text child draws the words.
void clsDialoguePage::buildText() {
    auto* label = getwidget<ui::Widget>(ui_.get(), kText);
    if (label == nullptr) {
        return;
    }
    std::string markup = toUTF8(dialogueInfo_.content);
    // "Hello" becomes "#FFD7B46AHello"; a line that already starts with '#' keeps its own colour.
    if (!markup.starts_with('#')) {
        markup = kDefaultColour + markup;
    }
    // Read before the label's own text is emptied below, since a label's size can follow its text.
    const engine::Size size = label->contentSize();
    auto text = clsRichText::create(size);
    text->setString(markup, kFontSize);
    // Beside a portrait the text hangs from the top left corner, otherwise it sits in the middle:
    // in a 400 by 100 label that is (0, 100) or (200, 50).
    if (hasPortrait()) {
        text->setAnchorPoint({0, 1});
        text->setPosition(0, size.height);
    } else {
        text->setAnchorPoint({0.5, 0.5});
        text->setPosition(size.width / 2, size.height / 2);
    }
    setLabelText(ui_.get(), kText, "", false);
    // revealText() fades the label, and without the cascade the rich text child would not fade
    // with it.
    label->setCascadeOpacityEnabled(true);
    label->addChild(text);
    label->setVisible(false);
}

void clsDialoguePage::buildSpeaker() {
    // The player's line shows the account name in place of the row's; a missing name leaves just
    // the colon.
    if (spokenByPlayer(dialogueInfo_)) {
        setLabelText(ui_.get(), kSpeaker, g_User.name.value_or("") + ":", false);
    } else {
        setLabelText(ui_.get(), kSpeaker, toUTF8(dialogueInfo_.name) + ":", false);
    }
}

void clsDialoguePage::addDialoguePageEvent(std::function<void()> listener) {
    dialoguePageEvent_ = std::move(listener);
}

void clsDialoguePage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    auto* panel = getwidget(ui_.get(), kPanel);
    auto* portrait = hasPortrait() ? getwidget<ui::Widget>(ui_.get(), kPortrait) : nullptr;
    // The portrait's path runs through the panel, so without the panel there is no entrance to
    // wait for and the text comes at once.
    if (panel == nullptr) {
        revealText();
        return;
    }
    panel->setOpacity(0);
    panel->runAction(sequence(fadeIn(kPanelFade), callFunc([this, portrait] {
                                  if (portrait == nullptr) {
                                      revealText();
                                      return;
                                  }
                                  portrait->setVisible(true);
                                  // Ends at the scale the layout gave the portrait, not at 1, and
                                  // the text waits for this to finish.
                                  runShadowAction(*portrait, kPortraitFromScale, portrait->scale(),
                                                  [this] { revealText(); });
                              })));
}

void clsDialoguePage::revealText() {
    if (auto* label = getwidget(ui_.get(), kText)) {
        label->setVisible(true);
        label->setOpacity(0);
        label->runAction(fadeIn(kTextFade));
    }
    if (auto* mark = getwidget(ui_.get(), kNextMark)) {
        mark->setVisible(true);
        // One blink takes a second, half in and half out, and repeats for as long as the mark
        // lives.
        mark->runAction(repeatForever(sequence(fadeIn(kBlinkHalf), fadeOut(kBlinkHalf))));
    }
}

void clsDialoguePage::onTapped() {
    if (tapped_) {
        return;
    }
    // Set before the listener runs, so a second tap in the short time before removal cannot
    // advance the dialogue twice.
    tapped_ = true;
    if (dialoguePageEvent_) {
        dialoguePageEvent_();
    }
    // The listener has already put the next page up by now, so the two overlap briefly and the
    // scene does not show through between lines.
    runAction(sequence(delayTime(kRemoveDelay), callFunc([this] { destroy(); })));
}

namespace {

// Kept alive by the listener of the page on screen. The rows are borrowed from g_dialogueConfig,
// and next is the index after the line last tried.
struct DialogueRun {
    std::vector<const DialogueRow*> rows;
    std::size_t next = 0;
    DialogueLineListener afterLine;
    std::function<void()> onFinished;
};

void showNextLine(const std::shared_ptr<DialogueRun>& run) {
    while (run->next < run->rows.size()) {
        // The index moves on before the page is built, so a row without a layout is passed over.
        // With pos values 1, 9, 2 the first call shows the first row; the tap skips the second and
        // shows the third; the next tap ends the run.
        const DialogueRow& row = *run->rows[run->next++];
        auto page = clsDialoguePage::create(row);
        if (page == nullptr) {
            continue;
        }
        // row refers to the configuration's entry, not to a local, so the reference outlives this
        // function.
        page->addDialoguePageEvent([run, &row] {
            if (run->afterLine) {
                run->afterLine(row);
            }
            showNextLine(run);
        });
        page->show();
        return;
    }
    if (run->onFinished) {
        // Called once: the run may be the last holder of the callback.
        auto finished = std::move(run->onFinished);
        finished();
    }
}

} // namespace

void showDialogueLines(const std::vector<int>& dialogueIds, DialogueLineListener afterLine,
                       std::function<void()> onFinished) {
    auto run = std::make_shared<DialogueRun>();
    run->afterLine = std::move(afterLine);
    run->onFinished = std::move(onFinished);
    for (int id : dialogueIds) {
        // The ids 12, 0, 15 give one line: whatever follows the 0 is not looked up.
        if (id == 0) {
            break;
        }
        if (const DialogueRow* row = g_dialogueConfig.find(id)) {
            run->rows.push_back(row);
        } else {
            echoError("dialogue " + std::to_string(id) + " has no row");
        }
    }
    showNextLine(run);
}
