#pragma once

// The shop screen's registrations: its tag page, the four shop feature pages and the answers
// of `buyGoods` and `refreshShopRequest`.
void registerStorePages();
