// A player without a clan against the loopback server, from the hub's clan building: the clan
// list with its rows and applied marks, a refused and an accepted application, the search and a
// clan's details, the ranking's order, founding (the confirmation, one request however often it
// is confirmed, the clan home after it), the bottom bar, and the clan picture push.

#include "HubPicture.h"
#include "LoopbackPageFixture.h"
#include "client/SendMsg.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/clan/entry/ClanOperationPage.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/TextField.h"
#include "support/client/ScreenReference.h"
#include "tools/gameServer/Clans.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <faction.pb.h>

namespace {

using test::LoopbackPageTest;

constexpr std::int64_t kOwnId = 10001;
constexpr std::int64_t kFounderA = 20001; // "紫霄真人" of the default other players
constexpr std::int64_t kFounderB = 20002;
const std::string kHubClan = "kTagMainScene/pnl_root/pnl_world/pnl_orgin/img_world/btn_xianpai";
// Ends in a slash, so the widget paths below are simply appended.
const std::string kList = "kTagClanOperationPage/pnl_root/";
const std::string kSearchBox = kList + "img_sousuo/pnl_edit/clp_sousuo/edt_sousuo";

// Tests call start first and openList where they work from the list; the lambdas given to deliver
// say which answer or state to wait for. Client state is read from g_User and the widgets, the
// server's side from its save.
class ClanEntryTest : public LoopbackPageTest {
public:
    ClanEntryTest() : LoopbackPageTest(1799056800) {}

protected:
    // A level-40 player with silver and ingots and no clan; clan 70001 "青云门" (level 1, room
    // to join) and clan 70002 "天剑宗" (level 2, full) founded by other players.
    void start(const std::function<void(loopback::PlayerSave&)>& fill = {}) {
        loopback::ServerOptions options;
        PlayerInfoMsg& info = test::addPlayer(options.save);
        info.set_playerid(kOwnId);
        // Enough for either way of founding: 500000 silver or 300 ingots. The rest of the silver,
        // 100000, is checked after a founding.
        info.set_gold(600000);
        info.set_gem(500);
        test::addLead(options.save, 11, 50000, 40);
        loopback::foundClan(options.save, "青云门", "同道中人", kFounderA, 1000);
        loopback::Clan& full = loopback::foundClan(options.save, "天剑宗", "剑修", kFounderB, 1000);
        full.info.mutable_factiondata()->set_level(2);
        // The founder is a member already, so 14 more make 15, the most a clan of level 2 holds.
        for (std::int64_t member = 30001; member < 30015; ++member) {
            full.info.add_memberdata()->set_playerid(member);
        }
        // Runs last, so a test can change or add to everything set up above.
        if (fill) {
            fill(options.save);
        }
        // The login counts as done once the client knows the player's level.
        ASSERT_NO_FATAL_FAILURE(
            startServer(std::move(options), [] { return g_User.getLevel().has_value(); }));
    }

    void openList() {
        // Opens the list as a player would, through the clan building, and waits for the server's
        // answer before looking at it, because the rows come from that answer.
        ASSERT_NO_FATAL_FAILURE(tap(kHubClan));
        ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("factionListResponse"); }));
        bed.advance(0.5);
        ASSERT_TRUE(bed.isShown(kList + "slv_list"));
    }

    // The path of a row of the clan list (1 first) and of a widget in it.
    static std::string row(int index, const std::string& inRow = {}) {
        std::string path = kList + "slv_list/row" + std::to_string(index);
        // Without a second argument the path of the row itself is returned, without a trailing
        // slash.
        return inRow.empty() ? path : path + "/" + inRow;
    }

    bool applied(int index) const {
        // The mark and the join button exclude each other, so a row showing both, or neither, does
        // not count as applied to.
        return bed.isShown(row(index, "img_list/img_yishenqing")) &&
               !bed.isShown(row(index, "img_list/btn_jiaru"));
    }

    ui::TextField* field(const std::string& path) const {
        // Null both when the path leads nowhere and when the widget there is no text field.
        return dynamic_cast<ui::TextField*>(bed.find(path));
    }

    // Looks into the server's own save, so a test can tell what was really stored from what the
    // client shows.
    const loopback::Clan* serverClan(std::int64_t id) const { return loopback::findClan(server->save(), id); }

    static std::string arg(const test::ShownTip& tip, std::size_t index) {
        // An argument is either a text or a 64-bit number; both come back as text, so 300 is
        // compared as "300".
        const auto& value = tip.args.at(index).value();
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                          : std::to_string(std::get<std::int64_t>(value));
    }
};

TEST_F(ClanEntryTest, TheListShowsEachClanAndAnApplicationMarksItsRowUnlessRefused) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_EQ(bed.text(row(1, "lbt_mingzi")), "青云门");
    // A new clan holds its founder alone, against a limit of 10 at level 1.
    EXPECT_EQ(bed.text(row(1, "img_list/lba_chengyuan")), "1/10");
    EXPECT_EQ(bed.text(row(1, "img_list/lbt_zhangmen")), "紫霄真人");
    EXPECT_EQ(bed.text(row(2, "img_list/lba_chengyuan")), "15/15");
    EXPECT_EQ(bed.text(row(2, "img_lv/lba_lv")), "2");
    // The rank and the building progress share this row layout but belong to the ranking, so they
    // stay hidden in the plain list.
    EXPECT_FALSE(bed.isShown(row(1, "lba_paiming")));
    EXPECT_FALSE(bed.isShown(row(1, "img_list/img_zongjianshedu")));
    EXPECT_EQ(bed.texture(row(1, "img_icon")), "res/UI/bangpai/bangpaiditu/img_icon.png")
        << "no picture file";
    EXPECT_FALSE(applied(1));

    // The full clan refuses: its row offers the join again and the list of clans applied to
    // drops it.
    ASSERT_NO_FATAL_FAILURE(tap(row(2, "img_list/btn_jiaru")));
    // The client marks the row before the server has answered, which is why a refusal has to take
    // the mark back.
    EXPECT_TRUE(applied(2)) << "marked at once";
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("joinFactionResponse"); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{600052});
    EXPECT_FALSE(applied(2));
    // The refused clan must leave this list as well, or the row would be marked again the next
    // time the list is built.
    EXPECT_TRUE(g_User.factionApplyList.empty());

    ASSERT_NO_FATAL_FAILURE(tap(row(1, "img_list/btn_jiaru")));
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("joinFactionResponse"); }));
    EXPECT_TRUE(applied(1));
    EXPECT_EQ(g_User.factionApplyList, std::vector<std::int64_t>{70001});
    // The application is checked on the server too, since the mark alone was already set before
    // the answer.
    ASSERT_EQ(serverClan(70001)->info.joinrequestlist_size(), 1);
    EXPECT_EQ(serverClan(70001)->info.joinrequestlist(0).playername(), "player");

    // Closed by the bottom bar after its fade, then opened again: the mark stays.
    ASSERT_NO_FATAL_FAILURE(tap(kList + "clanAction/pnl_root/img_ditu/btn_zhuye"));
    // The page outlives the tap while it fades and is removed shortly after; 0.2 s are enough for
    // that.
    EXPECT_NE(GetPageManager().getPage(kTagClanOperationPage), nullptr) << "still fading";
    bed.advance(0.2);
    EXPECT_EQ(GetPageManager().getPage(kTagClanOperationPage), nullptr);
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_TRUE(applied(1));
    // After reopening, the rows are new, so the marks have to come from the stored applications:
    // clan 1 has one, the refused clan 2 has not.
    EXPECT_FALSE(applied(2));
}

TEST_F(ClanEntryTest, SearchingFindsClansByNameAndTheirDetailsApply) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openList());
    ui::TextField* box = field(kSearchBox);
    ASSERT_NE(box, nullptr) << bed.missing();
    EXPECT_EQ(box->maxLength(), 20U);
    box->attachWithIME();
    EXPECT_FALSE(bed.isShown(kList + "img_sousuo/img_sousuo")) << "the hint goes as editing begins";
    box->pressReturn();
    EXPECT_EQ(std::ranges::count(sent(), "searchFactionRequest"), 0) << "an empty search sends nothing";

    // No clan has this in its name, so the answer is a tip instead of a result popup.
    box->insertText("无此派");
    box->pressReturn();
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("searchFactionResponse"); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{600014});

    // setText replaces what the box holds, where insertText would add to it.
    box->setText("剑");
    box->pressReturn();
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("searchFactionResponse"); }));
    const std::string popup = "ClanRankPage/pnl_root/pnl_paiming/img_dikuang/";
    ASSERT_NE(bed.find(popup), nullptr) << bed.missing();
    // Search results and the ranking share one popup; the title picture tells which of them it is
    // showing.
    EXPECT_TRUE(bed.isShown(popup + "img_biaoti/img_sousuo"));
    EXPECT_FALSE(bed.isShown(popup + "img_biaoti/img_paiming"));
    EXPECT_EQ(bed.text(popup + "slv_list/row1/lbt_mingzi"), "天剑宗");
    EXPECT_EQ(bed.find(popup + "slv_list/row2"), nullptr) << "one clan's name holds the text";
    EXPECT_FALSE(bed.isShown(popup + "slv_list/row1/lba_paiming"));

    // In the search popup this button opens the clan's details, unlike in the list, where the same
    // button applies at once. The application goes out with the second button, on the details.
    ASSERT_NO_FATAL_FAILURE(tap(popup + "slv_list/row1/img_list/btn_jiaru"));
    const std::string detail = "ClanRankPage/pnl_root/ClanDetailPage/pnl_root/";
    EXPECT_EQ(bed.text(detail + "img_ditu/lbt_mingzi"), "天剑宗");
    EXPECT_EQ(bed.text(detail + "img_ditu/lbt_gonggao2"), "剑修");
    EXPECT_EQ(bed.text(detail + "img_ditu/lba_chengyuan"), "15/15");
    EXPECT_EQ(bed.text(detail + "img_lv/lba_lv"), "2");
    ASSERT_NO_FATAL_FAILURE(tap(detail + "btn_jiaru"));
    EXPECT_EQ(bed.find(detail), nullptr) << "the details close on the join";
    // Checked before the answer is delivered, so the request is still the last thing sent.
    EXPECT_EQ(sent().back(), "joinFactionRequest");
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("joinFactionResponse"); }));
    EXPECT_TRUE(g_User.factionApplyList.empty()) << "the details leave the list as it is";
}

TEST_F(ClanEntryTest, TheRankingOrdersByLevelThenFightingAndShowsTheOwnClansPicture) {
    ASSERT_NO_FATAL_FAILURE(start([](loopback::PlayerSave& save) {
        // Level 2 with weaker members than the full clan, level 5 at the top with a target of 0.
        loopback::Clan& weak = loopback::foundClan(save, "小派", "", 20003, 1000);
        weak.info.mutable_factiondata()->set_level(2);
        // The player founds this clan in the save and therefore starts as its member; its picture
        // is looked up under a different name from the others'.
        loopback::Clan& own = loopback::foundClan(save, "自家", "", kOwnId, 1000);
        own.info.mutable_factiondata()->set_level(5);
        own.info.mutable_factiondata()->set_contribution(9);
    }));
    // The own clan's picture is faction.jpg, that of another clan carries its id. The third clan
    // is given no file, so its row falls back to the default picture.
    bed.writeImage("faction.jpg", 8, 8);
    bed.writeImage("faction70002.jpg", 8, 8);
    // Sent without a name, the search request brings the ranking. The third argument names the
    // response that is pending until the answer arrives.
    searchFactionRequest request;
    sendMsg("searchFactionRequest", request, "searchFactionResponse");
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("searchFactionResponse"); }));
    // Ends before the number, so that a place is completed by appending it, as in row1.
    const std::string list = "ClanRankPage/pnl_root/pnl_paiming/img_dikuang/slv_list/row";
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        const std::string place = list + std::to_string(i + 1);
        // A missing widget gives "?", so the comparison of the names fails readably instead of
        // reading an empty value.
        names.push_back(bed.text(place + "/lbt_mingzi").value_or("?"));
        EXPECT_EQ(bed.text(place + "/lba_paiming"), std::to_string(i + 1));
        EXPECT_FALSE(bed.isShown(place + "/img_list/btn_jiaru"));
    }
    // Level 5 comes first. The two clans of level 2 are ordered by the strength of their members,
    // where 15 beat one, and level 1 comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"自家", "天剑宗", "小派", "青云门"}));
    // Contribution against the target of the clan's level: level 5 has nothing more to reach and
    // shows 0, level 1 shows 500.
    EXPECT_EQ(bed.text(list + "1/img_list/img_zongjianshedu/lba_jianshedu"), "9/0");
    EXPECT_EQ(bed.text(list + "4/img_list/img_zongjianshedu/lba_jianshedu"), "0/500");
    EXPECT_EQ(bed.texture(list + "1/img_icon"), "faction.jpg");
    EXPECT_EQ(bed.texture(list + "2/img_icon"), "faction70002.jpg");
    EXPECT_EQ(bed.texture(list + "3/img_icon"), "res/UI/bangpai/bangpaiditu/img_icon.png");
}

TEST_F(ClanEntryTest, FoundingAsksFirstSendsOnceAndLandsInTheClanHome) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_NO_FATAL_FAILURE(tap(kList + "btn_jianbang"));
    const std::string base = "kTagClanOperationPage/ClanCreatePage/pnl_root/img_ditu/";
    ASSERT_NE(bed.find(base), nullptr) << bed.missing();
    EXPECT_EQ(bed.text(base + "img_yinliang/lba_yinliang"), "500000");
    EXPECT_EQ(bed.text(base + "img_yuanbao/lba_yuanbao"), "300");
    EXPECT_TRUE(bed.isShown(base + "pnl_gonggao/img_remind"));

    // The missing name is noticed before the confirmation is asked for, so this tap gives just
    // that tip.
    ASSERT_NO_FATAL_FAILURE(tap(base + "btn_chuangjian"));
    EXPECT_EQ(tipIds(), std::vector<TipId>{1013}) << "no name";
    bed.clearTips();

    field(base + "pnl_mingzi/clp_mingzi/edt_mingzi")->insertText("问道");
    field(base + "pnl_gonggao/edt_gonggao")->insertText("同修");
    // The typed notice is shown by a separate label, which needs a moment to take it over and to
    // hide the hint.
    bed.advance(0.3);
    EXPECT_EQ(bed.text(base + "pnl_gonggao/lbl_notice"), "同修");
    EXPECT_FALSE(bed.isShown(base + "pnl_gonggao/img_remind"));

    // The confirmation names the price and the currency, and the two buttons differ in both: 300
    // ingots here, 500000 silver below.
    ASSERT_NO_FATAL_FAILURE(tap(base + "btn_yuanbaochuangjian"));
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips()[0].id, 600031);
    EXPECT_EQ(arg(bed.tips()[0], 0), "300");
    EXPECT_EQ(arg(bed.tips()[0], 1), "元宝");
    ASSERT_TRUE(bed.cancelLastTip());
    ASSERT_NO_FATAL_FAILURE(tap(base + "btn_chuangjian"));
    EXPECT_EQ(arg(bed.tips().back(), 0), "500000");
    EXPECT_EQ(arg(bed.tips().back(), 1), "银两");
    EXPECT_EQ(std::ranges::count(sent(), "createFactionRequest"), 0) << "the cancel sent nothing";

    // Two confirmations before the answer: one founding goes out.
    ASSERT_TRUE(bed.confirmLastTip());
    // The button still asks a second time, but confirming again sends nothing while the first
    // request is unanswered.
    ASSERT_NO_FATAL_FAILURE(tap(base + "btn_chuangjian"));
    ASSERT_TRUE(bed.confirmLastTip());
    EXPECT_EQ(std::ranges::count(sent(), "createFactionRequest"), 1);
    // Removes the confirmations, so that the success tip is the only one left to compare.
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(deliver([] { return g_User.factionID.value_or(0) != 0; }));
    // The clan id and the home page are awaited separately, as the page may open later than the id
    // arrives.
    ASSERT_NO_FATAL_FAILURE(deliver([] { return GetPageManager().getPage(kTagClanHomePage) != nullptr; }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{600013});
    EXPECT_NE(dynamic_cast<clsClanHomePage*>(GetPageManager().getPage(kTagClanHomePage)), nullptr);
    EXPECT_EQ(GetPageManager().getPage(kTagClanOperationPage), nullptr);
    // 600000 at the start less the 500000 of a founding by silver: paid once, despite two
    // confirmations.
    EXPECT_EQ(g_User.gold, 100000);
    ASSERT_TRUE(g_User.factionData);
    EXPECT_EQ(g_User.factionData->name, "问道");
    EXPECT_EQ(g_User.factionData->notice, "同修");
    EXPECT_EQ(g_User.factionPosition, Enum_factionPositionType::creater);
    EXPECT_TRUE(g_User.factionApplyList.empty());
}

TEST_F(ClanEntryTest, TheServerRefusesAFoundingItCannotTake) {
    // Each case breaks one condition. The two prices are missed by exactly one, 499999 of 500000
    // and 299 of 300. Type 1 pays in silver and 2 in ingots, so 3 is unknown. The last picture
    // begins with the JPEG signature and is 3 bytes over 64 KiB, so it is refused for its size and
    // not for its kind.
    const struct {
        const char* what;
        std::function<void(PlayerInfoMsg&)> fill;
        std::string name;
        int type;
        TipId tip;
        std::string icon = {};
    } cases[] = {
        {"short of silver", [](PlayerInfoMsg& p) { p.set_gold(499999); }, "问道", 1, 100002},
        {"short of ingots", [](PlayerInfoMsg& p) { p.set_gem(299); }, "问道", 2, 100000},
        {"a name taken", {}, "青云门", 1, 600053},
        {"a name too long", {}, "一二三四五六七八", 1, 1030},
        {"an unknown kind", {}, "问道", 3, 100007},
        {"a picture that is none", {}, "问道", 1, 600054, "not a picture"},
        {"a picture too large", {}, "问道", 1, 600054, "\xFF\xD8\xFF" + std::string(64 * 1024, 'x')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets a new server and save, so a refusal cannot depend on the case before it.
        ASSERT_NO_FATAL_FAILURE(start([&](loopback::PlayerSave& save) {
            if (each.fill) {
                each.fill(*save.playerinfo);
            }
        }));
        createFactionRequest request;
        request.set_name(each.name);
        request.set_createtype(each.type);
        if (!each.icon.empty()) {
            request.set_icon(each.icon);
        }
        // Sent past the founding form, whose own checks would stop some of these before they
        // reached the server.
        sendMsg("createFactionRequest", request);
        ASSERT_NO_FATAL_FAILURE(deliver([this] { return !bed.tips().empty(); }));
        EXPECT_EQ(tipIds(), std::vector<TipId>{each.tip});
        EXPECT_EQ(g_User.factionID.value_or(0), 0);
        // Still the two clans of the setup: a refusal leaves nothing half founded behind.
        EXPECT_EQ(server->save().clans.size(), 2U);
    }
}

TEST_F(ClanEntryTest, AClanPicturePushKeepsOnlyAPictureAndElseTheDefaultShows) {
    ASSERT_NO_FATAL_FAILURE(start());
    host::FileUtils& files = host::fileUtils();
    bed.writeImage("picture.png", 8, 8);
    // The image is read back from disk to have the bytes of a real picture for the push.
    const std::string png = files.getFileData(files.writablePathFor("picture.png")).value_or("");
    ASSERT_FALSE(png.empty());
    // The oversized case begins with the same valid PNG and adds 2 MiB of zero bytes, so only its
    // size can be the reason for refusing it.
    const struct {
        const char* what;
        std::string data;
        bool kept;
    } cases[] = {
        {"a picture", png, true},
        {"no picture", "not a picture", false},
        {"too large", png + std::string(2 * 1024 * 1024, '\0'), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // An older picture is in place before each push. A refused push must remove it too, or the
        // clan would go on showing it instead of the default.
        bed.writeImage("faction.jpg", 4, 4);
        factionIconresponse push;
        push.set_icon(1);
        push.set_data(each.data);
        // The packet goes straight to the client's handler, without the server. The handler
        // returns 0 for refused data as well, so the file is what tells the cases apart.
        ASSERT_EQ(spt_OnPacketHandler("factionIconresponse", push.SerializeAsString()), 0);
        EXPECT_EQ(files.isFileExist(files.writablePathFor("faction.jpg")), each.kept);
        if (each.kept) {
            // Stored byte for byte; the PNG keeps its format under the .jpg name.
            EXPECT_EQ(files.getFileData(files.writablePathFor("faction.jpg")).value_or(""), each.data);
        }
    }
}

TEST_F(ClanEntryTest, ReferenceImagesOfTheListWithAnApplicationAndOfTheFoundingForm) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openList());
    ASSERT_NO_FATAL_FAILURE(tap(row(1, "img_list/btn_jiaru")));
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("joinFactionResponse"); }));
    // Lets the fades and the tip of the application run out, so that the picture compared is a
    // still one.
    bed.advance(1);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "clanList.png", "clan-");

    // The form opens on top of the list page, so its paths begin with that page and the second
    // reference image depends on the steps before it.
    ASSERT_NO_FATAL_FAILURE(tap(kList + "btn_jianbang"));
    const std::string form = "kTagClanOperationPage/ClanCreatePage/pnl_root/img_ditu/";
    field(form + "pnl_mingzi/clp_mingzi/edt_mingzi")->insertText("问道");
    field(form + "pnl_gonggao/edt_gonggao")->insertText("同修共进，问道长生");
    bed.advance(1);
    test::expectScreenLikeReference(bed, "clanFounding.png", "clan-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the pages is made";
}

} // namespace
