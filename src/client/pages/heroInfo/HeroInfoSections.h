#pragma once

// The partner card's introduction: the active skill, the talents, the fates, the description
// and the source, each a section of the scrolling list with its entries in rich text. A section
// is as high as its entries plus its title strip.

#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"
#include "platform/engine/Node.h"

#include <string>
#include <vector>

// One entry of a section: a name block (empty for the plain text sections) and a text block,
// both in colour markup.
struct IntroEntry {
    std::string name;
    std::string text;
};

// Fates show complete only for a card with a record; a preview never does.
struct IntroContext {
    const HeroRow* row = nullptr;
    bool hasRecord = false;
    const HeroCollection* collection = nullptr;
};

// The entries of each section, in list order.
std::vector<IntroEntry> skillEntries(const HeroRow& row);
std::vector<IntroEntry> talentEntries(const HeroRow& row);
std::vector<IntroEntry> fateEntries(const IntroContext& context);
std::string describeText(const std::string& gbk);

// Fills the five sections under the scroll view, each stacked under the one before, and sets
// the list's inner height to their sum. A skill section without a skill is left out.
void fillIntroduction(engine::Node& list, const IntroContext& context);
