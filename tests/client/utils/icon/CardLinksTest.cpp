// Rich-text links as the program wires them at start-up: a partner, equipment or treasure link
// shows its row's name in its quality's colour and opens that card; an item link only shows its
// name; another player's link asks the server for that player's card. A tap goes through the
// shared touch handling: the debounce and the tutorial's filter.

#include "IconFixture.h"
#include "client/pages/equipInfo/EquipInfoPage.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/startup/Startup.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/richtext/RichLinks.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TestTouch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr engine::Color3 kYellow{255, 255, 0};

// Puts one rich text with five links into the scene. The tests address the links by tag, 1 to 5 in
// the order of the content: partner, equipment, treasure, item, player.
class CardLinksTest : public test::IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        // The modules are registered before the content is set, so that the links are built with
        // the start-up wiring in place.
        for (const ModuleRegistration& registration : moduleRegistrations()) {
            registration.registerModule();
        }
        widget = clsRichText::create({600, 200});
        widget->setPosition(20, 400);
        bed.scene()->addChild(widget);
        // The equipment's type is given as a string and the others as numbers; both forms must
        // find their row.
        widget->setContent(Value(R"({"s": [
            {"t": "herodata", "type": 101},
            {"t": "equipdata", "type": "201"},
            {"t": "treasuredata", "type": 301},
            {"t": "itemdata", "type": 404},
            {"t": "playerdata", "id": 7, "name": "别人"}
        ]})"));
        // Moves the clock past the debounce, so that the first tap of a test is not dropped as too
        // close to an earlier one.
        bed.advance(kTouchDebounceSeconds + 0.05);
    }
    void TearDown() override {
        // These three are shared by the whole process, so they are cleared here to keep one test's
        // filter and links out of the next.
        setEventIntercept({});
        setRichLinks(nullptr);
        g_eventResponse.clear();
        IconTest::TearDown();
    }

    // The words of a link are the first child of its element's view. The cast to Label is
    // unchecked, so this works for text links only.
    const engine::Label& label(int tag) const {
        ui::RichElementView* view = widget->elementByTag(tag);
        EXPECT_NE(view, nullptr) << "tag " << tag;
        return static_cast<const engine::Label&>(*view->children().at(0));
    }
    // Tells whether the touch reached a widget, not whether it did anything: a tap stopped by the
    // debounce or the filter still gives true.
    bool tap(int tag) const { return engine::tapNode(*widget->elementByTag(tag)).reached; }
    void removeCards() const {
        // childByTag gives one node at a time, so the inner loop runs until no card with that tag
        // is left.
        for (const int tag : {kTagHeroInfo, kTagEquipInfoPage}) {
            while (engine::Node* card = bed.scene()->childByTag(tag)) {
                bed.scene()->removeChild(*card);
            }
        }
    }
    // Counts both kinds of card, so a second card or one of the wrong kind shows up in the number.
    int cardsOpen() const {
        int open = 0;
        for (const engine::NodePtr& child : bed.scene()->children()) {
            open += child->tag() == kTagHeroInfo || child->tag() == kTagEquipInfoPage ? 1 : 0;
        }
        return open;
    }

    std::shared_ptr<clsRichText> widget;
};

TEST_F(CardLinksTest, LinksShowTheirRowsNamesInTheColourOfTheirQuality) {
    struct Shown {
        int tag;
        const char* text;
        engine::Color3 color;
    };
    // Names from the tables stand in brackets, the player's name doesn't. The item link stays
    // yellow although its row has quality 20.
    const Shown shown[] = {
        {1, "[partner]", kNameBlue}, {2, "[piece]", kNamePurple}, {3, "[treasure]", kNameGreen},
        {4, "[item]", kYellow},      {5, "别人", kYellow},
    };
    for (const Shown& link : shown) {
        SCOPED_TRACE(link.text);
        EXPECT_EQ(label(link.tag).string(), link.text);
        EXPECT_EQ(label(link.tag).color(), link.color);
    }
}

TEST_F(CardLinksTest, ATapOpensTheCardTheLinkNames) {
    struct Opened {
        const char* what;
        int tag;
        int card;
    };
    const Opened links[] = {
        {"a partner: its preview", 1, kTagHeroInfo},
        {"equipment: the equipment card", 2, kTagEquipInfoPage},
        {"a treasure: the same card", 3, kTagEquipInfoPage},
    };
    for (const Opened& link : links) {
        SCOPED_TRACE(link.what);
        ASSERT_TRUE(tap(link.tag));
        // Gives the card time to open and also takes the clock past the debounce before the next
        // link is tapped.
        bed.advance(0.5);
        ASSERT_EQ(cardsOpen(), 1);
        engine::Node* card = bed.scene()->childByTag(link.card);
        ASSERT_NE(card, nullptr);
        // Equipment and treasure share one page class and one tag, so finding the card isn't
        // enough: the show type tells link 2 from link 3.
        if (auto* partner = dynamic_cast<clsHeroInfoPage*>(card)) {
            EXPECT_EQ(partner->mode(), HeroInfoMode::Preview);
        } else if (auto* piece = dynamic_cast<clsEquipInfoPage*>(card)) {
            EXPECT_EQ(piece->showEquipOrTreasureType(), link.tag == 2 ? kShowTypeEquip : kShowTypeTreasure);
            EXPECT_EQ(piece->heroID(), std::nullopt) << "a link's card is a preview";
        } else {
            ADD_FAILURE() << "not the card";
        }
        // The cards are removed so that the next pass can again expect exactly one.
        removeCards();
    }
    EXPECT_FALSE(tap(4)) << "an item link takes no tap";

    // The player's card is asked for; without a connection that request shows the network
    // alert.
    bed.clearTips();
    // Link 4 took no tap, so this one follows it without a wait. The tips were cleared just
    // before, so the single one found comes from this request.
    ASSERT_TRUE(tap(5));
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, kTipNetworkError);
}

TEST_F(CardLinksTest, TapsGoThroughTheSharedDebounceAndTheTutorialsFilter) {
    // The clock stands still between the two taps. Both reach their link, but only one may open a
    // card.
    ASSERT_TRUE(tap(1));
    ASSERT_TRUE(tap(2));
    bed.advance(0.5);
    EXPECT_EQ(cardsOpen(), 1) << "the second tap came within the debounce";
    removeCards();

    // A filter that returns true holds the tap back: it reaches the link, no card opens and tip
    // 1050 is shown instead. The half second above has already ended the debounce, so that can't
    // be the cause.
    setEventIntercept([](const ui::Widget&) { return true; });
    bed.clearTips();
    ASSERT_TRUE(tap(1));
    bed.advance(0.5);
    EXPECT_EQ(cardsOpen(), 0);
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 1050);
}

} // namespace
