#pragma once

// A draw source that hands out scripted values and keeps the bounds of every draw, so a
// test can pin the exact sequence of draws a rule makes.

#include "common/logic/battle/Battle.h"

#include <deque>
#include <ostream>
#include <vector>

namespace test {

struct Draw {
    int lo = 0;
    int hi = 0;
    int value = 0;

    friend bool operator==(const Draw&, const Draw&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Draw& draw) {
        return out << "(" << draw.lo << ", " << draw.hi << ") -> " << draw.value;
    }
};

// The rate roll with the value given.
inline Draw rate(int value) {
    return {1, 10000, value};
}
// An index draw over n candidates.
inline Draw pick(int n, int value) {
    return {1, n, value};
}

class ScriptedDraws : public DrawSource {
public:
    // Values to hand out in order; once they run out every rate roll gives 1 (passes) and
    // every other draw its lower bound.
    explicit ScriptedDraws(std::vector<Draw> script = {}) : script_(script.begin(), script.end()) {}

    int draw(int lo, int hi) override {
        int value = lo;
        if (!script_.empty()) {
            value = script_.front().value;
            script_.pop_front();
        }
        made_.push_back({lo, hi, value});
        return value;
    }

    const std::vector<Draw>& made() const { return made_; }
    void clear() { made_.clear(); }

private:
    std::deque<Draw> script_;
    std::vector<Draw> made_;
};

} // namespace test
