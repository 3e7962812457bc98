/*
 * Turns a partner's configuration row into colour-marked entries and lays them out in the card's
 * scrolling list. fillIntroduction gathers the entries of five sections from the helpers, skips a
 * section whose widgets the layout lacks, has fillContent build each content node from the bottom
 * up, and stacks the panels once their heights are known. Heights pass from text block to content,
 * panel and inner container. Nothing is kept between calls: each fill clears the content first.
 */
#include "client/pages/heroInfo/HeroInfoSections.h"

#include "client/utils/Lookup.h"
#include "client/utils/Text.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/base/HeroMatch.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr double kFontSize = 20;
// The title strip above every section's content.
constexpr double kTitleHeight = 50;
constexpr double kSkillTextHeight = 96;
constexpr double kTalentTextHeight = 96;
constexpr double kFateTextHeight = 72;
constexpr engine::Color3 kTalentTint{255, 0, 0};
// Two ideographic spaces indent the plain texts.
constexpr const char* kIndent = "\u3000\u3000";
constexpr const char* kPlain = "#FF4E3612";
constexpr const char* kGrey = "#80808080";

struct Section {
    const char* name;
    std::vector<IntroEntry> entries;
    double textHeight = 0; // 0: a plain text without names, as high as it runs
    bool tinted = false;
};

// A rich text block w wide, as high as its text but never above the cap; its top-left corner
// is its position.
std::shared_ptr<clsRichText> block(const std::string& markup, double width, std::optional<double> cap) {
    auto text = clsRichText::create({width, 0});
    // The block starts with no height and grows with its text, so its size is read only after
    // setString. The cap then cuts it: 130 under a cap of 96 becomes 96, while 40 stays 40.
    text->setAdaptsHeight(true);
    text->setString(markup, kFontSize);
    const double height = cap ? std::min(text->contentSize().height, *cap) : text->contentSize().height;
    text->setContentSize({width, height});
    text->setAnchorPoint({0, 1});
    return text;
}

// Builds the entries from the last to the first, each standing on the ones after it, and
// answers the content's height.
double fillContent(engine::Node& content, const Section& section) {
    content.removeAllChildren();
    const double w = content.contentSize().width;
    double height = 0;
    // Positions count up from the content's bottom and the final height is not known yet, so the
    // last entry goes in first: a last entry 60 high and a first one 40 high get their top edges
    // at 60 and 100.
    for (auto entry = section.entries.rbegin(); entry != section.entries.rend(); ++entry) {
        if (section.textHeight == 0) {
            auto text = block(entry->text, w, std::nullopt);
            height += text->contentSize().height;
            text->setPosition(0, height);
            content.addChild(text);
            continue;
        }
        // Name and text share one top edge. At w = 700 the text is 500 wide and starts at 200, so
        // it ends at the right edge and leaves the left part to the name.
        auto text = block(entry->text, w / 1.4, section.textHeight);
        height += text->contentSize().height;
        text->setPosition(w / 3.5, height);
        auto name = block(entry->name, w, std::nullopt);
        name->setPosition(0, height);
        content.addChild(name);
        content.addChild(text);
    }
    content.setContentSize({w, height});
    return height;
}

} // namespace

// Integer division drops the id's last digit, so 1234 looks up row 1230. Without that row or its
// active skill the list is empty, which makes fillIntroduction hide the section.
std::vector<IntroEntry> skillEntries(const HeroRow& row) {
    // The skill of the line's first form.
    const HeroRow* first = g_heroConfig.find(row.id / 10 * 10);
    if (first == nullptr || first->activeSkill == nullptr) {
        return {};
    }
    const SkillRow& skill = *first->activeSkill;
    return {{"#FF064BAF【" + toUTF8(skill.name) + "】", kPlain + toUTF8(skill.describe)}};
}

std::vector<IntroEntry> talentEntries(const HeroRow& row) {
    std::vector<IntroEntry> entries;
    int i = 0;
    for (const int id : row.talents) {
        // Counted before the lookup, so a talent missing from the table still takes up its place:
        // the first talent needs star 2, the second star 3.
        ++i;
        const SkillRow* talent = g_skillConfig.find(id);
        if (talent == nullptr) {
            continue;
        }
        const std::string name = toUTF8(talent->name);
        const std::string describe = toUTF8(talent->describe);
        if (row.star >= i + 1) {
            entries.push_back({"#FFDF55D9" + name, kPlain + describe});
        } else {
            entries.push_back(
                {kGrey + name, "#EEB42200（晋阶+" + std::to_string(i + 1) + "激活）" + kGrey + describe});
        }
    }
    return entries;
}

std::vector<IntroEntry> fateEntries(const IntroContext& context) {
    std::vector<IntroEntry> entries;
    // The row must be set here; fillIntroduction checks it before it calls.
    for (const int id : context.row->matchs) {
        const HeroMatchRow* fate = g_heroMatchDataConfig.find(id);
        if (fate == nullptr) {
            continue;
        }
        // Without a record the test stops at hasRecord, and the collection is not consulted.
        const bool complete = context.hasRecord && isMatchHeroActive(id, context.collection);
        const std::string name = "【" + toUTF8(fate->name) + "】";
        const std::string describe = toUTF8(fate->describe);
        entries.push_back(complete ? IntroEntry{"#FF4E1348" + name, kPlain + describe}
                                   : IntroEntry{kGrey + name, kGrey + describe});
    }
    return entries;
}

std::string describeText(const std::string& gbk) {
    return std::string(kPlain) + kIndent + toUTF8(gbk);
}

void fillIntroduction(engine::Node& list, const IntroContext& context) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(&list);
    if (scroll == nullptr || context.row == nullptr) {
        return;
    }
    const HeroRow& row = *context.row;
    std::vector<IntroEntry> skill = skillEntries(row);
    // Must be read before the entries move into the array; afterwards skill no longer tells
    // whether there was one.
    const bool hasSkill = !skill.empty();
    const std::array<Section, 5> sections = {{
        {"pnl_jineng", std::move(skill), kSkillTextHeight},
        {"pnl_tianfu", talentEntries(row), kTalentTextHeight, true},
        {"pnl_xianyuan", fateEntries(context), kFateTextHeight},
        {"pnl_miaoshu", {{"", describeText(row.describe)}}},
        {"pnl_laiyuan", {{"", describeText(row.source)}}},
    }};
    const double width = scroll->contentSize().width;
    std::vector<std::pair<engine::Node*, double>> placed;
    double total = 0;
    for (const Section& section : sections) {
        engine::Node* panel = getwidget(scroll, {section.name});
        engine::Node* content = getwidget(scroll, {section.name, "pnl_content"});
        if (panel == nullptr || content == nullptr) {
            continue;
        }
        // The string_view makes this a comparison of text, not of two pointers.
        const bool shown = section.name != std::string_view("pnl_jineng") || hasSkill;
        panel->setVisible(shown);
        if (!shown) {
            continue;
        }
        if (section.tinted) {
            content->setColor(kTalentTint);
        }
        const double height = fillContent(*content, section) + kTitleHeight;
        panel->setContentSize({width, height});
        if (engine::Node* title = getwidget(panel, {"lbt_title"})) {
            title->setPosition(title->position().x, height - kTitleHeight / 2);
        }
        placed.emplace_back(panel, height);
        total += height;
    }
    // The first panel's place depends on the total, hence a second pass. Sections shorter in sum
    // than the view still start at its top: with a total of 600 in a view of 800, a first panel
    // 146 high goes to 654.
    scroll->setInnerContainerSize({width, std::max(total, scroll->contentSize().height)});
    double top = scroll->innerContainerSize().height;
    for (const auto& [panel, height] : placed) {
        top -= height;
        panel->setPosition(0, top);
    }
    scroll->jumpToTop();
}
