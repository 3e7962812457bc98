/*
 * Describes each tappable widget of the hub as data plus a function to run on a tap. Small helpers
 * make the functions (featurePage(), tagPage()) and the entries (building(), button(),
 * menuButton(), wheel()), so that the two tables at the end read as plain lists. Each table is
 * built on its first use and then shared, so nothing that changes during play may be fixed in it:
 * such state is read inside the functions when they run.
 */
#include "client/scene/main/HubEntries.h"

#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/chat/ChatList.h"
#include "client/scene/main/MainScene.h"
#include "client/user/BagLimits.h"
#include "client/user/ClientUser.h"
#include "common/logic/define/Tags.h"

#include <activity.pb.h>

namespace {

// Returns a function that remembers the id; the page manager is fetched at the tap, not while the
// table is built. The hub argument is unused but keeps the one signature that all entries share.
std::function<void(clsMainScene&)> featurePage(FunctionPage id) {
    return [id](clsMainScene&) {
        GetPageManager().showFunctionPage(id);
    };
}

std::function<void(clsMainScene&)> tagPage(int tag) {
    return [tag](clsMainScene&) {
        GetPageManager().showTagPage(tag);
    };
}

// With no count left the explore page shows its line for it and nothing is sent; otherwise
// one exploration is asked for, and its answer shows the page.
void openExplore(clsMainScene&) {
    // A count that has not arrived yet is treated as 0, so the request goes out only for a known
    // positive count.
    if (g_User.exploreCount.value_or(0) <= 0) {
        GetPageManager().showTagPage(kTagExplorePage);
        return;
    }
    exploreRequest request;
    request.set_issweep(false);
    sendMsg("exploreRequest", request, "exploreResponse");
}

void openClan(clsMainScene&) {
    // An absent faction id and an id of 0 both mean no clan, and choose the operation page over
    // the clan's home.
    const bool inClan = g_User.factionID.value_or(0) != 0;
    GetPageManager().showFunctionPage(inClan ? FunctionPage::ClanHome : FunctionPage::ClanOperation);
}

void openChat(clsMainScene&) {
    // Without a chat list the tap does nothing.
    if (g_chatList) {
        g_chatList->show();
    }
}

// The one opener here that needs the hub itself, since the menu's state belongs to that scene.
void toggleMenu(clsMainScene& hub) {
    hub.menu().toggle();
}

// Buildings share the path down to the world image, so only the last name is given. They hide the
// hub's interface unless told otherwise, the opposite of button().
HubEntry building(const char* widget, std::function<void(clsMainScene&)> open,
                  std::optional<Enum_Function> gate = std::nullopt, bool hidesUI = true,
                  std::function<bool()> refuse = {}) {
    HubEntry entry;
    entry.path = {"pnl_world", "pnl_orgin", "img_world", widget};
    entry.refuse = std::move(refuse);
    entry.gate = gate;
    entry.open = std::move(open);
    entry.hidesUI = hidesUI;
    return entry;
}

// The path may be a single name or a chain of names from the hub's root. By default the interface
// stays visible.
HubEntry button(WidgetPath path, std::function<void(clsMainScene&)> open,
                std::optional<Enum_Function> gate = {}, bool hidesUI = false) {
    HubEntry entry;
    entry.path = std::move(path);
    entry.gate = gate;
    entry.open = std::move(open);
    entry.hidesUI = hidesUI;
    return entry;
}

// Builds on button() for a widget inside the menu panel and adds the collapse. It hides the
// interface by default, which "btn_set" turns off.
HubEntry menuButton(const char* widget, std::function<void(clsMainScene&)> open,
                    std::optional<Enum_Function> gate = {}, bool hidesUI = true) {
    HubEntry entry = button({"pnl_mainmenu", widget}, std::move(open), gate, hidesUI);
    entry.collapsesMenu = true;
    return entry;
}

// Both wheels share one feature gate and differ only in widget and page tag.
HubEntry wheel(const char* widget, int tag) {
    HubEntry entry = button(widget, tagPage(tag), Enum_Function::Turntable);
    entry.slidesChatDown = true;
    return entry;
}

} // namespace

// Position matters: an entry inserted or removed shifts the number of each one after it.
// "img_taoshu" opens nothing but holds place 9, so "btn_shijieboss" stays 10. isHeroFull and
// isEquipFull are passed as functions, not called here, so fullness can be judged at the tap.
const std::vector<HubEntry>& hubBuildings() {
    static const std::vector<HubEntry> entries{
        building("btn_zhenrong", tagPage(kTagHeroPage)),
        building("btn_zhenbaoge", tagPage(kTagStoreActionPage)),
        building("btn_fengshentai", featurePage(FunctionPage::Recruit), Enum_Function::recruit, true,
                 isHeroFull),
        building("btn_jiaopai", tagPage(kTagHeroActionPage)),
        building("btn_nimingtai", featurePage(FunctionPage::EquipmentIntensify),
                 Enum_Function::EquipmentIntensify),
        building("btn_kunlunxianjing", tagPage(kTagActivityPage)),
        building("btn_lilian", tagPage(kTagMapPage), std::nullopt, true, isEquipFull),
        building("btn_penglaidao", tagPage(kTagRodeoActionPage), Enum_Function::PVP),
        building("img_taoshu", {}),
        building("btn_shijieboss", featurePage(FunctionPage::BossBattle), Enum_Function::WorldBoss),
        building("btn_xunxian", openExplore, Enum_Function::Explore, false),
        building("btn_xianpai", openClan, Enum_Function::Faction, false),
    };
    return entries;
}

const std::vector<HubEntry>& hubButtons() {
    // A function called on the spot fills the list, because the avatar needs a flag that no helper
    // sets. The static then keeps the finished list for later calls.
    static const std::vector<HubEntry> entries = [] {
        std::vector<HubEntry> list{
            button("btn_chongzhi", tagPage(kTagRechargePage)),
            button("btn_jiangli", tagPage(kTagTaskPage), std::nullopt, true),
            button("btn_denglujiangli", tagPage(kTagLoginAwardPage)),
            button("btn_xinnianjiangli", tagPage(kTagNewYearAwardPage)),
            button("btn_tianjiangyuanbao", featurePage(FunctionPage::CrazyDrop), std::nullopt, true),
            button("btn_chongzhihuodong", tagPage(kTagRechargeLimitTimePage)),
            wheel("btn_shuiguoji", kTagTurntablePage),
            wheel("btn_shuiguoji2", kTagGemTurntablePage),
            button({"pnl_liaotian", "btn_liaotian"}, openChat, Enum_Function::chatText),
            button({"pnl_world", "pnl_sky", "btn_zhaixinglou"}, tagPage(kTagFloorActionPage),
                   Enum_Function::StarTower),
            button({"pnl_mainmenu", "btn_menu"}, toggleMenu),
            menuButton("btn_huoban", tagPage(kTagHeroPage)),
            menuButton("btn_zhuangbei", tagPage(kTagBagPage)),
            menuButton("btn_paihangbang", tagPage(kTagRankPage), Enum_Function::Rank),
            menuButton("btn_set", tagPage(kTagSettingPage), std::nullopt, false),
            menuButton("btn_tujian", tagPage(kTagCollectionPage)),
        };
        // A picture and not a button, so it is bound to the touch end alone.
        HubEntry avatar = button({"pnl_juesexinxi", "img_touxiang01"}, tagPage(kTagRoleInfoPage));
        avatar.touchEndOnly = true;
        list.push_back(std::move(avatar));
        return list;
    }();
    return entries;
}
