#include "client/scene/createrole/RandomNames.h"

#include "CH/services/RuleServices.h"

#include <array>
#include <string_view>

namespace {

// Every pair of a first and a second character, in order.
std::vector<std::string> pairs(std::initializer_list<std::string_view> first,
                               std::initializer_list<std::string_view> second, std::string_view open = "",
                               std::string_view close = "") {
    std::vector<std::string> names;
    for (std::string_view a : first) {
        for (std::string_view b : second) {
            names.push_back(std::string(open) + std::string(a) + std::string(b) + std::string(close));
        }
    }
    return names;
}

const std::string& pick(const std::vector<std::string>& names) {
    return names[static_cast<std::size_t>(ruleRandom(1, static_cast<int>(names.size())) - 1)];
}

} // namespace

std::string xinming;

const std::vector<std::string>& xin() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all =
            pairs({"青", "紫", "玄", "太", "灵", "清", "碧", "金", "云", "天"},
                  {"霄", "虚", "阳", "华", "光", "风", "海", "岳", "霞", "极"}, "『", "』");
        // The designers' list holds one epithet twice.
        all.back() = all.front();
        return all;
    }();
    return names;
}

const std::vector<std::string>& ming1() {
    static const std::vector<std::string> names =
        pairs({"子", "元", "明", "长", "正", "无", "飞", "破", "凌", "天", "承", "慕"},
              {"羽", "尘", "阳", "风", "岳", "川", "渊", "锋"});
    return names;
}

const std::vector<std::string>& ming2() {
    static const std::vector<std::string> names =
        pairs({"若", "灵", "紫", "清", "月", "婉", "素", "雪", "语", "芷"},
              {"烟", "儿", "萱", "瑶", "霜", "兰", "琴", "柔"});
    return names;
}

std::string randomName(RoleGender gender) {
    xinming = pick(xin()) + pick(gender == RoleGender::Male ? ming1() : ming2());
    return xinming;
}
