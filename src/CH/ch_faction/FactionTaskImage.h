#pragma once

// The picture beside each clan task entry.

#include <string>

// One of six partner cards, drawn uniformly (ruleRandom) on every call.
std::string ch_getFactionTaskImg();
