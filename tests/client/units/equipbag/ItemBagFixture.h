#pragma once

// The item list on the bed with the built tables and a fresh player record whose item stacks
// the test gives.

#include "client/units/equipbag/ItemBag.h"
#include "client/user/ClientUser.h"
#include "support/client/ClientBed.h"

#include <string>
#include <vector>

namespace test {

class ItemBagTest : public ClientTest {
protected:
    static constexpr int kBagTag = 77;

    void SetUp() override;
    void TearDown() override;

    // The stacks of the show type's array, in this order; then the list shows page 1.
    void own(int showType, const std::vector<OwnedItem>& stacks);
    // A widget of the row layout in row `row`.
    static std::string rowPath(int row, const std::string& widget);

    std::shared_ptr<clsItemBag> bag;
};

// The first item row that is usable and no chest or potion; the test fails without one.
int usableItem();

} // namespace test
