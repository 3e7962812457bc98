/*
 * Runs a function on the target node as a timed action of zero duration. The factories supply that
 * function. It is called from update once progress reaches 1, not at start, so the effect waits
 * for the action's turn in a sequence.
 */
#include "platform/engine/ActionInstant.h"

#include "platform/engine/Node.h"

namespace engine {
namespace {

class Instant : public TimedAction {
public:
    explicit Instant(std::function<void(Node&)> apply) : TimedAction(0), apply_(std::move(apply)) {}

    void update(double t) override {
        if (t >= 1) {
            apply_(*target());
        }
    }

protected:
    void begin(Node&) override {}

private:
    std::function<void(Node&)> apply_;
};

TimedActionPtr instant(std::function<void(Node&)> apply) {
    return std::make_unique<Instant>(std::move(apply));
}

} // namespace

TimedActionPtr callFunc(std::function<void()> callback) {
    // An empty callback is accepted and does nothing; calling an empty std::function would throw.
    return instant([cb = std::move(callback)](Node&) {
        if (cb) {
            cb();
        }
    });
}

TimedActionPtr place(Vec2 position) {
    return instant([position](Node& n) { n.setPosition(position); });
}

TimedActionPtr show() {
    return instant([](Node& n) { n.setVisible(true); });
}

TimedActionPtr hide() {
    return instant([](Node& n) { n.setVisible(false); });
}

TimedActionPtr removeSelf() {
    return instant([](Node& n) { n.removeFromParent(); });
}

} // namespace engine
