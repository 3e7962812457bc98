/*
 * Runs clsRichText in a UI scene with FakeLinks in place of the game's link handling. Content goes
 * in through setContent as a JSON string or a decoded document, or through setString as colour
 * markup, and the tests read back the elements, views and labels built from it. Taps on the views
 * travel through bindTap to open, which records them. Tags come from a counter that lives as long
 * as the widget, so the tags expected in a test depend on the links shown before.
 */
#include "client/utils/richtext/clsRichText.h"

#include "client/utils/richtext/RichLinks.h"
#include "common/json/Json.h"
#include "platform/engine/Label.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"

#include <map>

namespace {

constexpr engine::Color3 kYellow{255, 255, 0};
constexpr engine::Color3 kPurple{160, 32, 240};
constexpr std::int64_t kOwnId = 42;

// Answers for a fixed set of ids and records what is opened. label ignores the kind, so an id in
// names stands for one thing across all kinds.
class FakeLinks : public RichLinks {
public:
    std::optional<RichLinkLabel> label(RichLinkKind, std::int64_t id) const override {
        const auto at = names.find(id);
        // An id that is not in names gets no label, which leads the widget to show the bare id and
        // take no taps.
        return at == names.end() ? std::nullopt : std::optional<RichLinkLabel>({at->second, kPurple});
    }
    std::int64_t ownPlayerId() const override { return kOwnId; }
    void open(RichLinkKind kind, std::int64_t id) override { opened.emplace_back(kind, id); }
    void bindTap(ui::Widget& element, RichLinkKind kind, std::int64_t id) override {
        element.addTouchEventListener([this, kind, id](ui::Widget&, engine::TouchPhase phase) {
            // A tap sends more than one phase; acting on Ended alone records each tap once.
            if (phase == engine::TouchPhase::Ended) {
                open(kind, id);
            }
        });
    }

    std::map<std::int64_t, std::string> names{
        {10100, "哪吒"}, {2006, "青锋剑"}, {3001, "乾坤圈"}, {5101, "体力丹"}};
    std::vector<std::pair<RichLinkKind, std::int64_t>> opened;
};

class RichTextWidget : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The links are shared beyond this fixture, so the old ones are kept for TearDown to put
        // back. The fake has to be in place before a test sets content.
        previous = setRichLinks(links);
        widget = clsRichText::create({400, 100});
        scene->addChild(widget);
    }
    void TearDown() override {
        setRichLinks(previous);
        UiTest::TearDown();
    }
    const engine::Label& label(int tag) const {
        ui::RichElementView* view = widget->elementByTag(tag);
        EXPECT_NE(view, nullptr) << "tag " << tag;
        // The cast relies on the first child of a text or link view being its label; at() throws
        // if the view has no child.
        return static_cast<const engine::Label&>(*view->children().at(0));
    }
    // False when the touch finds nothing that takes it, as with plain text.
    bool tap(int tag) const { return engine::tapNode(*widget->elementByTag(tag)).reached; }
    static Value document(const char* json) { return jsonDecode(json).value; }

    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>();
    std::shared_ptr<RichLinks> previous;
    std::shared_ptr<clsRichText> widget;
};

TEST_F(RichTextWidget, LinksShowTheirNamesInTheirColoursAndOpenWhatTheyName) {
    // The links bring no tags of their own and get 1 to 6 in document order. The text keeps its
    // 1000 and uses up no number.
    widget->setContent(Value(R"({"s": [
        {"t": "text", "s": "获得", "c": "FFFFFFFF", "tag": 1000},
        {"t": "herodata", "type": 10100},
        {"t": "equipdata", "type": "2006"},
        {"t": "treasuredata", "type": 3001},
        {"t": "itemdata", "type": 5101},
        {"t": "playerdata", "id": 7, "name": "别人"},
        {"t": "playerdata", "id": 42, "name": "自己"}
    ]})"));
    EXPECT_EQ(label(1).string(), "[哪吒]");
    EXPECT_EQ(label(1).color(), kPurple);
    EXPECT_EQ(label(1).fontSize(), 24);
    EXPECT_EQ(label(2).string(), "[青锋剑]");
    EXPECT_EQ(label(3).string(), "[乾坤圈]");
    EXPECT_EQ(label(4).string(), "[体力丹]");
    EXPECT_EQ(label(4).color(), kYellow) << "items are yellow whatever their quality";
    EXPECT_EQ(label(5).string(), "别人");
    EXPECT_EQ(label(5).color(), kYellow);
    EXPECT_EQ(label(6).string(), "自己");
    EXPECT_EQ(label(1000).string(), "获得");

    // Results are left unread because tags 4 and 6 are not meant to react; the recorded list below
    // decides.
    for (int tag = 1; tag <= 6; ++tag) {
        tap(tag);
    }
    EXPECT_FALSE(tap(1000));
    const std::vector<std::pair<RichLinkKind, std::int64_t>> opened{{RichLinkKind::Hero, 10100},
                                                                    {RichLinkKind::Equipment, 2006},
                                                                    {RichLinkKind::Treasure, 3001},
                                                                    {RichLinkKind::Player, 7}};
    EXPECT_EQ(links->opened, opened) << "items and the player himself take no taps";
}

TEST_F(RichTextWidget, TagsNeverRepeatAndAreWrittenIntoADocumentInMemory) {
    // This document is already decoded, unlike the JSON strings elsewhere, so the widget works on
    // the same table that the test holds and its changes can be seen through first. List positions
    // start at one and are written as doubles.
    const Value first =
        document(R"({"s": [{"t": "herodata", "type": "10100"}, {"t": "herodata", "type": 10100}]})");
    widget->setContent(first);
    EXPECT_EQ(first["s"][1.0]["tag"], Value(1));
    EXPECT_EQ(first["s"][1.0]["type"], Value(10100)) << "a digit string becomes its number";
    EXPECT_EQ(first["s"][2.0]["tag"], Value(2));
    EXPECT_EQ(widget->content(), first) << "the document itself is kept";

    widget->setContent(
        Value(R"({"s": [{"t": "herodata", "type": 10100}, {"t": "equipdata", "type": 2006}]})"));
    // Tags 1 and 2 are used up, so the new links continue with 3 and 4 and nothing answers to 1
    // any more.
    EXPECT_EQ(widget->elementByTag(1), nullptr);
    EXPECT_EQ(label(3).string(), "[哪吒]");
    EXPECT_EQ(label(4).string(), "[青锋剑]");
    EXPECT_EQ(widget->contentSize(), (engine::Size{400, 100})) << "the size stays fixed";
}

TEST_F(RichTextWidget, ALinkAnswersTapsEvenWhenAnEarlierTextCarriesItsTag) {
    widget->setContent(Value(R"({"s": [
        {"t": "text", "s": "获得", "c": "FFFFFFFF", "tag": 1},
        {"t": "herodata", "type": 10100}
    ]})"));
    const auto& views = widget->elementViews();
    // Both views carry tag 1, so a lookup by tag could not tell them apart; the test takes them by
    // position instead.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1]->elementTag(), 1) << "the link's counter tag, the same as the text's";
    EXPECT_FALSE(engine::tapNode(*views[0]).reached);
    EXPECT_TRUE(engine::tapNode(*views[1]).reached);
    const std::vector<std::pair<RichLinkKind, std::int64_t>> opened{{RichLinkKind::Hero, 10100}};
    EXPECT_EQ(links->opened, opened);
}

TEST_F(RichTextWidget, UntouchableContentAndUnknownRowsTakeNoTaps) {
    // Passing false switches off taps only; the name and its colour stay.
    widget->setContent(Value(R"({"s": [{"t": "herodata", "type": 10100}]})"), false);
    EXPECT_EQ(label(1).color(), kPurple);
    EXPECT_FALSE(tap(1));

    widget->setContent(Value(R"({"s": [{"t": "herodata", "type": 99999}]})"));
    // The untouchable link before this one used up tag 1.
    EXPECT_EQ(label(2).string(), "[99999]");
    EXPECT_FALSE(tap(2));

    setRichLinks(nullptr);
    widget->setContent(Value(R"({"s": [{"t": "playerdata", "id": 7, "name": "别人"}]})"));
    // A player's name comes from the document itself, so it shows even when no links are set.
    EXPECT_EQ(label(3).string(), "别人");
    EXPECT_FALSE(tap(3)) << "without links nothing can be opened";
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(RichTextWidget, BrokenJsonLeavesTheWidgetEmpty) {
    // Starts with visible content, so the empty lists below prove that the failed parse removed
    // the old elements.
    widget->setString("#FFFF0000old");
    test::LogCapture log;
    widget->setContent(Value("{not json"));
    EXPECT_TRUE(widget->elements().empty());
    EXPECT_TRUE(widget->elementViews().empty());
    EXPECT_TRUE(log.contains("解析richttext错误{not json"));
    EXPECT_EQ(widget->content(), Value("{not json"));
}

TEST_F(RichTextWidget, MarkupBecomesOneTextPerRun) {
    // "skip" stands before the first code and is dropped, leaving two runs. Alpha 80 in the second
    // code is 128 in decimal, and the last argument asks for the black outline of width 1.
    widget->setString("skip#FFFF0000红#8000FF00绿", 20, true);
    ASSERT_EQ(widget->elements().size(), 2u);
    const ui::RichElement& red = widget->elements()[0];
    EXPECT_EQ(red.text, "红");
    EXPECT_EQ(red.color, (engine::Color3{255, 0, 0}));
    EXPECT_EQ(red.fontSize, 20);
    EXPECT_EQ(red.tag, 0);
    EXPECT_EQ(red.outlineColor, (engine::Color3{0, 0, 0}));
    EXPECT_EQ(red.outlineWidth, 1);
    EXPECT_EQ(widget->elements()[1].opacity, 128);
    EXPECT_EQ(widget->content(), Value("skip#FFFF0000红#8000FF00绿"));

    // Uses the defaults of setString: size 16, no outline, and opaque black for text without a
    // code.
    widget->setString("plain");
    ASSERT_EQ(widget->elements().size(), 1u);
    EXPECT_EQ(widget->elements()[0].color, (engine::Color3{0, 0, 0}));
    EXPECT_EQ(widget->elements()[0].opacity, 255);
    EXPECT_EQ(widget->elements()[0].fontSize, 16);
    EXPECT_FALSE(widget->elements()[0].outlineColor);
}

// A line of a server's making can hold any number of elements; the widget keeps a stated number.
TEST_F(RichTextWidget, AHugeDocumentOrMarkupKeepsAtMostTheStatedNumberOfElements) {
    constexpr std::size_t kSent = 45000;
    std::string json = R"({"s": [)";
    std::string markup;
    for (std::size_t i = 0; i < kSent; ++i) {
        // The comma goes in front of all elements but the first, since JSON allows none after the
        // last.
        json += std::string(i == 0 ? "" : ",") + R"({"t": "text", "s": "字", "c": "FFFFFFFF"})";
        markup += "#FFFF0000字";
    }
    json += "]}";
    test::LogCapture log;
    widget->setContent(Value(json));
    EXPECT_EQ(widget->elements().size(), kRichContentMostElements);
    EXPECT_LE(widget->elementViews().size(), kRichContentMostElements);
    EXPECT_TRUE(log.contains("rich content: 45000 elements, only the first 256 are shown"));

    widget->setString(markup);
    // The limit holds for markup as well as for documents: 45000 runs go in and 256 elements
    // remain.
    EXPECT_EQ(widget->elements().size(), kRichContentMostElements);
    EXPECT_LE(widget->elementViews().size(), kRichContentMostElements);
    EXPECT_TRUE(log.contains("rich text: 45000 colour runs, only the first 256 are shown"));
}

} // namespace
