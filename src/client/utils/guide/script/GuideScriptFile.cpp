/*
 * Turns a JSON text into the tutorial's events, all or nothing. readGuideScript parses the text
 * and a ScriptReader descends from events to stages to conditions and paths. A reader that meets
 * bad input logs why through refuse and returns an empty result, which its callers pass up until
 * the whole script is dropped. The log line's place comes from place_, so it has to be set before
 * the reader of that part is called.
 */
#include "client/utils/guide/script/GuideScriptFile.h"

#include "client/utils/guide/script/GuideScriptTags.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

// A const at namespace scope is local to its file by default; extern lets this name link to the
// one definition of the script text.
extern const std::string_view kGuideScriptData;

namespace {

using nlohmann::json;

// Only names the script in log lines; the text itself comes from kGuideScriptData and no file is
// opened here.
constexpr std::string_view kDataFile = "res/client/guideScript.json";
// Event ids are bits of a 64-bit set.
constexpr int kMaxBit = 62;
// The keys a stage may have. A new key must be added here as well as to its reader, or expanded
// refuses the stage.
const std::vector<std::string> kStageKeys = {"use", "type", "flag", "offset", "swap", "path", "dialogue"};

// The whole text has to be the number: "12" gives 12 and "-3" gives -3, while "12a", "+3", an
// empty text and a value beyond int give nothing.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The size is tested before the elements are indexed. A number written with a fraction, such as
// 1.0, is no integer here.
bool isIntegerPair(const json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number_integer() &&
           value[1].is_number_integer();
}

// Reads one document. It keeps the place reached and the recurring stages as members, so the
// nested readers need not be handed them.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view fileName) : file_(fileName) {}

    // place_ is still empty during the checks of the document itself, so their log lines carry the
    // file name only.
    std::optional<GuideEventList> read(const json& doc) {
        if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
            refuse("not a script document {\"events\": [...]}");
            return std::nullopt;
        }
        // Without the key an empty object stands in, so a later "use" simply finds no such stage.
        recurring_ = doc.contains("recurring") ? doc["recurring"] : json::object();
        if (!recurring_.is_object()) {
            refuse("\"recurring\" is no object");
            return std::nullopt;
        }
        GuideEventList events;
        GuideFlags taken = 0;
        for (std::size_t i = 0; i < doc["events"].size(); ++i) {
            place_ = "event " + std::to_string(i + 1);
            std::unique_ptr<clsGuideEvent> event = readEvent(doc["events"][i]);
            if (!event) {
                return std::nullopt;
            }
            // Each id is one bit and taken is the OR of those before: after bits 0 and 3 it is 9,
            // so a second event with bit 3 (8) gives 9 & 8 = 8 and is refused. Two events sharing
            // a bit could not be told apart in the finished set.
            if ((taken & event->id()) != 0) {
                refuse("its bit belongs to an event before it");
                return std::nullopt;
            }
            taken |= event->id();
            events.push_back(std::move(event));
        }
        return events;
    }

private:
    // Builds lines such as "file: event 2, stage 3: why", leaving the place out while there is
    // none.
    void refuse(const std::string& why) const {
        host::logLine(std::string(file_) + ": " + (place_.empty() ? "" : place_ + ": ") + why);
    }

    // A missing key is valid and reads as 0; an empty result means the key is there with a bad
    // value, which has then been logged.
    std::optional<int> optionalInt(const json& entry, const char* key) const {
        if (!entry.contains(key)) {
            return 0;
        }
        // The range is checked in 64 bits before narrowing to int, so 2147483648 is refused and
        // not turned into another number.
        if (!entry[key].is_number_integer() || entry[key].get<std::int64_t>() < 0 ||
            entry[key].get<std::int64_t>() > std::numeric_limits<int>::max()) {
            refuse(std::string("\"") + key + "\" is no whole number of 0 or more");
            return std::nullopt;
        }
        return entry[key].get<int>();
    }

    std::unique_ptr<clsGuideEvent> readEvent(const json& entry) {
        if (!entry.is_object() || !entry.contains("label") || !entry["label"].is_string()) {
            refuse("no \"label\"");
            return nullptr;
        }
        // The bit must be asked for by contains first: optionalInt would read a missing one as 0,
        // which is a valid bit.
        const std::optional<int> bit = entry.contains("bit") ? optionalInt(entry, "bit") : std::nullopt;
        if (!bit || *bit > kMaxBit) {
            refuse("no \"bit\" from 0 to " + std::to_string(kMaxBit));
            return nullptr;
        }
        const std::optional<int> level = optionalInt(entry, "level");
        const std::optional<int> done = optionalInt(entry, "done");
        const std::optional<int> checkpoint = optionalInt(entry, "checkpoint");
        if (!level || !done || !checkpoint) {
            return nullptr;
        }
        if (!entry.contains("stages") || !entry["stages"].is_array() || entry["stages"].empty()) {
            refuse("no \"stages\"");
            return nullptr;
        }
        // The 1 is widened to 64 bits before the shift, since bits above 30 do not fit a positive
        // int. Bit 62, the highest allowed, still leaves the id positive; bit 63 would be the
        // sign.
        auto event = std::make_unique<clsGuideEvent>(entry["label"].get<std::string>(), GuideFlags{1} << *bit,
                                                     GuideActivateCondition{*level, *done, *checkpoint});
        // Each stage builds its place from this copy, giving "event 2, stage 1", then "event 2,
        // stage 2", without the texts piling up.
        const std::string eventPlace = place_;
        for (std::size_t i = 0; i < entry["stages"].size(); ++i) {
            place_ = eventPlace + ", stage " + std::to_string(i + 1);
            std::shared_ptr<clsGuideStage> stage = readStage(entry["stages"][i]);
            if (!stage) {
                return nullptr;
            }
            event->enqueueGuideStage(std::move(stage));
        }
        // Back to the event alone, so that a refusal of its bit in read does not name the last
        // stage.
        place_ = eventPlace;
        return event;
    }

    // The stage with its recurring stage's keys under its own.
    std::optional<json> expanded(const json& entry) const {
        if (!entry.is_object()) {
            refuse("the stage is no object");
            return std::nullopt;
        }
        // Checked before "use" is looked at, so a misspelt key is reported and does not silently
        // leave the recurring stage's value in force.
        for (const auto& [key, value] : entry.items()) {
            if (std::ranges::find(kStageKeys, key) == kStageKeys.end()) {
                refuse("unknown key \"" + key + "\"");
                return std::nullopt;
            }
        }
        if (!entry.contains("use")) {
            return entry;
        }
        const json& name = entry["use"];
        if (!name.is_string() || !recurring_.contains(name.get<std::string>())) {
            refuse("\"use\" names no recurring stage");
            return std::nullopt;
        }
        json stage = recurring_[name.get<std::string>()];
        // A recurring stage may not use another one, so the expansion is one level deep and cannot
        // run in a circle.
        if (!stage.is_object() || stage.contains("use")) {
            refuse("the recurring stage \"" + name.get<std::string>() + "\" is no plain stage");
            return std::nullopt;
        }
        // A key replaces the whole value, with no merging inside it. If the recurring stage has
        // dialogue 5 and a path, an entry with "use" and dialogue 7 gives dialogue 7 with the same
        // path; a "path" of its own would replace every step.
        for (const auto& [key, value] : entry.items()) {
            if (key != "use") {
                stage[key] = value;
            }
        }
        return stage;
    }

    // The entry is expanded first, so the checks below see the merged stage: a required key may
    // come from the recurring stage, and a type taken from there decides which of the entry's keys
    // fit.
    std::shared_ptr<clsGuideStage> readStage(const json& entry) {
        const std::optional<json> stage = expanded(entry);
        if (!stage) {
            return nullptr;
        }
        std::optional<GuideCondition> condition = readCondition(*stage);
        if (!condition) {
            return nullptr;
        }
        if (!stage->contains("path")) {
            refuse("no \"path\"");
            return nullptr;
        }
        std::optional<GuideTargetPath> path = readPath((*stage)["path"]);
        const std::optional<int> dialogue = optionalInt(*stage, "dialogue");
        if (!path || !dialogue) {
            return nullptr;
        }
        return clsGuideStage::create(*condition, std::move(*path), *dialogue);
    }

    std::optional<GuideCondition> readCondition(const json& stage) const {
        // A script stage without "type" is a TOUCH_END one, unlike a default GuideCondition, which
        // is NONE.
        GuideCondition condition{GuideType::TOUCH_END};
        if (stage.contains("type")) {
            const json& type = stage["type"];
            static const std::vector<std::pair<std::string, GuideType>> kTypes = {
                {"NONE", GuideType::NONE},
                {"TOUCH_END", GuideType::TOUCH_END},
                {"DRAG", GuideType::DRAG},
                {"LINEUP", GuideType::LINEUP}};
            // The string test comes first because get<std::string>() throws on any other JSON
            // type; such a value is treated as an unknown name.
            const auto found = type.is_string() ? std::ranges::find(kTypes, type.get<std::string>(),
                                                                    &std::pair<std::string, GuideType>::first)
                                                : kTypes.end();
            if (found == kTypes.end()) {
                refuse("\"type\" is none of NONE, TOUCH_END, DRAG, LINEUP");
                return std::nullopt;
            }
            condition.type = found->second;
        }
        if (stage.contains("flag")) {
            const json& flag = stage["flag"];
            // Comparing JSON with a text is false for any value that is no string, so a number or
            // null falls through to the refusal.
            if (flag == "BATTLE") {
                condition.flag = static_cast<int>(GuideMsgFlag::BATTLE);
            } else if (flag == "LINEUP") {
                condition.flag = static_cast<int>(GuideMsgFlag::LINEUP);
            } else {
                refuse("\"flag\" is neither BATTLE nor LINEUP");
                return std::nullopt;
            }
        }
        if (stage.contains("offset")) {
            // Relies on the type having been read above. For a TOUCH_END stage [10, -20] becomes
            // the finger offset (10, -20); for other types the key is refused.
            if (condition.type != GuideType::TOUCH_END || !isIntegerPair(stage["offset"])) {
                refuse("\"offset\" is a pair of whole numbers of a TOUCH_END stage");
                return std::nullopt;
            }
            condition.extra = engine::Vec2{stage["offset"][0].get<float>(), stage["offset"][1].get<float>()};
        }
        if (stage.contains("swap")) {
            if (condition.type != GuideType::LINEUP || !isIntegerPair(stage["swap"])) {
                refuse("\"swap\" is a pair of positions of a LINEUP stage");
                return std::nullopt;
            }
            condition.extra = GuideSwap{stage["swap"][0].get<int>(), stage["swap"][1].get<int>()};
        } else if (condition.type == GuideType::LINEUP) {
            // Without a swap the condition's extra would stay empty and the stage would have
            // nothing to compare the player's move with.
            refuse("a LINEUP stage names its \"swap\"");
            return std::nullopt;
        }
        return condition;
    }

    // An unknown kTag name is logged here. Any other text that is no number gives an empty result
    // without a line, so the caller has to log it.
    std::optional<int> tag(std::string_view text) const {
        if (std::optional<int> number = wholeNumber(text)) {
            return number;
        }
        if (text.starts_with("kTag")) {
            if (std::optional<int> named = guideTagByName(text)) {
                return named;
            }
            refuse("no tag " + std::string(text));
        }
        return std::nullopt;
    }

    // The forms are tried in order, and the first that fits wins. "12" is therefore a tag and not
    // a widget's name, while "12/a" is no whole number and ends up as a name list.
    std::optional<GuidePathStep> readStep(std::string_view text) const {
        if (text.starts_with("kTag") || wholeNumber(text)) {
            if (std::optional<int> found = tag(text)) {
                return GuidePathStep{*found};
            }
            return std::nullopt;
        }
        if (text == "{}") {
            return GuidePathStep{std::vector<std::string>{}};
        }
        if (const std::size_t open = text.find('('); open != std::string_view::npos) {
            // In "getGuideTarget(2)" the bracket is at 14 and the size is 17, so the text from 15
            // with length 17 - 14 - 2 = 1 is "2". The length cannot drop below 0, because the
            // closing bracket is the last character and follows the opening one. "name()" leaves
            // an empty argument, which is no number.
            const std::optional<int> argument =
                text.ends_with(')') ? wholeNumber(text.substr(open + 1, text.size() - open - 2))
                                    : std::nullopt;
            if (open == 0 || !argument) {
                refuse("the method step \"" + std::string(text) + "\" is no name(number)");
                return std::nullopt;
            }
            return GuidePathStep{GuideMethodStep{std::string(text.substr(0, open)), *argument}};
        }
        std::vector<std::string> names;
        // The bound is <= so that a trailing slash yields one more, empty name and is refused, as
        // is an empty text. For "pnl_a/btn_b" start goes 0, 6, 12 and stops past the size of 11.
        for (std::size_t start = 0; start <= text.size();) {
            // Without a further slash find gives npos, the largest value, and min cuts it to the
            // end of the text.
            const std::size_t slash = std::min(text.find('/', start), text.size());
            names.emplace_back(text.substr(start, slash - start));
            if (names.back().empty()) {
                refuse("the name list \"" + std::string(text) + "\" has an empty name");
                return std::nullopt;
            }
            start = slash + 1;
        }
        return GuidePathStep{std::move(names)};
    }

    // The first entry is the scene tag, kept apart from the steps; a path of that entry alone is
    // valid and leads to the scene itself.
    std::optional<GuideTargetPath> readPath(const json& steps) const {
        if (!steps.is_array() || steps.empty() || !steps[0].is_string()) {
            refuse("\"path\" is no list of steps starting with a scene tag");
            return std::nullopt;
        }
        const std::string first = steps[0].get<std::string>();
        const std::optional<int> scene = tag(first);
        if (!scene) {
            if (!first.starts_with("kTag")) { // an unknown tag name has had its line
                refuse("\"path\" starts with no scene tag");
            }
            return std::nullopt;
        }
        GuideTargetPath path{*scene, {}};
        for (std::size_t i = 1; i < steps.size(); ++i) {
            if (!steps[i].is_string()) {
                // Counted from 1 with the scene tag as the first, so index 1 is reported as step
                // 2.
                refuse("step " + std::to_string(i + 1) + " of \"path\" is no text");
                return std::nullopt;
            }
            // readStep gets a view of a temporary string that lives until the end of this
            // statement; the step it returns holds its own copies.
            std::optional<GuidePathStep> step = readStep(steps[i].get<std::string>());
            if (!step) {
                return std::nullopt;
            }
            path.steps.push_back(std::move(*step));
        }
        return path;
    }

    // A view, not a copy: the file name's characters must outlive the reader.
    std::string_view file_;
    std::string place_;
    json recurring_;
};

} // namespace

// The parameter hides the alias json, hence the full type name. With exceptions switched off, a
// text that does not parse comes back as a discarded value, which is turned into a log line and an
// empty result.
std::optional<GuideEventList> readGuideScript(std::string_view json, std::string_view fileName) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        host::logLine(std::string(fileName) + ": no JSON document");
        return std::nullopt;
    }
    return ScriptReader(fileName).read(doc);
}

// A script that is refused gives an empty list, so callers get no events instead of an error to
// handle.
GuideEventList builtInGuideEvents() {
    std::optional<GuideEventList> events = readGuideScript(kGuideScriptData, kDataFile);
    return events ? std::move(*events) : GuideEventList{};
}
