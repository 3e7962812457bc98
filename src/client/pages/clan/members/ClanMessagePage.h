#pragma once

// The clan's member hall, a hall of the clan home: the member list or the join requests, the
// clan notice with its change button, and on each row the actions the viewer's position
// allows (dissolve, the appoint menu, expel, leave; agree and reject on join requests). The
// server decides every action; the hall redraws from its answers and the clan pushes.

#include "client/pages/BasePage.h"
#include "client/pages/clan/members/ClanMemberRows.h"
#include "platform/engine/Node.h"
#include "platform/ui/TextField.h"

#include <cstdint>
#include <string>
#include <vector>

class clsClanMessagePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai_juxiandian.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_familymember.json";
    static constexpr int kTypeMemberList = 1;
    static constexpr int kTypeJoinRequestList = 2;
    // How often the notice label takes the edit box's text.
    static constexpr double kNoticeCopySeconds = 0.2;
    static constexpr int kBottomBarZOrder = 2;
    // The hall's node name under the clan home.
    static constexpr const char* kNodeName = "ClanMessagePage";
    // A row's node name in the list: "member" and the player id.
    static std::string rowName(std::int64_t playerID) { return "member" + std::to_string(playerID); }

    clsClanMessagePage();

    // The member list, then the slide-in.
    void show() override;
    // After a clan push while the hall shows: the member list.
    void update() override;
    // Lists the rows of that kind; an empty list keeps the rows drawn before (join requests
    // show tip 600025 then). Member rows are sorted founder first.
    void showClanList(std::vector<FactionMember> rows, int kind = kTypeMemberList);
    // The record's members, or its join requests.
    void showMembers();
    void showJoinRequests();
    // The join-request red dot on the requests tab, by the record.
    void remindJoinRequest();

    // The notice timer.
    engine::EntryHandle scheduleID{};

protected:
    void onCleanup() override;

private:
    void addNoticeBox();
    void copyNotice();
    void sendNotice();
    void showKind(int kind);
    void placeRows(const std::vector<ui::WidgetPtr>& rows);
    ui::WidgetPtr buildRow(const FactionMember& row, int kind);
    void showMemberActions(engine::Node& row, const FactionMember& member);
    void showJoinAnswers(engine::Node& row, const FactionMember& request);

    ui::EditBoxPtr noticeBox_;
};
