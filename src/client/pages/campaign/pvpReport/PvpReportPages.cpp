/*
 * Connects the arena reward popup and the two pushed report lists to the client. One call
 * registers a page factory under its tag and a typed handler for each message; from then on an
 * arriving message has its records copied out and handed to showPushedBattleReports with the
 * matching kind.
 */
#include "client/pages/campaign/pvpReport/PvpReportPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/pvpReport/PvpAwardPage.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "common/logic/define/Tags.h"

#include <vector>

#include <rank.pb.h>
#include <treasure.pb.h>

namespace {

// A template because both messages offer the same record() range. The result is a copy, so it
// stays valid after the message is gone.
template <class Message>
std::vector<BattleReportMsg> recordOf(const Message& message) {
    return {message.record().begin(), message.record().end()};
}

} // namespace

void registerPvpReportPages() {
    GetPageManager().registerTagPage(kTagPvpAwardPage, [] { return std::make_shared<clsPvpAwardPage>(); });
    addTypedHandler<rankBattleRecordResponse>("rankBattleRecordResponse",
                                              [](const rankBattleRecordResponse& message) {
                                                  showPushedBattleReports(ReportKind::Pvp, recordOf(message));
                                              });
    addTypedHandler<robBattleRecordResponse>("robBattleRecordResponse",
                                             [](const robBattleRecordResponse& message) {
                                                 showPushedBattleReports(ReportKind::Rob, recordOf(message));
                                             });
}
