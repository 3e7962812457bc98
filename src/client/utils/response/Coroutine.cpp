/*
 * Runs a coroutine's step function once per resume and marks it dead after any answer but waiting,
 * so later resumes fail without running the step.
 */
#include "client/utils/response/Coroutine.h"

#include "platform/host/core/Log.h"

CoStep clsCoroutine::resume(const google::protobuf::Message* value) {
    if (dead_) {
        return CoStep::fail("resumed after its end");
    }
    CoStep step = step_(*this, value);
    dead_ = step.state != CoStep::State::waiting;
    return step;
}

void logCoroutineError(const std::string& name, const std::string& error) {
    host::logLine("coroutine error " + name + " " + error);
}
