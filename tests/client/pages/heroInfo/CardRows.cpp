/*
 * Builds a complete small set of game tables in memory and installs it as the program's game data.
 * Rows refer to each other by pointer, so the tables are filled in order of dependence: attributes
 * and skills first, then the partners, then the fates and the album list. The finished set is
 * handed over in one move at the end.
 */
#include "CardRows.h"

#include "client/utils/Text.h"

#include <string>

namespace test::card {

namespace {

SkillRow skill(int id, const std::string& name, const std::string& describe) {
    SkillRow row;
    row.id = id;
    // Literals here are converted because the rows hold their text in GBK.
    row.name = toGBK(name);
    row.describe = toGBK(describe);
    return row;
}

} // namespace

void installCardRows(const std::vector<AlbumRow>& album) {
    GameData data;
    FightingValueRow base;
    base.id = 1;
    base.value.set(FvField::hp, kBaseHp);
    base.value.set(FvField::atk, 200);
    base.value.set(FvField::speed, 2000);
    FightingValueRow bonus;
    bonus.id = 2;
    bonus.value.set(FvField::hp, 50);
    data.fightingValues = RowTable<FightingValueRow>({base, bonus});
    data.skills = RowTable<SkillRow>({skill(2001, kSkillName, kSkillText), skill(3001, "天赋1", "描述1"),
                                      skill(3002, "天赋2", "描述2"), skill(3003, "天赋3", "描述3")});
    // Must follow the filling of fightingValues, since each partner row keeps this pointer.
    const FightingValueRow* values = data.fightingValues.find(1);
    const auto hero = [&](int id, int quality, int star, int job = 1) {
        HeroRow row;
        row.id = id;
        row.name = toGBK("伙伴" + std::to_string(id));
        row.quality = quality;
        row.star = star;
        row.job = job;
        // Named as the shipped rows name theirs, so the built pictures show: a form line shares
        // its first form's picture, the lead has its own.
        const std::string picture = id == kLead ? "zhujuenan1" : "hero" + std::to_string(id / 100);
        row.imageBody = "res/Cards/" + picture + ".png";
        row.fightingValue = values;
        row.activeSkill = data.skills.find(2001);
        row.talents = {3001, 3002, 3003};
        row.matchs = {kFate};
        row.describe = toGBK("仙途");
        row.source = toGBK("招募");
        return row;
    };
    // The third argument is the stage, so kLine + 2 is the form at stage 2.
    std::vector<HeroRow> heroes = {hero(kLine, 3, 0), hero(kLine + 1, 3, 1), hero(kLine + 2, 3, 2),
                                   hero(kFatePartner, 2, 0), hero(kLead, 3, 0)};
    HeroRow noSkill = hero(kNoSkill, 2, 0);
    noSkill.activeSkill = nullptr;
    heroes.push_back(noSkill);
    for (int quality = 1; quality <= 5; ++quality) {
        // Quality 3, for example, becomes partner 40300.
        heroes.push_back(hero(kQualityBase + 100 * quality, quality, 0));
    }
    for (const AlbumRow& row : album) {
        heroes.push_back(hero(row.id, row.quality, 0, row.job));
        heroes.back().isInCollection = true;
    }
    // The vector is spent after this move. The fate and the album below look their partners up in
    // the finished table, so they cannot be built earlier.
    data.heroes = RowTable<HeroRow>(std::move(heroes));
    HeroMatchRow fate;
    fate.id = kFate;
    fate.name = toGBK(kFateName);
    fate.describe = toGBK(kFateText);
    fate.fightingValue = data.fightingValues.find(2);
    fate.matchHero = {data.heroes.find(kLine), data.heroes.find(kFatePartner)};
    data.heroMatches = RowTable<HeroMatchRow>({fate});
    for (const AlbumRow& row : album) {
        // Keeps the caller's order; any sorting seen on the album page is the page's own work.
        data.heroCollection.push_back(data.heroes.find(row.id));
    }
    setGameData(std::move(data));
}

} // namespace test::card
