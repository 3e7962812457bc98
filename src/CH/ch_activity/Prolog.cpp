#include "CH/ch_activity/Prolog.h"

#include <array>

namespace {

struct PrologLine {
    int cardId = 0;
    std::string_view line;
};

// The three heroes taught to fire their ultimate end with the tap hint.
constexpr std::array<PrologLine, 10> kLines = {{
    {10299, "妖孽休走，吃我一剑！（点击可施放神通）"},
    {20299, "天地无极，万法归宗！（点击可施放神通）"},
    {30499, "雷霆万钧，诛尽邪魔！（点击可施放神通）"},
    {120, "区区凡人，也敢拦我去路？"},
    {10799, ""},
    {121, ""},
    {122, ""},
    {123, ""},
    {124, ""},
    {30599, ""},
}};

} // namespace

std::optional<std::string_view> ch_getPrologContent(int battleCardId) {
    for (const PrologLine& entry : kLines) {
        if (entry.cardId == battleCardId) {
            return entry.line;
        }
    }
    return std::nullopt;
}
