#pragma once

// A time-out on the device's calendar clock (host::calendarTime), in whole seconds. Shared
// code for the server; the client itself does not create one.
class clsTimer {
public:
    explicit clsTimer(double timeout);

    // True once the calendar time is strictly past targetTime.
    bool isTimeOut() const;
    // Starts the time-out again from now.
    void reset();

    double _timeout;
    double targetTime;
};
