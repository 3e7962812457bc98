/*
 * Maps a check's verdict to the code sent to the client; a verdict other than passed or failed
 * ends as refused, and a refused answer leaves the result field unset.
 */
#include "tools/gameServer/CheckAnswer.h"

namespace loopback {

int checkErrorId(const CheckOutcome& outcome) {
    switch (outcome.verdict) {
    case CheckVerdict::passed:
        return kCheckPassed;
    case CheckVerdict::failed:
        return kCheckFailed;
    case CheckVerdict::refused:
        break;
    }
    return kCheckRefused;
}

void setCheckOutcome(battleCheckResponse& response, const CheckOutcome& outcome) {
    if (outcome.verdict != CheckVerdict::refused) {
        response.set_result(outcome.result);
    }
    response.set_errorid(checkErrorId(outcome));
}

} // namespace loopback
