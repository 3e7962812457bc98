/*
 * Plays the show and hide animations of the page kinds step by step and compares root and widgets
 * with the state they were authored in. The fixture records that state before any animation runs,
 * settled works out from it where a show must end, and expectState compares the two. Tests advance
 * a simulated clock to the exact moments at which something starts or ends, so the steps within a
 * test add up and depend on their order. Kinds that draw random numbers get scripted draws where
 * the offsets or delays are checked.
 */
#include "CH/ch_common/RuleTestServices.h"
#include "TestPages.h"
#include "support/client/ClientBed.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

using engine::Vec2;
using test::ClientBed;
using test::TestPage;

constexpr double kFrame = ClientBed::kFrameSeconds;
// Longer than the shows and hides checked here; the latest end among them is about 0.55 s after
// the start.
constexpr double kSettle = 1;
constexpr double kWindowWidth = 640;

// Covers the widgets of all groups, including those that a kind leaves alone, so that an unwanted
// change to them is noticed too.
const std::array<const char*, 7> kWidgets = {"img_title", "img_one",  "img_two_a", "img_two_b",
                                             "img_three", "img_four", "img_note"};
// Four widgets but three entries: img_two_a and img_two_b belong to the same one and move
// together.
const std::array<const char*, 4> kThreeEntries = {"img_one", "img_two_a", "img_two_b", "img_three"};

// Holds the three properties that the animations change. Opacity runs from 0 to 255.
struct WidgetState {
    Vec2 pos;
    double scale = 1;
    double opacity = 255;
};

WidgetState stateOf(const engine::Node& node) {
    return {node.position(), node.scale(), node.opacity()};
}

bool hasAudio(const ClientBed& bed, const std::string& line) {
    const auto& calls = bed.audioCalls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

// Keeps the authored state of the page opened last; opening another page overwrites it, so a test
// has to finish with one page before it opens the next.
class PageAnimations : public test::ClientTest {
protected:
    void SetUp() override { bed.run(std::make_shared<engine::Scene>()); }

    std::shared_ptr<TestPage> openPage(PageShowType kind) {
        auto page = std::make_shared<TestPage>(kTagRechargePage, kind);
        for (const char* name : kWidgets) {
            // Must be read before the first show, which moves, scales and fades the widgets; taken
            // later, a half-played state would pass for the authored one.
            authored[name] = stateOf(*page->widget(name));
        }
        authoredRoot = stateOf(page->uiRoot());
        // Added directly and not through show, so that the test decides when the entry starts.
        bed.scene()->addChild(page, 1);
        return page;
    }

    std::map<std::string, WidgetState> authored;
    WidgetState authoredRoot;
};

// Compares with a small tolerance because the values are reached through many small frame steps.
// The text in what names the widget, since the loops reach the same four lines for all of them.
void expectState(const engine::Node& node, const WidgetState& want, const std::string& what) {
    EXPECT_NEAR(node.position().x, want.pos.x, 1e-6) << what;
    EXPECT_NEAR(node.position().y, want.pos.y, 1e-6) << what;
    EXPECT_NEAR(node.scale(), want.scale, 1e-6) << what;
    EXPECT_NEAR(node.opacity(), want.opacity, 1e-6) << what;
}

struct KindCase {
    PageShowType kind;
    const char* name;
    // When the root takes touches again after the show.
    double rearm;
    // What hideWithType answers.
    double exit;
};

// The FadeAndDown exit is 3 * 0.05 + 0.2 = 0.35 s for its three entries. A rearm of 0 means
// touches return with the next frame, and an exit of 0 means there is nothing to wait for.
const KindCase kKinds[] = {
    {PageShowType::FadeAndDown, "FadeAndDown", 0.25, 0.35},
    {PageShowType::MoveR2LAndDown, "MoveR2LAndDown", 0.2, 0.2},
    {PageShowType::MoveL2RAndDown, "MoveL2RAndDown", 0.2, 0.2},
    {PageShowType::Pop, "Pop", 0.2, 0.35},
    {PageShowType::FadeIn, "FadeIn", 0, 0.3},
    {PageShowType::Move, "Move", 0.35, 0},
};

bool slides(PageShowType kind) {
    return kind == PageShowType::MoveR2LAndDown || kind == PageShowType::MoveL2RAndDown;
}

// Where each widget is once a show of that kind has played: back at its authored place; the
// fading kinds bring the animated widgets to full opacity, the groups that fade back to their
// authored one; the sliding kinds settle their widgets at scale 1.
WidgetState settled(PageShowType kind, const std::string& name, WidgetState authored) {
    const bool inShowContent =
        std::find(kThreeEntries.begin(), kThreeEntries.end(), name) != kThreeEntries.end() ||
        (kind == PageShowType::Move && name == "img_four");
    if (slides(kind) && (inShowContent || name == "img_note")) {
        authored.scale = 1;
    }
    const bool fadesIn =
        kind == PageShowType::FadeAndDown || kind == PageShowType::Pop || kind == PageShowType::Move;
    if (inShowContent && fadesIn) {
        authored.opacity = 255;
    }
    return authored;
}

TEST_F(PageAnimations, EveryKindEndsWhereItStartedAfterShowHideShow) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TestPage> page = openPage(c.kind);
        bed.clearAudio();

        page->showWithType(c.kind);
        EXPECT_EQ(page->showType(), c.kind);
        // Touches are off from the moment the show starts, before a frame has run.
        EXPECT_FALSE(page->uiRoot().isTouchEnabled());
        // FadeIn has a rearm of 0, so there is no earlier frame to look at, and advancing by 0 -
        // kFrame would make no sense.
        if (c.rearm > 0) {
            bed.advance(c.rearm - kFrame);
            EXPECT_FALSE(page->uiRoot().isTouchEnabled()) << "before the entry has played";
        }
        // Completes the wait: for Pop, 0.2 less one frame and then one frame more makes exactly
        // 0.2 s.
        bed.advance(kFrame);
        EXPECT_TRUE(page->uiRoot().isTouchEnabled()) << "once the entry has played";
        EXPECT_EQ(hasAudio(bed, "playEffect res/Sound_Mp3/eft_page_move.mp3 once"),
                  c.kind == PageShowType::Move);

        // Round 1 checks the rest state, hides the page, checks the hidden state and shows it
        // again. Round 2 checks the rest state once more and leaves before a second hide.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round == 1 ? "first show" : "second show");
            bed.advance(kSettle);
            EXPECT_TRUE(page->isVisible());
            expectState(page->uiRoot(), authoredRoot, "root");
            for (const char* name : kWidgets) {
                expectState(*page->widget(name), settled(c.kind, name, authored[name]), name);
            }
            if (round == 2) {
                break;
            }

            // Removes the sounds of the show, so that the sound found below can only come from
            // this hide.
            bed.clearAudio();
            EXPECT_NEAR(page->hideWithType(), c.exit, 1e-9);
            EXPECT_TRUE(hasAudio(bed, "playEffect res/Sound_Mp3/eft_page_hide.mp3 once"));
            bed.advance(kSettle);
            switch (c.kind) {
            case PageShowType::FadeAndDown:
            case PageShowType::Pop:
                for (const char* name : kThreeEntries) {
                    const WidgetState shown = settled(c.kind, name, authored[name]);
                    // The entries leave downwards: 30 px below their place, 0.2 smaller and
                    // invisible. They come in from 30 px above and 0.2 larger, so the hidden state
                    // is not the state a show starts from.
                    expectState(*page->widget(name), {shown.pos - Vec2{0, 30}, shown.scale - 0.2, 0}, name);
                }
                EXPECT_EQ(page->widget("img_title")->opacity(), 0);
                EXPECT_EQ(page->widget("img_note")->opacity(), 0);
                break;
            case PageShowType::MoveR2LAndDown:
            case PageShowType::MoveL2RAndDown:
                EXPECT_FALSE(page->isVisible());
                // The slide moves the root away, but once the page is invisible the root is back
                // at its place, ready for the next show.
                expectState(page->uiRoot(), authoredRoot, "root jumps back when hidden");
                break;
            case PageShowType::FadeIn:
                EXPECT_EQ(page->uiRoot().opacity(), 0);
                break;
            case PageShowType::Move:
                // Move has no exit animation, so a second after the hide the widget still stands
                // where the show left it.
                expectState(*page->widget("img_one"), settled(c.kind, "img_one", authored["img_one"]),
                            "stays");
                break;
            }
            // Starts from the hidden state. If the show took the current position as home, a
            // FadeAndDown entry would come to rest 30 px too low and round 2 would fail.
            page->showWithType(c.kind);
        }
        // Takes the page off the scene, so the next kind starts with its own page alone.
        page->destroy();
    }
}

TEST_F(PageAnimations, FadeAndDownCascadesTheEntriesFiveHundredthsApart) {
    std::shared_ptr<TestPage> page = openPage(PageShowType::FadeAndDown);
    page->showWithType(PageShowType::FadeAndDown);
    // Before the entries start: each waits 30 px up, invisible, 0.2 larger.
    const WidgetState one = authored["img_one"];
    expectState(*page->widget("img_one"), {one.pos + Vec2{0, 30}, one.scale + 0.2, 0}, "img_one waiting");
    EXPECT_EQ(page->widget("img_title")->opacity(), 0);
    EXPECT_EQ(page->widget("img_note")->opacity(), 0);

    // Each entry waits up there until 0.15, 0.2 and 0.25 s, and is down 0.1 s later.
    const std::array<const char*, 3> firstOfEntry = {"img_one", "img_two_a", "img_three"};
    for (std::size_t entry = 0; entry < firstOfEntry.size(); ++entry) {
        SCOPED_TRACE(firstOfEntry[entry]);
        // The clock reads 0.15, 0.2 and 0.25 s in the three passes, which are the start times of
        // the three entries.
        bed.advance(entry == 0 ? 0.15 : 0.05);
        const double up = authored[firstOfEntry[entry]].pos.y + 30;
        EXPECT_NEAR(page->widget(firstOfEntry[entry])->position().y, up, 1e-6) << "still up at its start";
    }
    // The clock is at 0.25 s here. 180 is the authored opacity of img_title, so the fade returns
    // to that and not to 255.
    EXPECT_NEAR(page->widget("img_title")->opacity(), 180, 1e-6) << "FirstContent faded back in 0.2 s";
    EXPECT_NEAR(page->widget("img_note")->opacity(), 0, 1e-6) << "LastContent waits for the final delay";
    // Reaches 0.35 s, when the last entry, started at 0.25 s, has come down; the two before it
    // have been at rest for a while.
    bed.advance(0.1);
    for (const char* name : firstOfEntry) {
        EXPECT_NEAR(page->widget(name)->position().y, authored[name].pos.y, 1e-6) << name;
        EXPECT_NEAR(page->widget(name)->scale(), authored[name].scale, 1e-6) << name;
    }
    // Reaches 0.45 s: the note began at 0.25 s and fades for 0.2 s up to its authored 200.
    bed.advance(0.1);
    EXPECT_NEAR(page->widget("img_note")->opacity(), 200, 1e-6) << "and fades back in 0.2 s";
}

struct SlideCase {
    PageShowType kind;
    const char* name;
    // Where the root comes from and where each widget swings to, for the drawn offset r.
    double rootFrom;
    // A plain function pointer, which the lambdas below can fill because they capture nothing.
    double (*swing)(double r);
};

// For a draw of 11 the first kind swings to 11 - 80 = -69 and the second to 80 - 11 = 69, so the
// two mirror each other. With draws from 11 to 60 the swing is between 20 and 69 px to one side.
const SlideCase kSlides[] = {
    {PageShowType::MoveR2LAndDown, "MoveR2LAndDown", kWindowWidth,
     [](double r) {
         return r - 80;
     }},
    {PageShowType::MoveL2RAndDown, "MoveL2RAndDown", -kWindowWidth,
     [](double r) {
         return 80 - r;
     }},
};

TEST_F(PageAnimations, SlidingKindsSwingEachWidgetByItsOwnOffset) {
    for (const SlideCase& c : kSlides) {
        SCOPED_TRACE(c.name);
        // One draw per widget of ShowContent and LastContent, in group order.
        const std::vector<int> draws = {11, 60, 37, 25, 48};
        const std::array<const char*, 5> widgets = {"img_one", "img_two_a", "img_two_b", "img_three",
                                                    "img_note"};
        // Must exist before showWithType, which does the drawing.
        test::ScriptedRandom random(draws);
        std::shared_ptr<TestPage> page = openPage(c.kind);
        page->showWithType(c.kind);
        const std::vector<std::pair<int, int>> ranges(draws.size(), {11, 60});
        // Compares the list of requested ranges, which proves both the limits and that no more
        // than five numbers were drawn.
        EXPECT_EQ(random.asked(), ranges);
        // The root starts a full window width away, 640 px to the right or to the left depending
        // on the kind.
        EXPECT_NEAR(page->uiRoot().position().x, authoredRoot.pos.x + c.rootFrom, 1e-6);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            // The start is to the right for both kinds; the direction of the slide shows only in
            // the swing that follows.
            EXPECT_NEAR(page->widget(widgets[i])->position().x, authored[widgets[i]].pos.x + draws[i], 1e-6)
                << widgets[i] << " starts right of its place";
        }
        EXPECT_EQ(page->widget("img_title")->position(), authored["img_title"].pos) << "FirstContent stays";

        bed.advance(0.2);
        EXPECT_NEAR(page->uiRoot().position().x, authoredRoot.pos.x, 1e-6) << "the root is in after 0.2 s";
        // The clock reaches 0.3 s, where the widgets are at the far point of their swing.
        bed.advance(0.1);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            EXPECT_NEAR(page->widget(widgets[i])->position().x,
                        authored[widgets[i]].pos.x + c.swing(draws[i]), 1e-6)
                << widgets[i] << " swings";
        }
        // At 0.45 s the swing has returned and the random offset has left no trace.
        bed.advance(0.15);
        for (const char* name : widgets) {
            EXPECT_NEAR(page->widget(name)->position().x, authored[name].pos.x, 1e-6) << name << " settles";
        }
        page->destroy();
    }
}

TEST_F(PageAnimations, PopGrowsTheRootFromADotAndDelaysEachWidgetByItsDraw) {
    // One draw for each of the four ShowContent widgets. The delay is 0.2 s plus the draw in
    // ten-thousandths of a second, so 1000 gives 0.3 s, 500 gives 0.25 s and 250 gives 0.225 s.
    test::ScriptedRandom random({1000, 1, 500, 250});
    std::shared_ptr<TestPage> page = openPage(PageShowType::Pop);
    page->showWithType(PageShowType::Pop);
    // Four requests and not five: the note in LastContent gets no random delay for this kind.
    EXPECT_EQ(random.asked().size(), 4u);
    EXPECT_NEAR(page->uiRoot().scale(), 0.01, 1e-9);
    EXPECT_EQ(page->widget("img_title")->opacity(), 180) << "FirstContent is not animated";

    bed.advance(0.2);
    EXPECT_NEAR(page->uiRoot().scale(), authoredRoot.scale, 1e-6);
    // img_two_a drew 1: it waits 0.2001 s, img_one drew 1000: 0.3 s.
    bed.advance(2 * kFrame);
    EXPECT_GT(page->widget("img_two_a")->opacity(), 0);
    EXPECT_EQ(page->widget("img_one")->opacity(), 0);
    // Together with the steps before, the clock is now at 0.3 s less one frame: 0.2 + 2 frames +
    // 0.1 - 3 frames.
    bed.advance(0.3 - 0.2 - 3 * kFrame);
    EXPECT_EQ(page->widget("img_one")->opacity(), 0) << "a frame before its wait ends";
    bed.advance(3 * kFrame);
    EXPECT_EQ(page->widget("img_one")->opacity(), 255) << "faded in within 0.02 s";
    // Leaves time for the scaling that goes on after the fade to come back to the authored size.
    bed.advance(0.12 + 0.1);
    EXPECT_NEAR(page->widget("img_one")->scale(), authored["img_one"].scale, 1e-6);
    EXPECT_EQ(page->widget("img_one")->position(), authored["img_one"].pos);
}

TEST_F(PageAnimations, MoveBringsTheFourGroupsInFromTheFourSides) {
    std::shared_ptr<TestPage> page = openPage(PageShowType::Move);
    page->showWithType(PageShowType::Move);
    // Both vectors are offsets from the authored place: where the widget starts and where it is
    // when the first part of the move ends.
    struct Side {
        const char* widget;
        Vec2 from;
        Vec2 overshoot;
    };
    // The side groups start half a window, 320 px, away and run 15 px past their place: img_one
    // comes from -320 and reaches +15. The upper and lower groups start 100 px away and stop at
    // their place.
    const std::array<Side, 4> sides{{
        {"img_one", {-kWindowWidth / 2, 0}, {15, 0}},
        {"img_two_b", {kWindowWidth / 2, 0}, {-15, 0}},
        {"img_three", {0, 100}, {0, 0}},
        {"img_four", {0, -100}, {0, 0}},
    }};
    for (const Side& side : sides) {
        EXPECT_EQ(page->widget(side.widget)->position(), authored[side.widget].pos + side.from)
            << side.widget;
        EXPECT_EQ(page->widget(side.widget)->opacity(), 0) << side.widget;
    }
    // First moment to check, 0.35 s after the start: the side groups are at their overshoot, while
    // the upper and lower ones have arrived.
    bed.advance(0.1 + 0.25);
    for (const Side& side : sides) {
        const Vec2 want = authored[side.widget].pos + side.overshoot;
        EXPECT_NEAR(page->widget(side.widget)->position().x, want.x, 1e-6) << side.widget;
        EXPECT_NEAR(page->widget(side.widget)->position().y, want.y, 1e-6) << side.widget;
        EXPECT_EQ(page->widget(side.widget)->opacity(), 255) << side.widget;
    }
    EXPECT_NEAR(page->widget("img_note")->opacity(), 0, 1e-6) << "LastContent waits 0.35 s";
    // At 0.45 s the 15 px are taken back, and the note has faded in during the same 0.1 s.
    bed.advance(0.1);
    for (const Side& side : sides) {
        EXPECT_NEAR(page->widget(side.widget)->position().x, authored[side.widget].pos.x, 1e-6)
            << side.widget;
    }
    EXPECT_NEAR(page->widget("img_note")->opacity(), 200, 1e-6);
}

TEST_F(PageAnimations, AShowRightAfterAHideStartsFromTheRememberedStateAndIsNotUndone) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TestPage> page = openPage(c.kind);
        page->showWithType(c.kind);
        // Cuts into the entry after three frames, so the hide starts from a page whose widgets may
        // be anywhere on their way.
        bed.advance(3 * kFrame);
        page->hideWithType();
        bed.advance(kFrame);
        // One frame into the hide, whatever it had scheduled is still outstanding. A sliding hide,
        // for example, would make the page invisible 0.2 s after it began.
        page->showWithType(c.kind);
        // Runs well past the longest exit of 0.35 s, so an ending of the hide that had not been
        // cancelled would strike before the checks.
        bed.advance(kSettle);
        EXPECT_TRUE(page->isVisible());
        expectState(page->uiRoot(), authoredRoot, "root");
        for (const char* name : kWidgets) {
            expectState(*page->widget(name), settled(c.kind, name, authored[name]), name);
        }
        page->destroy();
    }
}

} // namespace
