/*
 * Drives a recruit result page from an answer message to its presented state on a fixed clock, and
 * reads back what the scene then shows. A test calls openResult first, then playToEnd, which
 * delivers the message, steps frames until the armature reaches movement "2" and waits out the
 * star drop. shownControls and openedCards only look at the scene at that moment, so frames must
 * be advanced before they are read.
 */
#include "RecruitPagesFixture.h"

#include "client/packetHandler/otherHandler/PushPages.h"
#include "common/logic/config/GameData.h"

namespace test {

void RecruitPagesTest::SetUp() {
    UserTest::SetUp();
    // The value handed back is kept so that TearDown can install it again; otherwise the fixed
    // time would leak into later tests.
    calendar_ = host::setCalendarClock([] { return static_cast<double>(kNow); });
}

void RecruitPagesTest::TearDown() {
    host::setCalendarClock(calendar_);
    UserTest::TearDown();
}

std::vector<clsHeroInfoPage*> RecruitPagesTest::cards() const {
    std::vector<clsHeroInfoPage*> open;
    for (const engine::NodePtr& child : bed.scene()->children()) {
        if (auto* card = dynamic_cast<clsHeroInfoPage*>(child.get())) {
            open.push_back(card);
        }
    }
    return open;
}

std::vector<int> RecruitPagesTest::openedCards() const {
    std::vector<int> types;
    for (const clsHeroInfoPage* card : cards()) {
        EXPECT_EQ(card->mode(), HeroInfoMode::Preview) << "the result page opens previews only";
        types.push_back(card->args().type.value_or(0));
    }
    return types;
}

void RecruitPagesTest::closeCards() const {
    // cards() has copied the pointers into its own list, so destroying a card cannot upset a walk
    // over the scene's children.
    for (clsHeroInfoPage* card : cards()) {
        card->destroy();
    }
}

int RecruitPagesTest::typeOfQuality(int quality) {
    for (const HeroRow& row : g_heroConfig) {
        // The first matching row wins, so repeated calls with one quality give the same type.
        if (row.quality == quality && !isLeadHero(row.id)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no partner of quality " << quality;
    return 0;
}

responseRecruit RecruitPagesTest::recruitAnswer(std::optional<int> type, const std::vector<int>& heroTypes) {
    responseRecruit message;
    message.set_errorid(0);
    // Without a type the field stays unset, which differs from setting it to ITEM.
    if (type) {
        message.set_type(*type);
    }
    for (const int hero : heroTypes) {
        message.add_herotypes(hero);
    }
    return message;
}

clsRecruitShowPage& RecruitPagesTest::openResult() {
    PagePtr page = pushPageMakers().recruitShow();
    page->show();
    bed.advance(0.1);
    return dynamic_cast<clsRecruitShowPage&>(*page);
}

void RecruitPagesTest::playFirstMovement(clsRecruitShowPage& page) {
    // At most 600 frames, 10 s of play, so a stuck animation fails the check below instead of
    // hanging.
    for (int frame = 0; frame < 600 && page.armature()->currentMovement() != "2"; ++frame) {
        bed.advance(1.0 / 60);
    }
    ASSERT_EQ(page.armature()->currentMovement(), "2");
}

void RecruitPagesTest::playToEnd(clsRecruitShowPage& page, const responseRecruit& message) {
    page.onRecievedMsg(message);
    playFirstMovement(page);
    // The longest star drop: six stars 0.2 s apart, presented 0.1 s after the last.
    bed.advance(1.5);
    // Six stars need 6 * 0.2 + 0.1 = 1.3 s, so 1.5 s leaves a margin.
    ASSERT_EQ(page.canDestroy(), std::optional<bool>(true));
}

std::vector<std::string> RecruitPagesTest::shownControls() const {
    std::vector<std::string> shown;
    for (const char* control :
         {"btn_one", "btn_ten", "btn_check", "btn_close", "lbf_name", "img_zhaomuling", "lba_zhaomuling",
          "img_wenzi_300", "img_wenzi_2800", "img_tishi1", "img_tishi2"}) {
        if (bed.isShown(kResult + control)) {
            shown.emplace_back(control);
        }
    }
    for (int i = 1; i <= clsRecruitShowPage::kTenCards; ++i) {
        // Button and label alternate card by card, the order in which the tests build their
        // expected lists.
        for (const std::string name : {"btn_huoban_", "lbf_name_"}) {
            if (bed.isShown(kResult + "pnl_zhongxindian/" + name + std::to_string(i))) {
                shown.push_back(name + std::to_string(i));
            }
        }
    }
    return shown;
}

} // namespace test
