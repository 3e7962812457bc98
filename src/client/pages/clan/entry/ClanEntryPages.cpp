/*
 * Connects the server's clan entry messages to their pages. registerClanEntryPages() registers the
 * clan list page and one handler per response, so it has to run before those messages arrive. The
 * list and search handlers stop on a server error, while joining and founding pass even a refusal
 * on to joinAnswered() and foundingRequest().
 */
#include "client/pages/clan/entry/ClanEntryPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/clan/entry/ClanJoin.h"
#include "client/pages/clan/entry/ClanOperationPage.h"
#include "client/pages/clan/entry/ClanRankPage.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/utils/Console.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/host/files/FileUtils.h"

#include <faction.pb.h>

namespace {

constexpr TipId kTipClanFounded = 600013;
constexpr TipId kTipNoClanFound = 600014;

void onFactionList(const factionListResponse& message) {
    if (!resumeAndCheck("factionListResponse", message, message.errorid())) {
        return;
    }
    if (auto* page = openPage<clsClanOperationPage>(kTagClanOperationPage)) {
        page->showClanList(message.factioninfo());
    }
}

void onSearchFaction(const searchFactionResponse& message) {
    if (!resumeAndCheck("searchFactionResponse", message, message.errorid())) {
        return;
    }
    if (message.factioninfo().empty()) {
        showTips(kTipNoClanFound);
        return;
    }
    // A value other than result, even one this client does not know, is shown as a ranking.
    const auto kind = message.searchtype() == static_cast<int>(Enum_factionRankType::result)
                          ? Enum_factionRankType::result
                          : Enum_factionRankType::rank;
    auto popup = std::make_shared<clsClanRankPage>(kind);
    popup->showClanList({message.factioninfo().begin(), message.factioninfo().end()});
    popup->show();
}

void onJoinFaction(const joinFactionResponse& message) {
    // The outcome is not tested here: joinAnswered() gets the error id whether the join succeeded
    // or not.
    resumeAndCheck("joinFactionResponse", message, message.errorid());
    joinAnswered(message.errorid());
}

void onCreateFaction(const createFactionResponse& message) {
    // Comes before the error check, so that a refused founding counts as answered too.
    foundingRequest().answered();
    if (!isServerSuccess(message.errorid())) {
        return;
    }
    // The list closes before the clan home opens. With no list page there is neither a close nor a
    // tip, but the clan home still opens.
    if (clsBasePage* list = GetPageManager().getPage(kTagClanOperationPage)) {
        list->destroy();
        showTips(kTipClanFounded);
    }
    GetPageManager().showFunctionPage(FunctionPage::ClanHome);
}

// The bytes are the server's: a picture too large or not a picture is not kept, and an
// earlier one is removed, so the default clan picture shows.
void onFactionIcon(const factionIconresponse& message) {
    // A message without the icon field leaves the stored picture alone and refreshes nothing.
    if (!message.has_icon()) {
        return;
    }
    host::FileUtils& files = host::fileUtils();
    if (const std::string why = avatarRefusal(message.data()); !why.empty()) {
        echoError("factionIconresponse: the clan picture is not kept (" + why + "); the default shows");
        if (files.isFileExist(files.writablePathFor(kOwnClanPicture))) {
            files.removeFile(kOwnClanPicture);
        }
    } else {
        files.writeFile(kOwnClanPicture, message.data());
    }
    // Runs after both branches, since a removed picture has to vanish from the running page just
    // as a new one has to appear.
    if (clsClanHomePage* home = clsClanHomePage::running()) {
        home->refreshIcon();
    }
}

} // namespace

void registerClanEntryPages() {
    clsPageManager& pages = GetPageManager();
    // One factory serves both registrations, so the page is built the same way whether it is asked
    // for by tag or by function.
    const PageFactory list = [] {
        return std::make_shared<clsClanOperationPage>();
    };
    pages.registerTagPage(kTagClanOperationPage, list);
    pages.registerFunctionPage(FunctionPage::ClanOperation, list);
    addTypedHandler<factionListResponse>("factionListResponse", onFactionList);
    addTypedHandler<searchFactionResponse>("searchFactionResponse", onSearchFaction);
    addTypedHandler<joinFactionResponse>("joinFactionResponse", onJoinFaction);
    addTypedHandler<createFactionResponse>("createFactionResponse", onCreateFaction);
    addTypedHandler<factionIconresponse>("factionIconresponse", onFactionIcon);
}
