#pragma once

// The privileges the VIP page lists for each VIP level, as colour markup lines.

#include <string>
#include <vector>

// Ten lists: entry v - 1 holds the lines of VIP level v (1 to 10), one line per strip.
std::vector<std::vector<std::string>> ch_getVipPrivilege();
