/*
 * Pins down how game values become what the screens show: quality numbers turn into name colours,
 * a record's fields into label texts, and currency types into their rows. These are plain
 * functions and a table, so the tests run without a client bed.
 */
#include "client/utils/game/AttributeText.h"
#include "client/utils/game/CurrencyConfig.h"
#include "client/utils/game/NameColors.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

TEST(NameColorsTest, QualitiesFallIntoTheirBands) {
    struct Case {
        std::optional<int> quality;
        engine::Color3 hero;
        engine::Color3 equipment;
    };
    // Heroes turn blue at 2 and purple from 3; equipment stays green up to 10, is blue from 11 to
    // 16 and purple from 17. A missing quality counts as green.
    const Case cases[] = {
        {std::nullopt, kNameGreen, kNameGreen},
        {1, kNameGreen, kNameGreen},
        {2, kNameBlue, kNameGreen},
        {3, kNamePurple, kNameGreen},
        {4, kNamePurple, kNameGreen},
        {5, kNamePurple, kNameGreen},
        {10, kNamePurple, kNameGreen},
        {11, kNamePurple, kNameBlue},
        {16, kNamePurple, kNameBlue},
        {17, kNamePurple, kNamePurple},
        {22, kNamePurple, kNamePurple},
        {23, kNamePurple, kNamePurple},
    };
    for (const Case& c : cases) {
        // -1 only labels the row without a quality in a failure message.
        SCOPED_TRACE(c.quality.value_or(-1));
        EXPECT_EQ(getHeroNameColor(c.quality), c.hero);
        EXPECT_EQ(getEquipNameColor(c.quality), c.equipment);
    }
    EXPECT_EQ(kNamePurple, (engine::Color3{167, 0, 231}));
}

TEST(AttributeTextTest, WholeFieldsShowTheirValueAndPercentagesTheirGlyphsWithOneDecimal) {
    FightingValue record;
    record.set(FvField::atk, 1250);
    record.set(FvField::hpPc, 1250);
    record.set(FvField::critical, 300);
    record.set(FvField::def, 0);
    record.set(FvField::powerSpeed, 40);
    record.set(FvField::flags, 3);
    std::map<std::string, std::string> shown;
    // The callback gets the finished text and the unscaled value: for hpPc, 1250 becomes 12.5 and
    // is written >12?5; with ? in the place of the decimal point. def at zero, powerSpeed and
    // flags are not passed to it.
    showAttributeNumber(record, [&](const std::string& text, std::string_view field, double value) {
        EXPECT_EQ(value, record.get(*fvFieldNamed(field)));
        shown[std::string(field)] = text;
    });
    EXPECT_EQ(shown, (std::map<std::string, std::string>{
                         {"atk", "1250"}, {"hpPc", ">12?5;"}, {"critical", ">3?0;"}}));
}

TEST(CurrencyConfigTest, EveryCurrencyRowIsShownAsItIs) {
    EXPECT_EQ(VAR_CURRENCY_CONFIG.size(), 7u);
    // at throws when the key is absent, so a lost Contribution row fails here and not as an empty
    // name.
    const CurrencyRow& contribution = VAR_CURRENCY_CONFIG.at(Enum_LootType::Contribution);
    EXPECT_EQ(contribution.name, "帮贡");
    EXPECT_EQ(contribution.source, "帮派贡香，帮派任务获得");
    for (const auto& [type, row] : VAR_CURRENCY_CONFIG) {
        EXPECT_TRUE(row.isNoUTF8) << static_cast<int>(type);
    }
}

} // namespace
