/*
 * Connects the wheels to the page manager and the packet handlers. An answer passes from its typed
 * handler to spinOpenWheel, which checks it and hands its slots, with the matching table and
 * machine, to the open page. registerTurntablePages has to run before a wheel is opened or an
 * answer arrives.
 */
#include "client/pages/turntable/TurntablePages.h"

#include "CH/ch_activity/Turntable.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/turntable/TurntablePage.h"
#include "common/logic/define/Tags.h"

#include <memory>
#include <vector>

#include <activity.pb.h>

namespace {

// The open wheel of the tag spins to the server's slots; with the page closed nothing shows.
template <class Response>
void spinOpenWheel(const char* answer, const Response& message, int tag,
                   const std::vector<WeightedLoot>& wheel, const char* machine) {
    if (!resumeAndCheck(answer, message, message.errorid())) {
        return;
    }
    // The cast to the base class fits both wheels, and gives null when no page is open under the
    // tag.
    if (auto* page = dynamic_cast<clsTurntablePage*>(GetPageManager().getPage(tag))) {
        // The two iterators build a temporary vector of slots, which showEffect copies.
        page->showEffect({message.itemid().begin(), message.itemid().end()}, wheel, machine);
    }
}

void onTurntable(const turntableResponse& message) {
    spinOpenWheel(clsTurntablePage::kSpinAnswer, message, kTagTurntablePage, ch_getTurntableAward(),
                  clsTurntablePage::kMachine);
}

void onGemTurntable(const gemTurntableResponse& message) {
    spinOpenWheel(clsGemTurntablePage::kSpinAnswer, message, kTagGemTurntablePage, ch_getGemTurntableAward(),
                  clsGemTurntablePage::kMachine);
}

} // namespace

void registerTurntablePages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagTurntablePage, [] { return std::make_shared<clsTurntablePage>(); });
    pages.registerTagPage(kTagGemTurntablePage, [] { return std::make_shared<clsGemTurntablePage>(); });
    // The pages pass the same constants to sendMsg, so the awaited and the handled answer names
    // cannot drift apart.
    addTypedHandler<turntableResponse>(clsTurntablePage::kSpinAnswer, onTurntable);
    addTypedHandler<gemTurntableResponse>(clsGemTurntablePage::kSpinAnswer, onGemTurntable);
}
