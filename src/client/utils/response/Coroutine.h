#pragma once

// A coroutine of the client: a small state machine resumed step by step from the engine's
// thread (by the coroutine tick, by an await's registration and by the response that ends
// it). Each resume runs one step, which says whether it waits again, has ended or failed.

#include <functional>
#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}

// What one step answers.
struct CoStep {
    enum class State { waiting, ended, failed };
    State state = State::ended;
    std::string error;

    static CoStep wait() { return {State::waiting, {}}; }
    static CoStep end() { return {State::ended, {}}; }
    static CoStep fail(std::string error) { return {State::failed, std::move(error)}; }
};

class clsCoroutine {
public:
    // A step gets the coroutine itself and the value it is resumed with: the decoded response
    // when an await's answer resumes it, nullptr otherwise.
    using Step = std::function<CoStep(clsCoroutine& self, const google::protobuf::Message* value)>;

    explicit clsCoroutine(Step step) : step_(std::move(step)) {}

    // Runs the next step; a coroutine that has ended or failed is dead and stays so.
    CoStep resume(const google::protobuf::Message* value = nullptr);
    bool isDead() const { return dead_; }

private:
    Step step_;
    bool dead_ = false;
};

using CoroutinePtr = std::shared_ptr<clsCoroutine>;

// The log line of a failed step: "coroutine error " + name + " " + the error.
void logCoroutineError(const std::string& name, const std::string& error);
