#pragma once

// The clan home's registrations: the page under its tag and `FunctionPage::ClanHome`, the
// contribution hall's answers and the clan store's part of the shops' purchase answer.
void registerClanHomePages();
