#include "client/pages/wash/WashPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/TabShell.h"
#include "client/pages/wash/HeroMatrix.h"
#include "client/pages/wash/LeadWash.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <heroinfo.pb.h>

namespace {

// The answer's await resumes and its error shows; the page acts only on success, and only
// while a scene runs.
template <class Answer>
bool succeeded(const char* name, const Answer& answer) {
    return resumeAndCheck(name, answer, answer.errorid()) && engine::director().runningScene() != nullptr;
}

void onWashLead(const washLeadResponse& answer) {
    if (!succeeded(clsLeadWash::kWashAnswer, answer)) {
        return;
    }
    if (auto* page = openPage<clsLeadWash>(kTagLeadWashPage)) {
        page->initView();
    }
}

// The push before it has redrawn the page.
void onSaveWashLead(const saveWashLeadResponse& answer) {
    succeeded(clsLeadWash::kSaveAnswer, answer);
}

void onUpdateWashLead(const updateWashLeadLeadResponse& answer) {
    if (!succeeded(clsLeadWash::kAscendAnswer, answer)) {
        return;
    }
    if (auto* page = openPage<clsLeadWash>(kTagLeadWashPage)) {
        page->playChangeImg();
    }
}

// The formation tab under the partner screen's content panel, once it has been made.
void onUpdateMatrix(const updateMatrixResponse& answer) {
    if (!succeeded(clsHeroMatrix::kLevelUpAnswer, answer)) {
        return;
    }
    if (auto* matrix = openTab<clsHeroMatrix>(kTagHeroPage, clsTabShell::kContentPath, kTagHeroMatrixPage)) {
        matrix->playUpdateEffect();
        matrix->update(false);
    }
}

} // namespace

void registerWashPages() {
    addTypedHandler<washLeadResponse>(clsLeadWash::kWashAnswer, onWashLead);
    addTypedHandler<saveWashLeadResponse>(clsLeadWash::kSaveAnswer, onSaveWashLead);
    addTypedHandler<updateWashLeadLeadResponse>(clsLeadWash::kAscendAnswer, onUpdateWashLead);
    addTypedHandler<updateMatrixResponse>(clsHeroMatrix::kLevelUpAnswer, onUpdateMatrix);
}
