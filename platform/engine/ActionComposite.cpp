/*
 * Combines actions into one that runs them in turn, side by side or repeatedly. The factory
 * functions drop or replace null actions, so the classes can use their members unchecked. Time is
 * passed down through advance() and the unused part comes back up. After a member's step
 * isStopped() is checked, since a callback may have stopped the whole. Starting again resets the
 * position or count, so composites can be nested in a repeat.
 */
#include "platform/engine/ActionComposite.h"

#include "platform/host/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> members) : members_(std::move(members)) {
        for (auto& m : members_) {
            adopt(*m);
        }
    }

    // With members of 0.25 s and 1 s, a step of 0.5 s finishes the first and gives its leftover
    // 0.25 s to the second at once.
    double advance(double dt) override {
        while (index_ < members_.size()) {
            dt = members_[index_]->advance(dt);
            if (isStopped()) {
                return 0;
            }
            if (!members_[index_]->isDone()) {
                return 0;
            }
            ++index_;
            if (index_ < members_.size()) {
                // Started only now, so that it takes the node's values as the earlier members left
                // them.
                members_[index_]->start(*target());
            }
        }
        return dt;
    }

    bool isDone() const override { return index_ >= members_.size(); }

protected:
    void onStart(Node& node) override {
        index_ = 0;
        if (!members_.empty()) {
            members_.front()->start(node);
        }
    }

private:
    std::vector<ActionPtr> members_;
    std::size_t index_ = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> members) : members_(std::move(members)) {
        for (auto& m : members_) {
            adopt(*m);
        }
    }

    double advance(double dt) override {
        double leftover = dt;
        for (auto& m : members_) {
            if (m->isDone()) {
                continue;
            }
            // Each member gets the full dt and the smallest leftover counts: a step of 1 s over
            // members of 0.25 s and 0.75 s gives back 0.25 s.
            leftover = std::min(leftover, m->advance(dt));
            if (isStopped()) {
                return 0;
            }
        }
        return leftover;
    }

    bool isDone() const override {
        return std::all_of(members_.begin(), members_.end(), [](const ActionPtr& m) { return m->isDone(); });
    }

protected:
    void onStart(Node& node) override {
        for (auto& m : members_) {
            m->start(node);
        }
    }

private:
    std::vector<ActionPtr> members_;
};

class Repeat : public Action {
public:
    // times < 0 repeats forever.
    Repeat(ActionPtr member, int times) : member_(std::move(member)), times_(times) { adopt(*member_); }

    double advance(double dt) override {
        while (!isDone()) {
            // Kept to notice a pass that used no time. A finite repeat needs no such check, since
            // count_ reaches times_ anyway.
            const double before = dt;
            dt = member_->advance(dt);
            if (isStopped() || !member_->isDone()) {
                return 0;
            }
            ++count_;
            // Leaves before the restart, so the member is not started again after its last pass.
            if (isDone()) {
                return dt;
            }
            member_->start(*target());
            // A pass that took no time would loop for ever; the next one waits for the next step.
            if (times_ < 0 && dt == before) {
                return 0;
            }
        }
        return dt;
    }

    bool isDone() const override { return times_ >= 0 && count_ >= times_; }

protected:
    void onStart(Node& node) override {
        count_ = 0;
        member_->start(node);
    }

private:
    ActionPtr member_;
    int times_;
    int count_ = 0;
};

} // namespace

ActionPtr sequence(std::vector<ActionPtr> members) {
    std::erase(members, nullptr);
    return std::make_unique<Sequence>(std::move(members));
}

ActionPtr spawn(std::vector<ActionPtr> members) {
    std::erase(members, nullptr);
    return std::make_unique<Spawn>(std::move(members));
}

ActionPtr repeat(ActionPtr action, int times) {
    if (!action) {
        // An empty sequence is done at once and hands back all its time, so the caller still gets
        // a usable action.
        return sequence(std::vector<ActionPtr>{});
    }
    // A negative count becomes 0, because Repeat would take it as for ever.
    return std::make_unique<Repeat>(std::move(action), std::max(times, 0));
}

ActionPtr repeatForever(ActionPtr action) {
    if (!action) {
        host::logLine("repeatForever: no action given");
        return sequence(std::vector<ActionPtr>{});
    }
    return std::make_unique<Repeat>(std::move(action), -1);
}

} // namespace engine
