/*
 * Keeps the pending awaits by response name and ends each by an answer, its deadline or a clear.
 * add stores the entry and runs the coroutine up to its first wait; setRequestSequence may then
 * tie it to one request number. While a frame is handled, an Answering object holds its number in
 * answering_, which resume compares with the entry's before waking the coroutine. A network-error
 * alert is tracked beside the list, because an answer closes it and may have to carry on the
 * request it stood for.
 */
#include "client/utils/response/EventResponse.h"

#include "client/units/Alert.h"
#include "client/units/Indicator.h"
#include "client/utils/tips/MessageTips.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <utility>

clsEventResponse g_eventResponse;

namespace {

// The alert is recognised by its text, so this holds for one that was never registered through
// networkAlertShown too.
bool isNetworkErrorAlert(const clsAlert& alert) {
    const auto row = g_messageTips.find(kTipNetworkError);
    return row != g_messageTips.end() && alert.content() == row->second.text;
}

} // namespace

bool clsEventResponse::add(const std::string& name, CoroutinePtr coroutine, double seconds,
                           std::function<void()> timeoutAction, bool indicator) {
    if (isPending(name)) {
        host::logLine("an await of " + name + " is pending already");
        return false;
    }
    // Stored before the first step runs, so that the step already finds its own entry under the
    // name.
    list_[name] = AwaitEntry{coroutine, host::processTime() + seconds, std::move(timeoutAction), indicator};
    if (coroutine) {
        const CoStep step = coroutine->resume();
        if (step.state == CoStep::State::failed) {
            logCoroutineError(name, step.error);
            list_.erase(name);
            return false;
        }
    }
    if (indicator) {
        GetIndicator().show();
    }
    return true;
}

bool clsEventResponse::isPending(std::string_view name) const {
    return list_.find(name) != list_.end();
}

clsCoroutine* clsEventResponse::get(std::string_view name) const {
    const auto entry = list_.find(name);
    return entry == list_.end() ? nullptr : entry->second.coroutine.get();
}

void clsEventResponse::setRequestSequence(std::string_view name, std::uint32_t sequence) {
    if (const auto found = list_.find(name); found != list_.end()) {
        found->second.sequence = sequence;
    }
}

bool clsEventResponse::takesAnswer(std::string_view name, std::uint32_t sequence) const {
    const auto found = list_.find(name);
    // With the await on 7, a frame under 7 or 0 is taken and one under 6 is refused. An await
    // without a number takes any frame, and a name with no await refuses nothing.
    return found == list_.end() || sequence == 0 || found->second.sequence == 0 ||
           found->second.sequence == sequence;
}

// The former number is kept and put back by the destructor, so a frame handled inside another
// leaves the outer one's number in force.
clsEventResponse::Answering::Answering(clsEventResponse& registry, std::uint32_t sequence)
    : registry_(registry), previous_(std::exchange(registry.answering_, sequence)) {}

clsEventResponse::Answering::~Answering() {
    registry_.answering_ = previous_;
}

void clsEventResponse::tick() {
    const double now = host::processTime();
    for (auto entry = list_.begin(); entry != list_.end(); ++entry) {
        if (entry->second.deadline < now) {
            // The entry is moved out and erased before its action runs, so the action may add an
            // await of the same name. The loop then returns, as the action may have changed the
            // list.
            const AwaitEntry expired = std::move(entry->second);
            list_.erase(entry);
            if (expired.indicator) {
                GetIndicator().destroy();
            }
            if (expired.timeoutAction) {
                expired.timeoutAction();
            }
            return;
        }
    }
}

void clsEventResponse::resume(std::string_view name, const google::protobuf::Message* message) {
    if (!takesAnswer(name, answering_)) {
        host::logLine("an answer under " + std::to_string(answering_) + " does not end the await of " +
                      std::string(name) + ", which waits for request " +
                      std::to_string(list_.find(name)->second.sequence));
        return;
    }
    // Must come before the lookup: the carry-on it may run can add or remove awaits.
    closeNetworkAlert(name);
    const auto found = list_.find(name);
    if (found == list_.end()) {
        return;
    }
    // Copied now because the entry may be gone once the step has run.
    const bool indicator = found->second.indicator;
    if (const CoroutinePtr coroutine = found->second.coroutine) {
        const CoStep step = coroutine->resume(message);
        if (step.state == CoStep::State::failed) {
            logCoroutineError(std::string(name), step.error);
        }
        if (step.state != CoStep::State::waiting) {
            // Erased by name, not through `found`, since the step may have changed the list and
            // left that iterator invalid.
            list_.erase(std::string(name));
        }
    } else {
        list_.erase(found);
    }
    if (indicator) {
        GetIndicator().destroy();
    }
}

void clsEventResponse::clear() {
    if (!list_.empty()) {
        GetIndicator().destroy();
    }
    list_.clear();
    networkAlert_.reset();
    networkAlertCarryOn_ = {};
}

void clsEventResponse::networkAlertShown(std::string request, std::function<void()> carryOn) {
    networkAlert_ = g_curAlert;
    networkAlertRequest_ = std::move(request);
    networkAlertCarryOn_ = std::move(carryOn);
}

void clsEventResponse::closeNetworkAlert(std::string_view answered) {
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    if (!alert || !isNetworkErrorAlert(*alert)) {
        return;
    }
    alert->hide();
    g_curAlert.reset();
    if (networkAlert_.lock() != alert) {
        return;
    }
    // Taken out and cleared before the call, so a carry-on that leads to a new alert can register
    // it without being overwritten here.
    std::function<void()> carryOn = std::move(networkAlertCarryOn_);
    networkAlert_.reset();
    networkAlertCarryOn_ = {};
    if (carryOn && answered != networkAlertRequest_) {
        carryOn();
    }
}
