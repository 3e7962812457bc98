#pragma once

// The reward and VIP pop-ups: sign-in, festival, limited-time top-up and VIP.

// Registers the four pages under their tags with the page manager, the festival and the
// limited-time pages also under their feature page ids.
void registerAwardPages();
