#pragma once

// A page that takes part in every push through every interface, writing each call into a
// shared log, and a fixture that feeds messages through the real dispatcher.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "client/utils/tips/RecordingTipPresenter.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <google/protobuf/message.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

class HookPage : public clsBasePage,
                 public RefineView,
                 public CollectionRewardView,
                 public ChapterRewardView,
                 public AutoSweepView,
                 public VigourView,
                 public AimAwardView,
                 public IconView,
                 public RecruitShowView {
public:
    HookPage(int tag, std::vector<std::string>& calls);

    void show() override;
    void update() override { record("update"); }
    void updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                    const std::vector<std::int64_t>& rock) override;
    void updateReward() override { record("updateReward"); }
    void receiveMapReward(int index) override { record("receiveMapReward " + std::to_string(index)); }
    bool isAutoSweep() const override { return autoSweep; }
    void startAutoSweep() override { record("startAutoSweep"); }
    void updateVigour() override { record("updateVigour"); }
    void showAimAward() override { record("showAimAward"); }
    void refreshIcon() override { record("refreshIcon"); }
    void onRecievedMsg(const responseRecruit& message) override;

    bool autoSweep = true;

private:
    void record(const std::string& call) { calls_.push_back(std::to_string(tag()) + " " + call); }
    std::vector<std::string>& calls_;
};

class PushTest : public ClientTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The message encoded and handed to the dispatcher under its type's name.
    void feed(const google::protobuf::Message& message);
    // A hook page of the tag, open in the running scene.
    std::shared_ptr<HookPage> open(int tag);
    // A hook page as the tab of `tabTag` in the open page's "pnl_xinxi".
    std::shared_ptr<HookPage> openTab(int pageTag, int tabTag);
    // Registers an await of the name, to see whether the handler resumes it.
    void await(const std::string& name);
    std::vector<int> tipIds() const;

    std::vector<std::string> calls;
    std::shared_ptr<RecordingTipPresenter> presenter = std::make_shared<RecordingTipPresenter>();
    std::shared_ptr<TipPresenter> previousPresenter;
    LogCapture log;
};

} // namespace test
