#pragma once

// A request sent without an await that a second tap must not send again (a start that spends
// currency, a claim): pending from the send until its answer or error arrives, or until its
// time limit has passed on the monotonic process clock, so a lost answer never blocks for ever.

class PendingRequest {
public:
    // The awaits' own limit.
    static constexpr double kSeconds = 3;

    // False while pending; otherwise pending from now for `seconds`.
    bool begin(double seconds = kSeconds);
    // The answer, or an error, has arrived.
    void end() { pending_ = false; }
    bool pending() const;

private:
    bool pending_ = false;
    double deadline_ = 0;
};
