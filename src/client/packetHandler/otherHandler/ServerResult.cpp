/*
 * Shows server errors as tips and resumes the awaits of answers.
 */
#include "client/packetHandler/otherHandler/ServerResult.h"

#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"

bool isServerSuccess(int errorID) {
    if (errorID != 0) {
        showTips(errorID);
        return false;
    }
    return true;
}

bool resumeAndCheck(std::string_view name, const google::protobuf::Message& message, int errorID) {
    // Resumed whatever the code is, so a refusal also ends the await.
    g_eventResponse.resume(name, &message);
    return isServerSuccess(errorID);
}
