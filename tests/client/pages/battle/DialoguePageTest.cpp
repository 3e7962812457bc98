/*
 * Tests the page that shows one line of dialogue, and the function that plays a list of lines one
 * after another. Rows are built by line() and shown over the battle scene of the fixture; the
 * tests then step the clock through the entrance, tap the panel and check what is visible and
 * which callbacks ran. A page has to be tagged before a path can reach it, which showLine() and
 * lines() do.
 */
#include "client/pages/battle/DialoguePage.h"

#include "BattlePagesFixture.h"
#include "client/utils/Text.h"
#include "client/utils/richtext/clsRichText.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ClientBed;

// The tag the tests give a dialogue page, which has none of its own, to reach it by path.
constexpr int kLineTag = 777;
const std::string kPanel = "777/pnl_root/img_ditu";
// The panel fades in 0.1 s, the portrait bounces 0.3 s, the text fades in 0.1 s.
constexpr double kEntrance = 0.1 + 0.3 + 0.1 + ClientBed::kFrameSeconds;

// `pos` selects the layout: the tests use 1 and 2 for lines with a portrait panel, 3 for the
// middle one and 4 as an invalid value. Name and content go in as GBK.
DialogueRow line(int pos, const std::string& speaker, const std::string& content, std::string image = "") {
    DialogueRow row;
    row.id = 1;
    row.pos = pos;
    row.name = toGBK(speaker);
    row.image = std::move(image);
    row.content = toGBK(content);
    return row;
}

class DialoguePage : public test::BattlePagesTest {
protected:
    clsDialoguePage& showLine(const DialogueRow& row) {
        page = clsDialoguePage::create(row);
        page->show();
        page->setTag(kLineTag);
        return *page;
    }
    // The label itself stays empty; the text is a rich text node added as its first child. Returns
    // null if the label or that child is absent.
    const clsRichText* text() const {
        const engine::Node* label = bed.find(kPanel + "/lbt_wenzi");
        return label != nullptr && !label->children().empty()
                   ? dynamic_cast<const clsRichText*>(label->children().front().get())
                   : nullptr;
    }
    // The dialogue pages now in the running scene, tagged for their paths.
    std::vector<clsDialoguePage*> lines() const {
        // Pages made by showDialogueLines() come without a tag, so this must be called after each
        // new line and before a tap by path.
        std::vector<clsDialoguePage*> pages = pagesOf<clsDialoguePage>();
        for (clsDialoguePage* p : pages) {
            p->setTag(kLineTag);
        }
        return pages;
    }

    std::shared_ptr<clsDialoguePage> page;
};

TEST_F(DialoguePage, TheSpeakerChoosesThePortraitAndTheName) {
    const std::string stranger = "res/Cards/hero101.png";
    bed.writeImage(stranger, 200, 300);
    struct Case {
        const char* name;
        bool benchLead;
        std::string speaker;
        std::string portrait;
        std::string label;
    };
    const Case cases[] = {
        {"the player", false, clsDialoguePage::kPlayerSpeaker, bodyOf(test::kLeadType),
         std::string(test::kPlayerName) + ":"},
        // a lead on the bench still speaks with its own face
        {"the player, lead benched", true, clsDialoguePage::kPlayerSpeaker, bodyOf(test::kLeadType),
         std::string(test::kPlayerName) + ":"},
        {"another speaker", false, "星影神女", stranger, "星影神女:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the setup again for each case, so the benched lead of one case does not carry over
        // into the next.
        SetUp();
        if (c.benchLead) {
            benchTheLead();
        }
        showLine(line(2, c.speaker, "#FFFFFFFF仙路漫漫。", stranger));
        EXPECT_FALSE(bed.isShown(kPanel + "/img_card")); // until the entrance shows it
        EXPECT_EQ(bed.texture(kPanel + "/img_card"), c.portrait);
        EXPECT_EQ(bed.text(kPanel + "/lbt_name"), c.label);
        bed.advance(kEntrance);
        EXPECT_TRUE(bed.isShown(kPanel + "/img_card"));
        EXPECT_TRUE(bed.isShown(kPanel + "/lbt_wenzi"));
        EXPECT_TRUE(bed.isShown(kPanel + "/img_jixu"));
    }
}

TEST_F(DialoguePage, ALineWithoutColourGetsTheDefaultOne) {
    showLine(line(1, "星影神女", "前方有妖气。"));
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(text()->content().asText(), "#FFD7B46A前方有妖气。");
    EXPECT_EQ(text()->anchorPoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(bed.text(kPanel + "/lbt_wenzi"), "");
    // Removes the first page before the second is shown, because both use the same tag and a path
    // could find the old one.
    page->destroy();

    showLine(line(3, "星影神女", "#FFFF0000小心！"));
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(text()->content().asText(), "#FFFF0000小心！");
    EXPECT_EQ(text()->anchorPoint(), (engine::Vec2{0.5, 0.5}));
}

TEST_F(DialoguePage, TheMiddleLayoutHasNoPortraitAndShowsTheTextAfterThePanel) {
    showLine(line(3, "星影神女", "天色已晚。"));
    EXPECT_EQ(bed.find(kPanel + "/img_card"), nullptr);
    // Panel and text fades only: without a portrait there is no 0.3 s bounce to wait for.
    bed.advance(0.1 + 0.1 + ClientBed::kFrameSeconds);
    EXPECT_TRUE(bed.isShown(kPanel + "/lbt_wenzi"));
}

TEST_F(DialoguePage, ATapDuringTheEntranceRunsTheListenerOnceAndThePageGoes) {
    showLine(line(2, "星影神女", "走吧。"));
    page->setTag(kLineTag);
    int tapped = 0;
    page->addDialoguePageEvent([&] { ++tapped; });
    // Falls within the portrait's bounce, which runs from 0.1 to 0.4 s.
    bed.advance(0.15);
    bed.tap("777/pnl_root/pnl_bg");
    EXPECT_EQ(tapped, 1);
    EXPECT_NE(bed.find("777"), nullptr);
    bed.advance(0.02);
    // The page is still in the scene 0.02 s after the first tap, so this one arrives during its
    // exit and must not count again.
    bed.tap("777/pnl_root/pnl_bg");
    EXPECT_EQ(tapped, 1);
    bed.advance(0.03);
    EXPECT_EQ(bed.find("777"), nullptr);
}

TEST_F(DialoguePage, ALineOfABadPositionHasNoPage) {
    EXPECT_EQ(clsDialoguePage::create(line(4, "星影神女", "……")), nullptr);
}

TEST_F(DialoguePage, TheLinesOfAListShowInOrderUntilTheLastIsTappedAway) {
    // Rows 131 and 132 of the shipped table; the list ends at its first 0.
    std::vector<int> spoken;
    int finished = 0;
    showDialogueLines(
        {131, 132, 0, 133}, [&](const DialogueRow& row) { spoken.push_back(row.id); }, [&] { ++finished; });
    ASSERT_EQ(lines().size(), 1U);
    EXPECT_EQ(lines().front()->dialogueInfo().id, 131);
    bed.advance(kEntrance);
    bed.tap("777/pnl_root/pnl_bg");
    EXPECT_EQ(spoken, (std::vector<int>{131}));
    bed.advance(0.1);
    ASSERT_EQ(lines().size(), 1U);
    EXPECT_EQ(lines().front()->dialogueInfo().id, 132);
    EXPECT_EQ(finished, 0);
    bed.tap("777/pnl_root/pnl_bg");
    EXPECT_EQ(spoken, (std::vector<int>{131, 132}));
    // The end is reported by the tap on the last line, before that page has left the scene.
    EXPECT_EQ(finished, 1);
    bed.advance(0.1);
    EXPECT_TRUE(lines().empty());
}

TEST_F(DialoguePage, AListWithNothingToSayFinishesAtOnce) {
    int finished = 0;
    // The leading 0 ends the list before row 131, so the empty line callback is never needed.
    showDialogueLines({0, 131}, {}, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(lines().empty());
}

} // namespace
