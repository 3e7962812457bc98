#pragma once

// Random role names: an epithet in 『』 from `xin` and a given name from `ming1` (male) or
// `ming2` (female), paired from the syllables of res/client/randomNames.json. The last name drawn
// is kept in xinming.

#include <string>
#include <vector>

enum class RoleGender { Male = 1, Female = 2 };

const std::vector<std::string>& xin();
const std::vector<std::string>& ming1();
const std::vector<std::string>& ming2();

extern std::string xinming;

// Draws with ruleRandom, so tests script the draws.
std::string randomName(RoleGender gender);
