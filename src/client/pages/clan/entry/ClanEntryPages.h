#pragma once

// The clan entry pages and the answers they take.

// Registers clsClanOperationPage under kTagClanOperationPage and FunctionPage::ClanOperation,
// and the handlers of the clan list, the search, the join, the founding and the clan picture.
void registerClanEntryPages();
