#pragma once

// The chat panel: the world and clan channels (and a private one no control shows), each a
// queue of rendered lines, the text input and the microphone, and the two-line ticker the
// hub shows in its chat bar. One panel lives for the whole process (g_chatList); the hub
// attaches it with show, its close button detaches it, and lines keep coming while detached.
// Every line, the player's own included, comes from the server's push (add).

#include "client/pages/chat/VoiceClips.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/base/Queue.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"

#include <map>
#include <memory>
#include <utility>

#include <chat.pb.h>

// A rendered line of a fixed size. A channel's queue owns its lines; the list view only
// shows them.
using clsChatText = clsRichText;
using ChatTextPtr = std::shared_ptr<clsChatText>;

class clsChatList : public ui::Widget {
public:
    static constexpr const char* kLayout = "res/UI/ui_liaotian.json";
    static constexpr const char* kPlaceholder = "请输入文字";
    static constexpr std::size_t kMaxInput = 50;
    static constexpr int kTextLevel = 15;
    static constexpr int kMinVoiceSeconds = 3;
    static constexpr double kPlayTimeoutSeconds = 5;
    static constexpr double kPlayFrameSeconds = 1.0 / 3;
    static constexpr double kLineSpacing = 15;
    static constexpr double kLineHeight = 32;
    static constexpr engine::Size kTickerSize{420, 48};
    static constexpr double kTickerX = 108;
    static constexpr int kShowZOrder = 10;
    static constexpr int kTipBanned = 1030;
    static constexpr int kTipLowLevel = 3050;
    static constexpr int kTipNoClan = 600032;

    static std::shared_ptr<clsChatList> create();
    clsChatList();
    clsChatList(const clsChatList&) = delete;
    clsChatList& operator=(const clsChatList&) = delete;

    void add(const msgrecevicechat& line);
    void show();
    void hide();
    void swithChannel(int channel);
    void refresh();
    int channelType() const { return channelType_; }
    // The lower and the upper ticker line.
    std::pair<ChatTextPtr, ChatTextPtr> getLastChat() const { return {lastChat1_, lastChat2_}; }
    void clearMsg();
    // Uploads the last recording ("lastRecord.caf") to the world channel.
    void sendVoice(int seconds);
    void endTimeoutSchedule();
    // The end of a clip's playback.
    void endPlayRecord();

    // The pushes of a clip download.
    void onVoiceContent(const msgvoiceContent& chunk);
    void onVoiceEnd(const msgvoiceEnd& end);

    // The lines of the channel, oldest first (none for a channel without a queue).
    std::vector<ChatTextPtr> lines(int channel) const;
    ui::Widget* root() const { return root_.get(); }
    ui::TextField* inputBox() const { return box_.get(); }

private:
    std::weak_ptr<clsChatList> self();
    void bindControls();
    void addInputBox();
    void bindMicrophone();
    void onMicrophone(engine::TouchPhase phase);
    void sendText(int channel);
    void markChannel();
    void placeTicker(const Value& document);
    void bindVoiceIcon(clsChatText& line, const std::string& voiceId);
    void tapVoice(ui::Widget& icon, const std::string& voiceId);
    void showIconFrame(int frame);
    void stopPlayAnimation();
    void play(const std::string& path);

    ui::WidgetPtr root_;
    ui::EditBoxPtr box_;
    std::map<int, clsQueue<ChatTextPtr>> list_;
    int channelType_;
    ChatTextPtr lastChat1_;
    ChatTextPtr lastChat2_;
    // From a press the voice-chat gate let through to its release.
    bool pressTaken_ = false;
    engine::NodeHandle playingItem_;
    int playFrame_ = 1;
    engine::EntryHandle requestScheduleID_ = 0;
    engine::EntryHandle timeoutScheduleID_ = 0;
    VoiceDownload lastVoice_;
};

// The one chat panel, made by the chat module's registration.
extern std::shared_ptr<clsChatList> g_chatList;
