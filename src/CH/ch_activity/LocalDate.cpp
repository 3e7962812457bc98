#include "CH/ch_activity/LocalDate.h"

#include "platform/host/core/Clock.h"

LocalDate localToday() {
    // The tm fields count years from 1900 and months from 0.
    const std::tm fields = host::localTime(host::calendarTime());
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}
