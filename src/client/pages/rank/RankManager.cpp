/*
 * Runs the leaderboard screen: a tab tap chooses a board, and the hosted list page draws it from
 * the lists it holds. A board whose list is held is drawn at once; any other is asked for and
 * drawn when the rankInfo push comes through update. currentShowType_ is the board wanted, so it
 * runs ahead of the board drawn while a request is under way.
 */
#include "client/pages/rank/RankManager.h"

#include "client/SendMsg.h"
#include "client/pages/rank/RankPage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TextureCache.h"

namespace {

constexpr const char* kTabs = "pnl_biaoqian";

} // namespace

void requestRankList(int board) {
    rankRequest request;
    request.set_page(1);
    request.set_type(board);
    sendMsg("rankRequest", request, "rankResponse");
}

clsRankManager::clsRankManager() : clsBasePage(kLayout), rankPage_(std::make_shared<clsRankPage>()) {
    setTag(kTagRankPage);
    if (engine::Node* area = getwidget(ui_.get(), {"pnl_xinxi"})) {
        area->addChild(rankPage_, kRankPageZOrder);
    }
    engine::Node* root = ui_.get();
    FirstContent = {ContentEntry{getwidget(root, {kTabs, "img_bg"})}};
    ShowContent = {ContentEntry{getwidget(root, {kTabs, "btn_guanqia"}),
                                getwidget(root, {kTabs, "btn_tujian"}), getwidget(root, {kTabs, "btn_meili"}),
                                getwidget(root, {kTabs, "btn_zhuye"}), getwidget(root, {kTabs, "btn_pvp"})}};
    for (const RankBoard& board : kRankBoards) {
        addButtonStyleAndEvent(root, {kTabs, std::string(board.tab)}, [this, type = board.type](ui::Widget&) {
            // A refused arena tap returns before selectBoard, so currentShowType_ still names the
            // board chosen before.
            if (type == VAR_RankType_PVPBattle && !checkFunctionOpenned(Enum_Function::PVP)) {
                return;
            }
            selectBoard(type);
        });
    }
    addButtonStyleAndEvent(root, {kTabs, "btn_zhuye"}, [this](ui::Widget&) { goHome(); });
    requestRankList(currentShowType_);
}

clsRankPage& clsRankManager::rankPage() const {
    return *rankPage_;
}

void clsRankManager::show() {
    if (addToRunningScene(1)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

void clsRankManager::selectBoard(int board) {
    if (board == currentShowType_) {
        return;
    }
    // Set before the list is there: update draws whatever board this names, so a push that answers
    // an earlier tab does not switch the view back.
    currentShowType_ = board;
    if (rankPage_->isDown(board)) {
        rankPage_->initView(board);
    } else {
        requestRankList(board);
    }
}

void clsRankManager::update(const rankInfo& data) {
    rankPage_->setRankData(data);
    rankPage_->initView(currentShowType_);
}

void clsRankManager::goHome() {
    hideAndDestroy();
    // Nothing from here on touches a member, as the page may already be gone after hideAndDestroy.
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

void clsRankManager::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
