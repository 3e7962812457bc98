// The alert's loot icon: beside the content, which keeps clear of it, its cards above the alert.

#include "IconFixture.h"
#include "client/units/Alert.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/WidgetLookup.h"

namespace {

// Shows the same alert with and without a loot icon and compares the place of its text; the rows
// come from the tables that IconTest sets up.
class AlertIconTest : public test::IconTest {
protected:
    // Returns the id of the first row in table order with this category. A miss is recorded with
    // ADD_FAILURE, as a fatal assertion can't be used in a function that returns a value, and the
    // caller goes on with id 0.
    static int itemOf(Enum_ItemCategory category) {
        for (const ItemRow& row : g_itemDataConfig) {
            if (row.category == static_cast<int>(category)) {
                return row.id;
            }
        }
        ADD_FAILURE() << "no item of category " << static_cast<int>(category);
        return 0;
    }
};

TEST_F(AlertIconTest, TheLootIconSitsBesideTheContentWhichMovesRight) {
    const int item = itemOf(Enum_ItemCategory::Equip_Fragment);
    for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon);
        MessageBoxShow("#FFFFFFFF购买", "#FF8E5512一行", AlertShowType::Pop, 0, {}, {},
                       withIcon ? alertLootIcon(Enum_LootType::Item, item) : nullptr);
        // The lock keeps the alert alive for the whole pass, and with it the raw node pointers
        // taken from its panel below.
        const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
        ASSERT_NE(alert, nullptr);
        engine::Node* content = ui::findPath(&alert->panel(), std::string_view("pnl_content"));
        engine::Node* place = ui::findPath(&alert->panel(), std::string_view("pnl_content/pnl_icon"));
        ASSERT_NE(content, nullptr);
        ASSERT_NE(place, nullptr);
        const clsRichText* text = nullptr;
        for (const engine::NodePtr& child : content->children()) {
            if (const auto* rich = dynamic_cast<const clsRichText*>(child.get())) {
                text = rich;
            }
        }
        ASSERT_NE(text, nullptr);
        // The text is centred on the content without an icon and 45 to the right of that with one:
        // for a width of 400, x is 200 and then 245.
        EXPECT_DOUBLE_EQ(text->position().x, content->contentSize().width / 2 + (withIcon ? 45 : 0));
        EXPECT_EQ(place->isVisible(), withIcon);
        if (withIcon) {
            ASSERT_EQ(place->children().size(), 1U);
            const auto* icon = dynamic_cast<const clsIconManager*>(place->children().front().get());
            ASSERT_NE(icon, nullptr);
            EXPECT_DOUBLE_EQ(icon->scale(), 0.7);
            ASSERT_NE(icon->getIcon(), nullptr);
            EXPECT_GT(icon->getIcon()->infoZOrder(), clsAlert::kZOrder)
                << "its card would open below the alert";
        }
        // This alert is hidden and given a second to go before the next pass opens its own.
        alert->hide();
        bed.advance(1);
    }
}

} // namespace
