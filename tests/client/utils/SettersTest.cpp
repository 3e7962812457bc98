/*
 * Runs setters that find a widget by path and change its text, number, visibility or bar
 * percentage, then reads the result back from the widget. When the path leads nowhere or to a
 * widget of another kind, the setter logs its own name, the path and the value, and the widget
 * keeps its state.
 */
#include "client/utils/Setters.h"

#include "WidgetsFixture.h"
#include "client/utils/Lookup.h"
#include "platform/ui/Labels.h"
#include "platform/ui/LoadingBar.h"
#include "support/LogCapture.h"

namespace {

class Setters : public test::WidgetsTest {};

TEST_F(Setters, SetNumberValueOtherShowsTenThousandsFromTheDivisorOn) {
    struct Case {
        double value;
        double divisor;
        const char* shown;
    };
    // The divisor is only a threshold, while the unit stays ten thousand: 250000 with divisor
    // 100000 shows 25, and 1234567 with 1000000 shows 123, its fraction dropped. 999999 is below
    // its threshold and is written out.
    const Case cases[] = {
        {1000000, 1000000, "100<"}, {999999, 1000000, "999999"}, {250000, 100000, "25<"},
        {1234567, 1000000, "123<"}, {0, 1000000, "0"},
    };
    for (const Case& c : cases) {
        setNumberValueOther(root.get(), {"pnl_info", "lba_number"}, c.value, c.divisor);
        EXPECT_EQ(bed.text("pnl_root/pnl_info/lba_number"), c.shown) << c.value << " / " << c.divisor;
    }
}

TEST_F(Setters, LabelSettersConvertFromGbkUnlessToldNot) {
    const std::string gbk("\xC4\xE3\xBA\xC3", 4); // 你好
    // The default converts: these four bytes are two GBK characters and come back as UTF-8. The
    // call with false passes text that is UTF-8 already and must arrive unchanged.
    setLabelText(root.get(), {"pnl_info", "lbt_count"}, gbk);
    EXPECT_EQ(bed.text("pnl_root/pnl_info/lbt_count"), "你好");
    setLabelText(root.get(), {"pnl_info", "lbt_count"}, "你好", false, {.shadowSize = 2, .stroke = {}});
    EXPECT_EQ(bed.text("pnl_root/pnl_info/lbt_count"), "你好");
    EXPECT_DOUBLE_EQ(getwidget<ui::TextLabel>(root.get(), {"pnl_info", "lbt_count"})->label().shadowSize(),
                     2);
    setNumberValue(root.get(), {"pnl_info", "lbt_count"}, 12.5);
    EXPECT_EQ(bed.text("pnl_root/pnl_info/lbt_count"), "12.5");
}

TEST_F(Setters, AMissingOrUnfitWidgetGivesOneLineAndChangesNothing) {
    test::LogCapture log;
    setLoadingBarPercent(root.get(), {"pnl_info", "lbt_count"}, 50); // a label, not a bar
    setWidgetVisible(root.get(), "img_none", false);
    EXPECT_TRUE(
        log.contains("setLoadingBarPercent: no fitting widget pnl_info/lbt_count under pnl_root (value 50)"));
    EXPECT_TRUE(log.contains("setWidgetVisible: no fitting widget img_none under pnl_root (value false)"));
    EXPECT_EQ(bed.text("pnl_root/pnl_info/lbt_count"), "10");

    // 150 is above the bar's range and is held at 100.
    setLoadingBarPercent(root.get(), {"pnl_info", "ldb_bar"}, 150);
    EXPECT_DOUBLE_EQ(getwidget<ui::LoadingBar>(root.get(), {"pnl_info", "ldb_bar"})->percent(), 100);
}

} // namespace
