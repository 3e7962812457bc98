/*
 * Turns pushed chat messages into rendered lines queued by channel and a two-line ticker, and
 * sends what the player types or records. A message enters through add, which filters and renders
 * it and has refresh rebuild the selected channel's list. A recording goes from onMicrophone
 * through the device's stop callback to sendVoice. A tap on a voice icon plays the clip from disk,
 * or requests it and waits for onVoiceContent and onVoiceEnd to store it first. Device and
 * scheduler callbacks hold the panel weakly.
 */
#include "client/pages/chat/ChatList.h"

#include "CH/ch_banText/BanText.h"
#include "client/SendMsg.h"
#include "client/config/TargetPlatform.h"
#include "client/pages/chat/ChatLines.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/FieldClip.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/ScrollView.h"
#include "platform/voice/VoiceDevice.h"

#include <cstdio>

#include <other.pb.h>

std::shared_ptr<clsChatList> g_chatList;

namespace {

constexpr const char* kPanel = "pnl_liaotianxinxi";
constexpr const char* kInput = "pnl_shuruqu";
constexpr const char* kInputBackground = "img_shurukuangbeijing";
constexpr const char* kClearBackground = "res/UI/alpha.png";
constexpr const char* kClipStencil = "res/UI/liaotian/img_shuruBG.png";
constexpr engine::Size kBoxSize{302, 42};
constexpr engine::Color3 kPlaceholderColor{148, 144, 129};
constexpr int kBoxZOrder = 5;
constexpr double kBlinkSeconds = 0.5;

// Only an empty text counts as no content; a table document counts even when its element list is
// empty.
bool holdsContent(const clsChatText& line) {
    return !(line.content().isText() && line.content().asText().empty());
}

// The anchor is the top left corner, so a ticker's y is its top edge, which placeTicker relies on.
ChatTextPtr newTicker() {
    auto line = clsChatText::create(clsChatList::kTickerSize);
    line->setAnchorPoint({0, 1});
    return line;
}

engine::Scheduler& scheduler() {
    return engine::director().scheduler();
}

// A handle of 0 means no timer. It is zeroed here, so a second cancel does nothing and
// stopPlayAnimation can read its handle as a running flag.
void cancelTimer(engine::EntryHandle& handle) {
    if (handle != 0) {
        scheduler().unschedule(std::exchange(handle, 0));
    }
}

ui::ScrollView* listView(ui::Widget* root) {
    return getwidget<ui::ScrollView>(root, {kPanel, "slv_xinxi"});
}

} // namespace

std::shared_ptr<clsChatList> clsChatList::create() {
    return std::make_shared<clsChatList>();
}

clsChatList::clsChatList()
    : ui::Widget(ui::WidgetKind::Panel), list_{{VAR_CHANNEL_WORLD, {}},
                                               {VAR_CHANNEL_ORG, {}},
                                               {VAR_CHANNEL_PRI, {}}},
      channelType_(VAR_CHANNEL_WORLD), lastChat1_(newTicker()), lastChat2_(newTicker()) {
    root_ = createwidget(kLayout);
    if (!root_) {
        return;
    }
    root_->setContentSize(g_windowsSize);
    addChild(root_);
    bindControls();
    addInputBox();
    bindMicrophone();
    if (engine::Node* speak = getwidget(root_.get(), {"img_speak"})) {
        speak->setVisible(false);
        speak->runAction(engine::repeatForever(
            engine::sequence(engine::fadeOut(kBlinkSeconds), engine::fadeIn(kBlinkSeconds))));
    }
}

// Works only once a shared_ptr owns the panel, so not from the constructor. Callbacks that may
// outlive the panel take this instead of a bare pointer.
std::weak_ptr<clsChatList> clsChatList::self() {
    return std::static_pointer_cast<clsChatList>(shared_from_this());
}

void clsChatList::bindControls() {
    addButtonStyleAndEvent(root_.get(), {kPanel, "btn_guanbi"}, [this](ui::Widget&) { hide(); });
    addButtonStyleAndEvent(root_.get(), {kPanel, "btn_shijie"},
                           [this](ui::Widget&) { swithChannel(VAR_CHANNEL_WORLD); });
    addButtonStyleAndEvent(root_.get(), {kPanel, "btn_jiaopai"}, [this](ui::Widget&) {
        // An unset faction id counts as 0, no clan: the tip shows and the selected channel stays.
        if (g_User.factionID.value_or(0) == 0) {
            showTips(kTipNoClan);
            return;
        }
        swithChannel(VAR_CHANNEL_ORG);
    });
    for (const WidgetPath& hidden : std::vector<WidgetPath>{{kPanel, "img_shijiexin"},
                                                            {kPanel, "img_jiaopaixin"},
                                                            {kInput, kInputBackground, "img_wenzi_shuru"}}) {
        if (engine::Node* node = getwidget(root_.get(), hidden)) {
            node->setVisible(false);
        }
    }
    markChannel();
    if (ui::Button* send = addButtonStyleAndEvent(root_.get(), {kInput, "btn_fasong"},
                                                  [this](ui::Widget&) { sendText(channelType_); })) {
        send->setVisible(true);
    }
}

void clsChatList::addInputBox() {
    auto* background = getwidget<ui::Widget>(root_.get(), {kInput, kInputBackground});
    if (background == nullptr) {
        return;
    }
    box_ = ui::EditBox::create(kBoxSize, ui::TextureRef::file(kClearBackground));
    box_->setName("edt_shuru");
    box_->setReturnKey(ui::ReturnKey::Send);
    box_->setPlaceholder(kPlaceholder);
    box_->setPlaceholderColor(kPlaceholderColor);
    box_->setMaxLength(kMaxInput);
    box_->setPosition(-60, 0);
    box_->addEventListener([this](ui::TextField&, ui::TextFieldEvent event) {
        if (event == ui::TextFieldEvent::Return) {
            sendText(channelType_);
        }
    });
    auto clip = createFieldClip(kClipStencil, kBoxSize);
    clip->setName("clp_shuru");
    clip->setPosition(background->contentSize().width / 1.8, background->contentSize().height / 2);
    clip->addChild(box_, kBoxZOrder);
    background->addChild(clip);
    background->setTouchEnabled(true);
    addTouchEndEvent(*background, [box = box_.get()](ui::Widget&) { box->attachWithIME(); });
}

void clsChatList::bindMicrophone() {
    if (auto* microphone = getwidget<ui::Widget>(root_.get(), {kInput, "btn_huatong"})) {
        microphone->setTouchEnabled(true);
        microphone->addTouchEventListener(
            [this](ui::Widget&, engine::TouchPhase phase) { onMicrophone(phase); });
    }
}

// pressTaken_ links a press to its release: a press the gate refuses leaves it false, so its
// release does nothing. A release by Ended sends the recording; a cancelled one only stops it.
void clsChatList::onMicrophone(engine::TouchPhase phase) {
    engine::Node* speak = getwidget(root_.get(), {"img_speak"});
    if (phase == engine::TouchPhase::Began) {
        pressTaken_ = checkFunctionOpenned(Enum_Function::chatVoice);
        if (!pressTaken_ || targetPlatform == TargetPlatform::Windows) {
            return;
        }
        audio::audioEngine().pauseMusic();
        if (voice::VoiceDevice* device = voice::voiceDevice()) {
            device->startRecord(host::fileUtils().writablePathFor(kLastRecordFile));
        }
        if (speak != nullptr) {
            speak->setVisible(true);
        }
        return;
    }
    // Moved is tested first so that the short circuit leaves the flag alone: a sliding finger
    // keeps its press, and the release clears it.
    if (phase == engine::TouchPhase::Moved || !std::exchange(pressTaken_, false)) {
        return;
    }
    if (targetPlatform == TargetPlatform::Windows) {
        // No recorder there: a tap sends the typed text to the world channel.
        if (phase == engine::TouchPhase::Ended) {
            sendText(VAR_CHANNEL_WORLD);
        }
        return;
    }
    if (speak != nullptr) {
        speak->setVisible(false);
    }
    const bool send = phase == engine::TouchPhase::Ended;
    voice::VoiceDevice* device = voice::voiceDevice();
    if (device == nullptr) {
        audio::audioEngine().resumeMusic();
        return;
    }
    // A cancelled touch still ends the recording, and gives the music back.
    device->stopRecord([send, list = self()](int seconds) {
        // A clip of 2 seconds is dropped, one of 3 is sent. The music resumes either way, even if
        // the panel is gone by then.
        if (auto chat = list.lock(); chat && send && seconds >= kMinVoiceSeconds) {
            chat->sendVoice(seconds);
        }
        audio::audioEngine().resumeMusic();
    });
}

// Banned words are checked before the level, and a refusal leaves the text in the box for editing;
// only a sent message empties it. An unknown level counts as 0 and is refused.
void clsChatList::sendText(int channel) {
    if (!box_ || box_->text().empty()) {
        return;
    }
    if (ch_isBanText(box_->text())) {
        showTips(kTipBanned);
        return;
    }
    if (g_User.getLevel().value_or(0) < kTextLevel) {
        showTips(kTipLowLevel);
        return;
    }
    msgsendchat message;
    message.set_type(channel);
    message.set_content(box_->text());
    sendMsg("msgsendchat", message);
    box_->setText("");
}

void clsChatList::markChannel() {
    if (engine::Node* world = getwidget(root_.get(), {kPanel, "img_anniu_shijie"})) {
        world->setVisible(channelType_ == VAR_CHANNEL_WORLD);
    }
    if (engine::Node* clan = getwidget(root_.get(), {kPanel, "img_anniu_jiaopai"})) {
        clan->setVisible(channelType_ == VAR_CHANNEL_ORG);
    }
}

void clsChatList::swithChannel(int channel) {
    channelType_ = channel;
    if (root_) {
        markChannel();
    }
    refresh();
}

// The filters run before any change, so a refused line touches neither ticker nor queue. Only text
// lines are checked for banned words, and a type without a queue is dropped. The list is rebuilt
// even if the line's channel is not the selected one.
void clsChatList::add(const msgrecevicechat& line) {
    const ChatLineKind kind = chatLineKind(line);
    if (kind == ChatLineKind::Text && ch_isBanText(line.content())) {
        return;
    }
    const auto queue = list_.find(line.type());
    if (queue == list_.end()) {
        return;
    }
    // Shifts the lower ticker line up: with A above and B below, a new C ends with B above and C
    // below. This must precede placeTicker, which overwrites the lower line.
    if (holdsContent(*lastChat1_)) {
        lastChat2_->setContent(lastChat1_->content(), false);
    }
    ui::ScrollView* view = listView(root_.get());
    const double width = view != nullptr ? view->contentSize().width - 5 : 0;
    ChatTextPtr text = clsChatText::create({width, kLineHeight});
    text->setAnchorPoint({0, 1});
    text->setContent(channelLineDocument(line), kind == ChatLineKind::System);
    if (line.senderid() != 0 && line.senderid() != g_User.playerid.value_or(0)) {
        if (ui::RichElementView* name = text->elementByTag(kChatNameTag)) {
            name->setTouchEnabled(true);
            name->addTouchEventListener([sender = line.senderid()](ui::Widget&, engine::TouchPhase phase) {
                if (phase == engine::TouchPhase::Ended) {
                    queryPlayerRequest request;
                    request.set_playerid(sender);
                    sendMsg("queryPlayerRequest", request, "queryPlayerResponse");
                }
            });
        }
    }
    if (kind == ChatLineKind::Voice) {
        bindVoiceIcon(*text, line.voiceid());
    }
    placeTicker(tickerLineDocument(line));
    clsQueue<ChatTextPtr>& lines = queue->second;
    if (lines.size() > static_cast<std::size_t>(VAR_MAX_CHAT)) {
        lines.pop();
    }
    lines.push(std::move(text));
    refresh();
}

// The first document goes to the upper label, later ones to the lower, placed directly beneath it.
// With both labels 48 high and the upper's top edge at 96, y is 48 and both show; at 90, y is 42,
// too little, so the new document takes the upper label and the lower one hides.
void clsChatList::placeTicker(const Value& document) {
    if (!holdsContent(*lastChat2_)) {
        lastChat2_->setContent(document, false);
        return;
    }
    lastChat1_->setContent(document, false);
    const double y = lastChat2_->position().y - lastChat2_->contentSize().height;
    lastChat1_->setPosition(kTickerX, y);
    if (y < lastChat1_->contentSize().height) {
        // No room below the upper line.
        lastChat2_->setContent(document, false);
        // Though hidden, the lower label keeps the newest document, so the next shift in add
        // copies up what the upper already shows and loses nothing.
        lastChat1_->setVisible(false);
    } else {
        lastChat1_->setVisible(true);
    }
}

std::vector<ChatTextPtr> clsChatList::lines(int channel) const {
    std::vector<ChatTextPtr> shown;
    if (const auto queue = list_.find(channel); queue != list_.end()) {
        queue->second.foreach ([&shown](const ChatTextPtr& line) { shown.push_back(line); });
    }
    return shown;
}

void clsChatList::refresh() {
    ui::ScrollView* view = listView(root_.get());
    if (view == nullptr) {
        return;
    }
    view->innerContainer().removeAllChildren();
    const std::vector<ChatTextPtr> shown = lines(channelType_);
    double contentHeight = kLineSpacing;
    for (const ChatTextPtr& line : shown) {
        contentHeight += line->contentSize().height + kLineSpacing;
    }
    const engine::Size viewSize = view->contentSize();
    const double height = std::max(contentHeight, viewSize.height);
    view->setInnerContainerSize({viewSize.width, height});
    double y = height - kLineSpacing;
    for (const ChatTextPtr& line : shown) {
        line->removeFromParent();
        line->setAnchorPoint({0, 1});
        line->setPosition(0, y);
        view->innerContainer().addChild(line);
        y -= line->contentSize().height + kLineSpacing;
    }
    view->jumpToBottom();
}

// Detaches first, so a call while the panel is already up moves it to the running scene instead of
// adding it twice.
void clsChatList::show() {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr || !root_) {
        return;
    }
    removeFromParent();
    scene->addChild(shared_from_this(), kShowZOrder);
    if (root_->anchorPoint().x != 0.5 || root_->anchorPoint().y != 0.5) {
        adjustAnchorPointToCenter(*root_);
    }
    ::setCascadeOpacityEnabled(*root_, true);
    // Ends an opening still under way, so the new one plays whole: from 0.85 to 1.02 while fading
    // in over 0.2 seconds, then to 1 in 0.1. The microphone sign's blink runs on its own node and
    // goes on.
    root_->stopAllActions();
    root_->setScale(0.85);
    root_->setOpacity(0);
    root_->runAction(
        engine::sequence(engine::spawn(engine::fadeIn(0.2), engine::easeIn(engine::scaleTo(0.2, 1.02), 1)),
                         engine::easeIn(engine::scaleTo(0.1, 1), 2)));
    refresh();
}

void clsChatList::hide() {
    removeFromParent();
}

// The tickers are replaced, not emptied: whoever holds a pair from getLastChat must fetch the new
// one, then place and attach it. The selected channel stays.
void clsChatList::clearMsg() {
    for (auto& [channel, queue] : list_) {
        queue = {};
    }
    if (ui::ScrollView* view = listView(root_.get())) {
        view->innerContainer().removeAllChildren();
    }
    lastChat1_->removeFromParent();
    lastChat2_->removeFromParent();
    lastChat1_ = newTicker();
    lastChat2_ = newTicker();
}

// The order is fixed: begin with the channel, the data in chunks, end with the length in seconds.
// The size is checked before the begin, so a clip over VAR_VOICE_MAX_BYTE sends nothing at all.
void clsChatList::sendVoice(int seconds) {
    const std::optional<std::string> clip =
        host::fileUtils().getFileData(host::fileUtils().writablePathFor(kLastRecordFile));
    if (!clip) {
        host::logLine(std::string("chat: ") + kLastRecordFile + " cannot be read, the clip is not sent");
        return;
    }
    if (clip->size() > static_cast<std::size_t>(VAR_VOICE_MAX_BYTE)) {
        return;
    }
    msgvoiceBegin begin;
    begin.set_type(VAR_CHANNEL_WORLD);
    sendMsg("msgvoiceBegin", begin);
    for (const std::string_view chunk : voiceChunks(*clip)) {
        msgvoiceContent content;
        content.set__data(std::string(chunk));
        sendMsg("msgvoiceContent", content);
    }
    msgvoiceEnd end;
    end.set_len(seconds);
    sendMsg("msgvoiceEnd", end);
}

void clsChatList::bindVoiceIcon(clsChatText& line, const std::string& voiceId) {
    ui::RichElementView* icon = line.elementByTag(kChatVoiceIconTag);
    if (icon == nullptr) {
        return;
    }
    icon->setTouchEnabled(true);
    icon->addTouchEventListener([this, voiceId](ui::Widget& widget, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) {
            tapVoice(widget, voiceId);
        }
    });
}

// One clip at a time: taps are ignored until stopPlayAnimation releases the last icon or that icon
// is destroyed. The animation starts at once, also while the clip is still to be downloaded.
void clsChatList::tapVoice(ui::Widget& icon, const std::string& voiceId) {
    if (!playingItem_.expired()) {
        return;
    }
    if (!isClipId(voiceId)) {
        // The id becomes a file name: nothing else than digits is taken.
        host::logLine("chat: the voice id \"" + voiceId + "\" is no clip id, not played");
        return;
    }
    playingItem_ = icon.handle();
    playFrame_ = 1;
    showIconFrame(playFrame_);
    // playingItem_ can expire with its line while the frame timer still runs; cancelling first
    // keeps two timers from driving the frames.
    cancelTimer(requestScheduleID_);
    requestScheduleID_ = scheduler().schedule(
        [list = self()](double) {
            if (auto chat = list.lock()) {
                chat->playFrame_ = chat->playFrame_ % 3 + 1;
                chat->showIconFrame(chat->playFrame_);
            }
        },
        kPlayFrameSeconds);
    cancelTimer(timeoutScheduleID_);
    timeoutScheduleID_ = scheduler().scheduleOnce(
        [list = self()] {
            if (auto chat = list.lock()) {
                // The one-shot entry has fired, so its handle is cleared by hand to keep a later
                // cancelTimer from using a spent one.
                chat->timeoutScheduleID_ = 0;
                chat->stopPlayAnimation();
            }
        },
        kPlayTimeoutSeconds);
    const std::string cached = host::fileUtils().writablePathFor(clipFileName(voiceId));
    if (host::fileUtils().isFileExist(cached)) {
        play(cached);
        return;
    }
    lastVoice_.request(voiceId);
    requestVoice request;
    request.set_id(voiceId);
    sendMsg("requestVoice", request);
}

// Frame 2 gives img_bofangBG2.png, set on the icon's sprite children. An icon destroyed meanwhile
// is skipped.
void clsChatList::showIconFrame(int frame) {
    const engine::NodePtr item = playingItem_.lock();
    if (!item) {
        return;
    }
    char path[64];
    std::snprintf(path, sizeof path, kVoiceIconFrame, frame);
    for (const engine::NodePtr& child : item->children()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            sprite->setTexture(path);
        }
    }
}

// Does nothing when no animation runs, so playback end and timeout may both call it. Frame 3 is
// the resting picture. The icon is released last because showIconFrame still needs it, and that
// admits the next tap.
void clsChatList::stopPlayAnimation() {
    if (requestScheduleID_ == 0) {
        return;
    }
    cancelTimer(requestScheduleID_);
    showIconFrame(3);
    playingItem_.reset();
}

void clsChatList::endTimeoutSchedule() {
    cancelTimer(timeoutScheduleID_);
}

void clsChatList::endPlayRecord() {
    stopPlayAnimation();
    audio::audioEngine().resumeMusic();
}

// The music pauses before playback. A failed start resumes it here; after a successful one,
// endPlayRecord does so from the device's callback.
void clsChatList::play(const std::string& path) {
    voice::VoiceDevice* device = voice::voiceDevice();
    if (device == nullptr) {
        return;
    }
    audio::audioEngine().pauseMusic();
    if (!device->playRecord(path, [list = self()] {
            if (auto chat = list.lock()) {
                chat->endPlayRecord();
            }
        })) {
        audio::audioEngine().resumeMusic();
    }
}

void clsChatList::onVoiceContent(const msgvoiceContent& chunk) {
    lastVoice_.append(chunk.id(), chunk._data());
}

// The clip is stored under the name tapVoice looks for, so a later tap can play it without a
// request.
void clsChatList::onVoiceEnd(const msgvoiceEnd& end) {
    const std::optional<VoiceClip> clip = lastVoice_.end(end.id());
    if (!clip || clip->data.empty()) {
        return;
    }
    if (!host::fileUtils().writeFile(clipFileName(clip->id), clip->data)) {
        return;
    }
    // The timeout bounds the wait for the download; cancelled before playback, it cannot cut the
    // animation short while the clip plays.
    endTimeoutSchedule();
    play(host::fileUtils().writablePathFor(clipFileName(clip->id)));
}
