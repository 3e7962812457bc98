/*
 * Wraps a milestone's integer value in a protobuf message and sends it under the name
 * progressRequest.
 */
#include "client/utils/game/Progress.h"

#include "client/SendMsg.h"

#include <login.pb.h>

void recordProgressToServer(Enum_Progress milestone) {
    progressRequest body;
    body.set_progress(static_cast<int>(milestone));
    sendMsg("progressRequest", body);
}
