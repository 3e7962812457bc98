#pragma once

// The shop screen's registrations: its tag page, the four shop feature pages and the answers
// of `buyGoods` and `refreshShopRequest`.

#include <functional>

void registerStorePages();

// Another screen that sells through `buyGoods` (the clan store): after an accepted purchase it
// redraws itself and answers whether it is open, so the goods' reward pop-up shows over it.
void registerPurchaseScreen(std::function<bool()> redraw);
