#pragma once

// The alert's button flags and the button each one stands for. Flag 2^n selects row n of the
// table: the button's background and the caption image shown on it. The tips and the alert
// both use them, so they sit below either.

#include <optional>
#include <string_view>
#include <vector>

namespace Alert {
inline constexpr int OK = 2;
inline constexpr int UPDATE = 4;
inline constexpr int STAMINA = 8;
inline constexpr int CHARGE = 16;
inline constexpr int CANCEL = 32;
} // namespace Alert

struct AlertButtonStyle {
    std::string_view background;
    std::string_view caption;
};

// The row of a single flag; nothing for 0, a flag without a row or several flags at once.
std::optional<AlertButtonStyle> alertButtonStyle(int flag);

// The flags set in `flags`, testing 2^1 up to 2^10 in ascending order.
std::vector<int> alertFlagsSet(int flags);
