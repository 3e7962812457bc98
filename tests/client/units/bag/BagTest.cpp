// The paged list on the bed: paging, the page buttons, the pull gesture, the slider and the
// rebinding of reused rows, over a list of numbered cards on the partner row layout.

#include "client/units/bag/Bag.h"

#include "client/utils/Setters.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "support/client/ClientBed.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kBagTag = 77;
constexpr engine::Size kView{620, 800};
// Starts with kBagTag written out as text, so the two must change together.
const std::string kBag = "77/pnl_bag/";
const std::string kTurnSoundCall = "playEffect res/Sound_Mp3/eft_bag_turn.mp3 once";

struct Card {
    int id = 0;
};

// Every row offers "btn_xiulian1" reporting its card; cards with an even id also offer
// "btn_xiulian2". The buttons that share its place are hidden.
class CardBag : public clsBagOf<Card> {
public:
    // The source of the list. A change here shows only after setPage or updateItems makes the bag
    // take the cards over.
    std::vector<Card> cards;
    // Ids of the tapped cards in the order of the taps, so a stale or doubled handler shows up as
    // an extra entry.
    std::vector<int> evolved;
    std::vector<int> trained;

protected:
    void refreshContent() override { content = cards; }
    // The handlers capture the id by value and not the card pointer, because the content the
    // pointer leads into is replaced at each refresh.
    void updateItem(BagRow& row) override {
        const Card* card = info(row);
        if (card == nullptr) {
            return;
        }
        const int id = card->id;
        for (const char* other : {"btn_xiazhen", "btn_genghuan", "btn_shangzhen", "chb_xuanze"}) {
            setWidgetVisible(row.content(), other, false);
        }
        row.bindButton("btn_xiulian1", [this, id](ui::Widget&) { evolved.push_back(id); });
        // For an odd id nothing is bound here, so the row itself must have dropped the handler of
        // an earlier even card. The reuse test below depends on that.
        if (id % 2 == 0) {
            row.bindButton("btn_xiulian2", [this, id](ui::Widget&) { trained.push_back(id); });
        }
    }
};

// Ids equal the index and start at 0, so with ten rows a page, page 2 begins with id 10. The count
// must not be negative, as it is cast to an unsigned size.
std::vector<Card> cardsUpTo(int count) {
    std::vector<Card> cards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cards[static_cast<std::size_t>(i)].id = i;
    }
    return cards;
}

// Rows are numbered from 1, unlike the card ids.
std::string row(int index) {
    return kBag + "slv_container/btn_item" + std::to_string(index);
}

class BagTest : public test::ClientTest {
protected:
    void SetUp() override {
        auto scene = std::make_shared<engine::Scene>();
        bag = std::make_shared<CardBag>();
        ASSERT_TRUE(bag->initBase(kView));
        bag->initWithFile("res/UI/ui_list_card.json");
        scene->addChild(bag, 0, kBagTag);
        bed.run(scene);
    }

    // setPage clamps by the pages last counted, so the first page counts them.
    void fill(int count, int page = 1) {
        // The second of bed time lets the entry actions end, and the audio log is emptied last so
        // that a test counts only the sounds of its own steps.
        bag->cards = cardsUpTo(count);
        bag->setPage(1);
        bag->setPage(page);
        bed.advance(1);
        bed.clearAudio();
    }

    int shownRows() const {
        int shown = 0;
        for (int i = 1; i <= clsBag::kRowsPerPage; ++i) {
            shown += bed.isShown(row(i)) ? 1 : 0;
        }
        return shown;
    }

    // Counts rows whose content exists, whether or not it is visible. shownRows counts visibility
    // instead, so the two can differ for a row that was built and later hidden.
    int builtRows() const {
        int built = 0;
        for (const BagRow& r : bag->uiItems()) {
            built += r.content() != nullptr ? 1 : 0;
        }
        return built;
    }

    // A missing label reads as "?", which matches no expected text and so fails the comparison.
    std::string pageLabel() const { return bed.text(kBag + "lba_page").value_or("?"); }
    std::string countLabel() const { return bed.text(kBag + "lba_num").value_or("?"); }
    double sliderPercent() const { return bag->slider()->percent(); }

    // Down in the middle of the scroll view, `steps` moves of dy each, then up.
    void pull(double dy, int steps) {
        // A negative dy pulls downwards. The distance is dy times steps: pull(-10, 3) and
        // pull(-1.5, 20) both travel 30, so they differ only in how many moves the finger takes.
        const engine::Node& view = *bag->scrollview();
        const engine::Vec2 from =
            view.convertToWorldSpace({view.contentSize().width / 2, view.contentSize().height / 2});
        bed.drag(kBag + "slv_container", {from.x, from.y + dy * steps}, steps);
    }

    std::shared_ptr<CardBag> bag;
};

TEST_F(BagTest, PagesHoldTenEntriesAndBuildOnlyTheRowsTheyShow) {
    struct Case {
        int entries;
        int page;
        std::string pageLabel;
        int rows;
    };
    // An empty list still counts as one page. Page 9 of 25 entries is clamped to page 3, which
    // holds the remaining 25 - 20 = 5.
    for (const Case& c : std::vector<Case>{{0, 1, "1/1", 0},
                                           {3, 1, "1/1", 3},
                                           {10, 1, "1/1", 10},
                                           {11, 1, "1/2", 10},
                                           {11, 2, "2/2", 1},
                                           {25, 9, "3/3", 5}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, page " << c.page);
        fill(c.entries, c.page);
        EXPECT_EQ(pageLabel(), c.pageLabel);
        EXPECT_EQ(countLabel(), std::to_string(c.entries));
        EXPECT_EQ(shownRows(), c.rows);
        const auto page = bag->getPageContent();
        ASSERT_EQ(page.size(), static_cast<std::size_t>(c.rows));
        // front() on an empty page would be undefined, hence the guard. Page 2 of 11 entries
        // starts at id (2 - 1) * 10 = 10.
        if (c.rows > 0) {
            EXPECT_EQ(page.front().id, (bag->currentPageIndex() - 1) * clsBag::kRowsPerPage);
        }
    }
}

TEST_F(BagTest, AFreshListBuildsNoRowAndAPageOfThreeBuildsThree) {
    fill(0);
    EXPECT_EQ(builtRows(), 0);
    fill(3);
    EXPECT_EQ(builtRows(), 3);
}

TEST_F(BagTest, APageOfThreeInATallViewHangsFromTheTopFiveApart) {
    fill(3);
    const double top = bag->scrollview()->contentSize().height;
    for (int i = 1; i <= 3; ++i) {
        const engine::Node* r = bed.find(row(i));
        ASSERT_NE(r, nullptr);
        // Rows are placed by their middle: a gap of 5, half a row of 75, then 150 + 5 for each row
        // above. Rows 1, 2 and 3 lie 80, 235 and 390 below the top.
        EXPECT_DOUBLE_EQ(r->position().y, top - (5 + 75 + (i - 1) * 155.0)) << "row " << i;
    }
}

TEST_F(BagTest, AShrunkenListStepsBackToItsLastPage) {
    // Page 3 is current when the list shrinks to 15 cards. These fill two pages, so the bag falls
    // back to page 2 with the last five.
    fill(25, 3);
    bag->cards = cardsUpTo(15);
    bag->updateItems();
    EXPECT_EQ(pageLabel(), "2/2");
    EXPECT_EQ(shownRows(), 5);

    // Emptied, the list is one empty page.
    fill(25, 3);
    bag->cards.clear();
    bag->updateItems();
    EXPECT_EQ(pageLabel(), "1/1");
    EXPECT_EQ(countLabel(), "0");
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(BagTest, PageButtonsTurnWithASoundAndStopAtTheEnds) {
    fill(25);
    struct Step {
        std::string button;
        std::string page;
        bool turns;
    };
    // The steps share one bag and each starts on the page the one before left, so their order
    // matters.
    for (const Step& s : std::vector<Step>{{"btn_frontpage", "1/3", false},
                                           {"btn_nextpage", "2/3", true},
                                           {"btn_nextpage", "3/3", true},
                                           {"btn_nextpage", "3/3", false},
                                           {"btn_frontpage", "2/3", true}}) {
        SCOPED_TRACE(s.button + " to " + s.page);
        bed.clearAudio();
        ASSERT_TRUE(bed.tap(kBag + s.button));
        EXPECT_EQ(pageLabel(), s.page);
        const auto& calls = bed.audioCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kTurnSoundCall), s.turns ? 1 : 0);
        // A turn sets actions running on the rows. This has to be read before the clock advances,
        // because the second below lets them finish.
        EXPECT_EQ(bed.find(row(1))->numberOfRunningActions() > 0, s.turns);
        bed.advance(1);
    }
}

TEST_F(BagTest, HoldingAPullPastTheEdgeTurnsThePageAndAQuickPullSpringsBack) {
    // Page 2 of 11 entries holds one row, so any pull goes past an edge.
    fill(11, 2);
    // Covers the same distance as the slow pull below but in three moves, too few to arm the page
    // turn.
    pull(-10, 3);
    bed.advance(1);
    EXPECT_EQ(pageLabel(), "2/2") << "a quick pull springs back without turning";

    // The tips are checked before the clock advances, since a page turn hides them again.
    pull(-1.5, 20);
    EXPECT_TRUE(bed.isShown(kBag + "img_tip_up"));
    EXPECT_FALSE(bed.isShown(kBag + "img_tip_down")) << "no next page";
    bed.advance(1);
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_FALSE(bed.isShown(kBag + "img_tip_up"));

    // Page 1 is full: pulled down past its top it has no previous page to hint at.
    pull(-1.5, 20);
    EXPECT_FALSE(bed.isShown(kBag + "img_tip_up"));
    bed.advance(1);
    EXPECT_EQ(pageLabel(), "1/2");
}

TEST_F(BagTest, AHeldPullTakenBackInsideIsDisarmed) {
    fill(11, 2);
    const engine::Node& view = *bag->scrollview();
    const engine::Vec2 from =
        view.convertToWorldSpace({view.contentSize().width / 2, view.contentSize().height / 2});
    engine::TouchDispatcher& touch = engine::director().touch();
    // The touches are sent one by one because bed.drag ends with a release, and this gesture has
    // to change direction while the finger is still down.
    touch.touchBegan(from);
    for (int i = 1; i <= 20; ++i) {
        // Ends 30 below the start after twenty moves, the gesture that turns the page in the test
        // above. Without the way back inside, the release would turn it here too.
        touch.touchMoved({from.x, from.y - 1.5 * i});
    }
    // Back inside the edges, then a quick pull past the top again.
    touch.touchMoved(from);
    touch.touchMoved({from.x, from.y - 20});
    touch.touchEnded({from.x, from.y - 20});
    bed.advance(1);
    EXPECT_EQ(pageLabel(), "2/2");
}

TEST_F(BagTest, TheSliderFollowsTheScrollAndNeverDividesByZero) {
    struct Case {
        int entries;
        double pullDy;
        double scrolledTo;
        double slider;
    };
    // A list no taller than its view stays at 0, also pulled past its edges.
    for (const Case& c : std::vector<Case>{
             {0, 2, 0, 0}, {0, -2, 0, 0}, {4, 2, 0, 0}, {4, -2, 0, 0}, {10, 0, 50, 50}, {10, 0, 100, 100}}) {
        SCOPED_TRACE(testing::Message()
                     << c.entries << " entries, pull " << c.pullDy << ", to " << c.scrolledTo);
        fill(c.entries);
        EXPECT_EQ(sliderPercent(), 0);
        // A case either pulls or scrolls. The short lists are pulled 40 each way, where the
        // scrollable height the percentage is taken from is zero. The list of ten is scrolled to a
        // given percentage.
        if (c.pullDy != 0) {
            pull(c.pullDy, 20);
        } else {
            bag->scrollview()->scrollToPercentVertical(c.scrolledTo, 0.1, false);
            // Outlasts the scroll of 0.1 seconds, so the slider is read at rest.
            bed.advance(0.2);
        }
        EXPECT_NEAR(sliderPercent(), c.slider, 1e-9);
        bed.advance(1);
    }
}

TEST_F(BagTest, MovingTheSliderScrollsTheList) {
    fill(10);
    ASSERT_TRUE(bed.tap(kBag + "sld_progress"));
    EXPECT_NEAR(sliderPercent(), 50, 1e-9);
    bed.advance(0.2);
    const ui::ScrollView& view = *bag->scrollview();
    // Negative when the content is taller than the view: it is the inner container's y with the
    // list at its top, and 0 is the bottom. At 50 percent the container sits at half of it.
    const double top = view.contentSize().height - view.innerContainerSize().height;
    EXPECT_NEAR(view.innerContainerPosition().y, top / 2, 1e-6);
}

TEST_F(BagTest, AReusedRowRunsOnlyTheHandlersOfItsNewEntry) {
    fill(15);
    const std::string evolve = row(1) + "/pnl_card/btn_xiulian1";
    const std::string train = row(1) + "/pnl_card/btn_xiulian2";
    ASSERT_TRUE(bed.tap(train));
    bed.advance(0.2);
    ASSERT_EQ(bag->trained, std::vector<int>{0});

    // Card 0 leaves: row 1 now shows card 1, which offers no training.
    bag->cards.erase(bag->cards.begin());
    bag->updateItems();
    bed.advance(0.2);
    // The result is left unchecked because the button may be out of reach for card 1. What counts
    // is that trained stays as it was.
    bed.tap(train);
    bed.advance(0.2);
    bed.tap(evolve);
    bed.advance(0.2);
    EXPECT_EQ(bag->trained, std::vector<int>{0});
    EXPECT_EQ(bag->evolved, std::vector<int>{1});

    // A page turn reuses the row for card 11.
    bag->turnNextPage();
    bed.advance(1);
    bed.tap(evolve);
    EXPECT_EQ(bag->evolved, (std::vector<int>{1, 11}));
}

} // namespace
