#pragma once

// A gem spending that goes to the analytics service only once the server has accepted the
// request that spends it: noted when the request goes out, reported or dropped by its answer.

#include <optional>
#include <string>

class clsAcceptedSpending {
public:
    explicit clsAcceptedSpending(std::string item) : item_(std::move(item)) {}

    // The request that spends `gems` went out (a later one replaces an unanswered one).
    void expect(int gems) { gems_ = gems; }
    // Its answer arrived: accepted, the spending is reported; refused, it is dropped.
    void settle(bool accepted);

private:
    std::string item_;
    std::optional<int> gems_;
};
