#pragma once

// The inventory's start-up registration: the page under its tag, which the hub's equipment
// button opens.

void registerBagPages();
