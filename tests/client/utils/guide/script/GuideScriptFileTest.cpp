/*
 * Tests the reader of the tutorial script by turning events into short text lines and comparing
 * those with tables. The shipped script is checked for its events, their bits and activation, and
 * for samples of the forms a stage can take. Small documents written in the tests cover the errors
 * and the recurring stages. Reading an event's stages uses them up, so the text of the shipped
 * script is made once and shared by the tests that need it.
 */
#include "client/utils/guide/script/GuideScriptFile.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Declared outside the unnamed namespace: inside it the name would get internal linkage and not
// refer to the script data defined elsewhere.
extern const std::string_view kGuideScriptData;

namespace {

// The marks keep the kinds of step apart in the expected text: tag 8001 gives "#8001", the list
// pnl_xinxi, btn_a gives "{pnl_xinxi/btn_a}", and a method step gives "getGuideTarget(0)". An
// empty list gives "{}", so it still shows as a step.
std::string stepText(const GuidePathStep& step) {
    // std::visit needs an overload for each alternative, so a new kind of step without one here
    // stops the build instead of going unprinted.
    struct Visitor {
        std::string operator()(int tag) const { return "#" + std::to_string(tag); }
        std::string operator()(const std::string& name) const { return name; }
        std::string operator()(const std::vector<std::string>& names) const {
            std::string text = "{";
            for (const std::string& name : names) {
                // The text already holds the opening brace, so a size above 1 means that a name
                // has been written and a slash is due.
                text += (text.size() > 1 ? "/" : "") + name;
            }
            return text + "}";
        }
        std::string operator()(const GuideMethodStep& call) const {
            return call.method + "(" + std::to_string(call.argument) + ")";
        }
    };
    return std::visit(Visitor{}, step);
}

// One line per stage: kind, flag, extra value, path, dialogue.
std::string stageText(const clsGuideStage& stage) {
    const GuideCondition& condition = stage.condition();
    // Indexed by the number of the enum value, so the order has to follow the enum, with an unused
    // entry at 0. A new kind needs its name added at the matching place.
    static const char* const kTypes[] = {"", "NONE", "TOUCH_END", "DRAG", "LINEUP"};
    std::string text = kTypes[static_cast<int>(condition.type)];
    // A zero flag is left out, as are a missing offset or swap and a zero dialogue, so an expected
    // line holds only what the stage sets.
    if (condition.flag != 0) {
        text += " flag " + std::to_string(condition.flag);
    }
    if (const auto* offset = std::get_if<engine::Vec2>(&condition.extra)) {
        // The cast drops any fraction, so these lines can only tell whole offsets apart.
        text += " offset " + std::to_string(static_cast<int>(offset->x)) + "," +
                std::to_string(static_cast<int>(offset->y));
    }
    if (const auto* swap = std::get_if<GuideSwap>(&condition.extra)) {
        text += " swap " + std::to_string(swap->from) + "," + std::to_string(swap->to);
    }
    // The target is read without a check, so this helper is only for stages that have one.
    text += " @" + std::to_string(stage.targetInfo()->sceneTag);
    for (const GuidePathStep& step : stage.targetInfo()->steps) {
        text += " " + stepText(step);
    }
    if (stage.dialogueID() != 0) {
        text += " dialogue " + std::to_string(stage.dialogueID());
    }
    return text;
}

// A plain copy of what the tests compare, which stays usable after the events themselves have been
// emptied.
struct ScriptText {
    struct Event {
        std::string label;
        GuideFlags id;
        GuideActivateCondition activation;
        std::vector<std::string> stages;
    };
    std::vector<Event> events;
};

// The events' stages leave only from the head, so the script is read through once.
ScriptText describe(GuideEventList events) {
    ScriptText script;
    for (const std::unique_ptr<clsGuideEvent>& event : events) {
        // The reference stays good through the inner loop because the vector grows only at the
        // next event.
        ScriptText::Event& described = script.events.emplace_back(
            ScriptText::Event{event->name(), event->id(), event->activateCondition(), {}});
        for (; event->getCurrentStage() != nullptr; event->dequeueGuideStage()) {
            described.stages.push_back(stageText(*event->getCurrentStage()));
        }
    }
    return script;
}

// Made on first use and kept, so the tests can run in any order or alone and still see all the
// stages.
const ScriptText& shipped() {
    static const ScriptText script = describe(builtInGuideEvents());
    return script;
}

TEST(GuideScript, TheShippedScriptHasEveryEventInOrderWithItsBitAndActivation) {
    test::LogCapture log;
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty log after a good read.
    ASSERT_TRUE(readGuideScript(kGuideScriptData, "guideScript.json").has_value()) << log.lines().front();
    // The bit is the position, not the mask: bit 17 stands for the id 1 << 17, which is 131072.
    struct Row {
        const char* label;
        int bit;
        int level;
        int checkpoint;
        std::size_t stages;
    };
    // The rows follow the order of the script, which is not the order of the bits: bit 17 comes
    // between 3 and 4. The last event has level 0 and depends on its checkpoint alone.
    const std::vector<Row> expected = {
        {"剧情引导", 0, 1, 0, 11},
        {"第一次战斗-使用技能", 1, 1, 0, 9},
        {"抽卡", 3, 2, 0, 23},
        {"特殊战斗", 17, 3, 10101, 5},
        {"领取星数奖励", 4, 4, 10103, 5},
        {"修炼", 5, 5, 0, 17},
        {"领取关卡奖励穿戴装备", 8, 6, 10107, 18},
        {"开启位置5", 6, 7, 10107, 3},
        {"聚宝盆", 10, 8, 0, 5},
        {"精英关卡", 11, 11, 0, 4},
        {"炼化", 12, 13, 0, 1},
        {"晋阶", 13, 15, 0, 8},
        {"PVP", 14, 16, 0, 3},
        {"夺宝", 18, 18, 0, 2},
        {"化神", 16, 21, 0, 2},
        {"摘星楼", 19, 22, 0, 3},
        {"聚魂", 20, 27, 0, 2},
        {"碎片合成", 15, 0, 10209, 16},
    };
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(shipped().events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ScriptText::Event& event = shipped().events[i];
        const Row& row = expected[i];
        EXPECT_EQ(event.label, row.label);
        // The 1 is given the type of the flags before the shift; a plain int would be too narrow
        // for the high bits, and the reader takes bits up to 62.
        EXPECT_EQ(event.id, GuideFlags{1} << row.bit) << row.label;
        EXPECT_EQ(event.activation.userLevel, row.level) << row.label;
        EXPECT_EQ(event.activation.completedEvent, 0) << row.label;
        EXPECT_EQ(event.activation.completedLevel, row.checkpoint) << row.label;
        EXPECT_EQ(event.stages.size(), row.stages) << row.label;
    }
}

// Each form a stage takes, from the events that use it.
TEST(GuideScript, StagesKeepTheirKindFlagExtraValuePathAndDialogue) {
    // Both numbers count from 1, so 0 must not be used: the lookup below subtracts 1.
    struct Row {
        std::size_t event;
        std::size_t stage;
        const char* text;
    };
    // In the lines, @ comes before the scene tag and # before a child tag. The first LINEUP row
    // reads: flag 2, swap from 5 to 2, scene 1, child 8001, its widget pnl_xinxi, child 102, the
    // widget pnl_weizhi5 inside pnl_zhenwei, then dialogue 10310.
    const std::vector<Row> rows = {
        {1, 11, "NONE @1 dialogue 200011"},
        // recurring stages, with and without a dialogue of their own
        {2, 2, "TOUCH_END @1 {pnl_world/pnl_orgin/img_world/btn_lilian} dialogue 10102"},
        {2, 5, "TOUCH_END flag 1 @1 #8003 {pnl_xinxi/pnl_yidong/pnl_jieshao/btn_chuangguan} dialogue 10104"},
        {2, 6, "NONE @2"},
        {2, 7, "TOUCH_END offset 20,-20 @2 getGuideTarget(0) dialogue 10105"},
        {2, 8, "TOUCH_END offset 20,-20 @2 getGuideTarget(41700) dialogue 10106"},
        {3, 1, "TOUCH_END offset 0,-35 @3 #8024 getGuideTarget(2)"},
        {3, 6, "TOUCH_END @1 #8001 {pnl_xinxi} #8015 #8020 {pnl_zhaomu_yuanbao/btn_one}"},
        {3, 13, "TOUCH_END @1 #8013 #201 {slv_container/btn_item1} {btn_shangzhen}"},
        {3, 15, "LINEUP flag 2 swap 5,2 @1 #8001 {pnl_xinxi} #102 {pnl_zhenwei/pnl_weizhi5} dialogue 10310"},
        {3, 16, "LINEUP flag 2 swap 1,4 @1 #8001 {pnl_xinxi} #102 {pnl_zhenwei/pnl_weizhi1} dialogue 10311"},
        {3, 17, "LINEUP flag 2 swap 3,6 @1 #8001 {pnl_xinxi} #102 {pnl_zhenwei/pnl_weizhi3} dialogue 10312"},
        {4, 1, "TOUCH_END flag 1 @1 #8003 {pnl_xinxi/pnl_yidong/pnl_jieshao/btn_chuangguan} dialogue 10314"},
        {5, 3, "TOUCH_END offset 0,-425 @1 #8014 {} dialogue 10402"},
        {6, 7, "TOUCH_END @1 #8013 #201 {slv_container/btn_item2} {btn_genghuan}"},
        {7, 5, "TOUCH_END offset 250,75 @1 #601 {slv_list} #1"},
        {11, 1, "NONE @1 #8005 {pnl_xinxi} #404 dialogue 11101"},
        {14, 2, "NONE @1 #8019 #702 dialogue 11302"},
        {18, 12, "TOUCH_END offset 0,-200 @1 #1010"},
        {18, 16, "NONE @1 #8001 dialogue 11504"},
    };
    for (const Row& row : rows) {
        // This and the check of the stage number stop the test before an index past the end is
        // used.
        ASSERT_LE(row.event, shipped().events.size());
        const std::vector<std::string>& stages = shipped().events[row.event - 1].stages;
        ASSERT_LE(row.stage, stages.size()) << row.event;
        EXPECT_EQ(stages[row.stage - 1], row.text) << "event " << row.event << ", stage " << row.stage;
    }
}

// An event that takes one of these bits fails here even if the table of events is changed to match
// it.
TEST(GuideScript, BitsTwoSevenNineAndTwentyOneBelongToNoEvent) {
    GuideFlags all = 0;
    for (const ScriptText::Event& event : shipped().events) {
        all |= event.id;
    }
    for (const int bit : {2, 7, 9, 21}) {
        EXPECT_EQ(all & (GuideFlags{1} << bit), 0) << bit;
    }
}

// A script that does not read gives no events at all (never half a tutorial) and one line
// naming the file and the place.
TEST(GuideScript, AScriptThatDoesNotReadGivesNothingAndALineNamingThePlace) {
    // The start of an event, left open inside its stages. A row adds its stages and closes with
    // "]}]}": the stage list, the event, the event list and the document. The row with two events
    // closes the first with "]}, ".
    const std::string event = R"({"label": "e", "bit": 1, "level": 1, "stages": [)";
    const std::string ok = R"({"path": ["kTagMainScene"]})";
    struct Row {
        std::string document;
        const char* line;
    };
    // Each row has a single fault, and its line may be just part of the message. The method step
    // row needs the js delimiter because its text contains a bracket followed by a quote, which
    // would end a plain raw string early.
    const std::vector<Row> rows = {
        {"not json", "s.json: no JSON document"},
        {R"({"stages": []})", "s.json: not a script document"},
        {R"({"events": [{"bit": 1, "stages": [{"path": ["kTagMainScene"]}]}]})",
         "s.json: event 1: no \"label\""},
        {R"({"events": [{"label": "e", "bit": 63, "stages": [{"path": ["kTagMainScene"]}]}]})",
         "s.json: event 1: no \"bit\" from 0 to 62"},
        {R"({"events": [)" + event + ok + "]}, " + event + ok + "]}]}", "s.json: event 2: its bit belongs"},
        {R"({"events": [)" + event + R"({"path": ["kTagNoSuchScene"]}]}]})",
         "event 1, stage 1: no tag kTagNoSuchScene"},
        {R"({"events": [)" + event + ok + R"(, {"path": ["kTagMainScene", "pnl_a//btn_b"]}]}]})",
         "event 1, stage 2: the name list \"pnl_a//btn_b\" has an empty name"},
        {R"({"events": [)" + event + R"js({"path": ["kTagBattleScene", "getGuideTarget(x)"]}]}]})js",
         "the method step \"getGuideTarget(x)\" is no name(number)"},
        {R"({"events": [)" + event + R"({"type": "LINEUP", "path": ["kTagMainScene"]}]}]})",
         "a LINEUP stage names its \"swap\""},
        {R"({"events": [)" + event + R"({"type": "NONE", "offset": [1, 2], "path": ["kTagMainScene"]}]}]})",
         "\"offset\" is a pair of whole numbers of a TOUCH_END stage"},
        {R"({"events": [)" + event + R"({"flag": "TAP", "path": ["kTagMainScene"]}]}]})",
         "\"flag\" is neither BATTLE nor LINEUP"},
        {R"({"events": [)" + event + R"({"use": "nothing"}]}]})", "\"use\" names no recurring stage"},
        {R"({"events": [)" + event + R"({"path": ["kTagMainScene"], "dialog": 1}]}]})",
         "unknown key \"dialog\""},
        {R"({"events": [)" + event + R"({"path": ["kTagMainScene"], "dialogue": -1}]}]})",
         "\"dialogue\" is no whole number of 0 or more"},
    };
    for (const Row& row : rows) {
        // A new capture for each row, so the count of one line below covers this document alone.
        test::LogCapture log;
        EXPECT_FALSE(readGuideScript(row.document, "s.json").has_value()) << row.document;
        ASSERT_EQ(log.lines().size(), 1u) << row.document;
        EXPECT_NE(log.lines().front().find(row.line), std::string::npos) << log.lines().front();
    }
}

// The second stage replaces the type and the dialogue, giving TOUCH_END and 7, and keeps the flag
// and the path of "go". The first stage has no keys of its own and comes out exactly as "go" is
// written, with dialogue 5.
TEST(GuideScript, AUsedStageTakesTheRecurringOneWithItsOwnKeysOnTop) {
    std::optional<GuideEventList> events = readGuideScript(R"({
        "recurring": {"go": {"type": "NONE", "flag": "BATTLE", "path": ["kTagBattleScene"], "dialogue": 5}},
        "events": [{"label": "e", "bit": 4, "level": 2, "done": 3, "checkpoint": 10101,
                    "stages": [{"use": "go"}, {"use": "go", "dialogue": 7, "type": "TOUCH_END"}]}]})",
                                                           "s.json");
    ASSERT_TRUE(events.has_value());
    // The list holds unique pointers and cannot be copied, so it is moved in; only the text is
    // used from here on.
    const ScriptText script = describe(std::move(*events));
    EXPECT_EQ(script.events[0].activation.completedEvent, 3);
    EXPECT_EQ(script.events[0].stages,
              (std::vector<std::string>{"NONE flag 1 @2 dialogue 5", "TOUCH_END flag 1 @2 dialogue 7"}));
}

} // namespace
