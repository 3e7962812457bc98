/*
 * Builds role names by joining a drawn epithet to a drawn given name. The syllable data is parsed
 * once, and each of the three name lists is built from it at its first use and then kept for the
 * run. randomName draws from the shared epithets and from the list of the gender, and leaves the
 * result in xinming.
 */
#include "client/scene/createrole/RandomNames.h"

#include "CH/services/RuleServices.h"

#include <nlohmann/json.hpp>
#include <string_view>

extern const std::string_view kRandomNamesData;

namespace {

// Every pair of a first and a second syllable of the list, in order, between its brackets.
std::vector<std::string> pairs(const nlohmann::json& list) {
    const std::string open = list.value("open", "");
    const std::string close = list.value("close", "");
    std::vector<std::string> names;
    // The second list turns fastest: first syllables A, B with second syllables c, d give Ac, Ad,
    // Bc, Bd.
    for (const nlohmann::json& a : list.at("first")) {
        for (const nlohmann::json& b : list.at("second")) {
            names.push_back(open + a.get<std::string>() + b.get<std::string>() + close);
        }
    }
    return names;
}

// The syllable lists of res/client/randomNames.json, built in.
const nlohmann::json& syllables() {
    static const nlohmann::json parsed = nlohmann::json::parse(kRandomNamesData);
    return parsed;
}

const std::string& pick(const std::vector<std::string>& names) {
    // The draw counts from 1 and the vector from 0: with 10 names a draw of 10 takes index 9. The
    // list must not be empty.
    return names[static_cast<std::size_t>(ruleRandom(1, static_cast<int>(names.size())) - 1)];
}

} // namespace

std::string xinming;

const std::vector<std::string>& xin() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = pairs(syllables().at("xin"));
        // The designers' list holds one epithet twice.
        all.back() = all.front();
        return all;
    }();
    return names;
}

const std::vector<std::string>& ming1() {
    static const std::vector<std::string> names = pairs(syllables().at("ming1"));
    return names;
}

const std::vector<std::string>& ming2() {
    static const std::vector<std::string> names = pairs(syllables().at("ming2"));
    return names;
}

std::string randomName(RoleGender gender) {
    // The global holds only the latest name; callers get their own copy.
    xinming = pick(xin()) + pick(gender == RoleGender::Male ? ming1() : ming2());
    return xinming;
}
