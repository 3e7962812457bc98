#include "client/pages/task/TaskPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/PageManager.h"
#include "client/pages/task/TaskPage.h"
#include "common/logic/define/Tags.h"

#include <task.pb.h>

namespace {

// The claimed task's record came with the record push before this answer, so the page
// redraws from the player record.
void onCompleteTask(const completeTaskResponse& message) {
    if (!resumeAndCheck("completeTaskResponse", message, message.errorid())) {
        return;
    }
    if (auto* page = dynamic_cast<clsTaskPage*>(GetPageManager().getPage(kTagTaskPage))) {
        page->updateOneTask(message.id(), message.tasktype());
    }
}

} // namespace

void registerTaskPages() {
    GetPageManager().registerTagPage(kTagTaskPage, [] { return std::make_shared<clsTaskPage>(); });
    addTypedHandler<completeTaskResponse>("completeTaskResponse", onCompleteTask);
}
