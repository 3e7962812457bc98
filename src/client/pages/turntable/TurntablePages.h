#pragma once

// The prize wheels' start-up registration: both wheel pages under their tags (the hub's wheel
// buttons open them) and the handlers of their spins.

void registerTurntablePages();
