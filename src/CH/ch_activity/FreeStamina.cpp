#include "CH/ch_activity/FreeStamina.h"

#include "CH/ch_activity/LocalDate.h"

int ch_getFreeStaminaValue() {
    const LocalDate today = localToday();
    const bool festival =
        today.year == 2015 && ((today.month == 2 && today.day >= 26) || (today.month == 3 && today.day <= 9));
    return festival ? 75 : 50;
}
