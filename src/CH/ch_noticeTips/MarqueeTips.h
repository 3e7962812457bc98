#pragma once

// The tips the hub's marquee shows between the lines the server pushes.

#include <string>

// One of the twenty colour-markup tips, drawn uniformly.
std::string ch_getNoticeTips();
