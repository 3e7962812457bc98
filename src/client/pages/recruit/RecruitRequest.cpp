/*
 * Wraps the recruit type in a request and sends it.
 */
#include "client/pages/recruit/RecruitRequest.h"

#include "client/SendMsg.h"

#include <other.pb.h>

void sendRecruit(RecruitType type) {
    requestRecruit request;
    request.set_type(type);
    sendMsg("requestRecruit", request, kRecruitAnswer);
}
