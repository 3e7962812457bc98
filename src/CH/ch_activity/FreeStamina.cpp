/*
 * Gives the stamina of a meal claim, which depends on the local date, and the meal that a local
 * hour belongs to.
 */
#include "CH/ch_activity/FreeStamina.h"

#include "CH/ch_activity/LocalDate.h"

#include <array>
#include <cstddef>

int ch_getFreeStaminaValue() {
    const LocalDate today = localToday();
    const bool festival =
        today.year == 2015 && ((today.month == 2 && today.day >= 26) || (today.month == 3 && today.day <= 9));
    return festival ? 75 : 50;
}

int ch_getFreeStaminaMeal(int localHour) {
    // [from, until) hours of each meal, in meal order.
    constexpr std::array<std::array<int, 2>, 3> kMeals = {{{11, 14}, {17, 19}, {21, 23}}};
    for (std::size_t meal = 0; meal < kMeals.size(); ++meal) {
        // The end hour is excluded: 13 still belongs to meal 1, but 14 gives 0.
        if (localHour >= kMeals[meal][0] && localHour < kMeals[meal][1]) {
            return static_cast<int>(meal) + 1;
        }
    }
    return 0;
}
