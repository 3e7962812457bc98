#pragma once

// The device's local calendar date that the festival rules read when called: the calendar
// clock in the device's time zone (both replaceable through platform/host/core/Clock.h).

struct LocalDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
};

LocalDate localToday();
