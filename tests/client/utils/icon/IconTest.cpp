/*
 * Checks how icons are built from table rows, owned equipment and evolve costs: frame, badge,
 * picture, count and the card a tap opens. A clsIconManager takes the row and the icon kind and
 * holds the clsIcon that the tests inspect through getIcon. Most tests need only the fixture's
 * tables. The tap test replaces the shared card openers and the evolve test fills the shared user,
 * and both put these back at their end.
 */
#include "IconFixture.h"
#include "client/user/ClientUser.h"
#include "client/utils/icon/IconManager.h"
#include "platform/engine/TestTouch.h"

#include <string>
#include <variant>

namespace {

using test::IconTest;

// Compares frames by texture name; the manager must already hold an icon with a frame.
std::string frameOf(const clsIconManager& manager) {
    return manager.getIcon()->frame()->texture().name;
}

TEST_F(IconTest, TheFrameShowsTheTierOfWhatTheRowIsOrMakes) {
    struct Case {
        const char* what;
        Enum_LootType type;
        int id;
        const char* frame;
    };
    // The tier depends on the kind of row as well as the number. Partner and equipment fragments
    // take the frame of what they make, so quality 1 of kPieceChip gives way to the piece's 17.
    // The treasure fragment keeps its own 12 and so differs from its treasure of quality 8. An
    // ordinary item gets the plain frame even at quality 20, as do loot types without a row.
    const Case cases[] = {
        {"piece of quality 17", Enum_LootType::Equipment, test::kPurplePiece, "img_zikuang.png"},
        {"piece of quality 23", Enum_LootType::Equipment, test::kTopPiece, "img_baikuang.png"},
        {"piece of quality 12", Enum_LootType::Equipment, test::kBluePiece, "img_lankuang.png"},
        {"partner of quality 5", Enum_LootType::Hero, test::kGodPartner, "img_shenkuang.png"},
        {"partner of quality 4", Enum_LootType::Hero, test::kPurplePartner, "img_zikuang.png"},
        {"treasure of quality 8", Enum_LootType::Treasure, test::kGreenTreasure, "img_lvkuang.png"},
        {"fragment of a blue partner", Enum_LootType::Item, test::kPartnerChip, "img_lankuang.png"},
        {"fragment of a purple piece", Enum_LootType::Item, test::kPieceChip, "img_zikuang.png"},
        {"treasure fragment keeps its own quality", Enum_LootType::Item, test::kTreasureChip,
         "img_lankuang.png"},
        {"ordinary item whatever its quality", Enum_LootType::Item, test::kPill, "img_baikuang.png"},
        {"currency", Enum_LootType::Gold, 0, "img_baikuang.png"},
        {"no row", Enum_LootType::Destiny, 0, "img_baikuang.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto icon = getItemIcon(kIconTypeNormal, c.type, c.id);
        EXPECT_EQ(frameOf(*icon), std::string("res/UI/zhenrong/") + c.frame);
        EXPECT_DOUBLE_EQ(icon->getIcon()->frame()->scale(), 1.15);
    }
}

TEST_F(IconTest, APartnerFragmentShowsThePartnersBadgeAndTheMarkAnOrdinaryItemNeither) {
    auto chip = getItemIcon(kIconTypeNormal, Enum_LootType::Item, test::kPartnerChip);
    ASSERT_NE(chip->getIcon()->jobBadge(), nullptr);
    // The 03 comes from job 3 of kBluePartner, the partner this fragment makes.
    EXPECT_EQ(chip->getIcon()->jobBadge()->texture().name, "res/UI/card/icon_job03.png");
    ASSERT_NE(chip->getIcon()->fragmentMark(), nullptr);
    EXPECT_TRUE(chip->getIcon()->fragmentMark()->isVisible());

    // The same manager reused for an ordinary item keeps neither.
    chip->initIcon(lootRow(Enum_LootType::Item, test::kPill), 3);
    // The badge and the mark are still there to be read after the second initIcon, so reuse hides
    // them and doesn't drop them.
    EXPECT_FALSE(chip->getIcon()->jobBadge()->isVisible());
    EXPECT_FALSE(chip->getIcon()->fragmentMark()->isVisible());
    EXPECT_EQ(chip->getIcon()->normalCount()->string(), "3");
}

TEST_F(IconTest, CountsFromAHundredThousandShowWholeTenThousandsAndTheMark) {
    struct Case {
        double count;
        const char* shown;
    };
    // The short form begins at exactly 100000 and cuts off instead of rounding: 129999 / 10000 is
    // 12.9999 and shows as 12, followed by the mark character.
    const Case cases[] = {{7, "7"}, {99999, "99999"}, {100000, "10<"}, {129999, "12<"}, {2500000, "250<"}};
    auto icon = clsIcon::create();
    for (const Case& c : cases) {
        icon->setNormalCount(c.count);
        EXPECT_EQ(icon->normalCount()->string(), c.shown) << c.count;
        // The exact number is kept beside the shortened text, so nothing is lost for code that
        // reads the count back.
        EXPECT_EQ(std::get<double>(icon->count()), c.count);
    }
    icon->setNormalCount(std::nullopt);
    EXPECT_EQ(icon->normalCount()->string(), "250<") << "no count changes nothing";
}

TEST_F(IconTest, ThePictureIsScaledToAHundredPixelsAndOnlyThePlainKindTakesNoTouches) {
    // A picture of known size is needed for the numbers below. Its width and height differ, so the
    // test shows that the scale follows the width: 100 / 80 is 1.25.
    bed.writeImage("res/Icons/hero/101.png", 80, 120);
    struct Case {
        IconKind kind;
        bool touchable;
    };
    for (const Case& c : {Case{kIconTypeNormal, false}, Case{kIconTypeHeroTouch, true},
                          Case{kIconTypeMsgTouchHero, true}, Case{kIconTypeMsgTouchHeroCollection, true}}) {
        auto icon = getItemIcon(c.kind, Enum_LootType::Hero, test::kBluePartner, 1);
        ui::Button* picture = icon->getIcon()->picture();
        ASSERT_NE(picture, nullptr) << c.kind;
        EXPECT_DOUBLE_EQ(picture->scale(), 100.0 / 80) << c.kind;
        // The manager's size is the picture's unscaled size, not the 100 pixels it is drawn at.
        EXPECT_EQ(icon->contentSize(), (engine::Size{80, 120})) << c.kind;
        EXPECT_EQ(picture->isTouchEnabled(), c.touchable) << c.kind;
        const engine::Color3 tint = picture->color();
        // Comparing the two conditions checks both ways: the collection kind must be grey and the
        // other kinds must not be.
        EXPECT_EQ(tint == clsIcon::kGrey, c.kind == kIconTypeMsgTouchHeroCollection) << c.kind;
    }
    // This kind gets no icon from a plain row; initIconEvole builds it, as the evolve test shows.
    EXPECT_EQ(getItemIcon(kIconTypeEvolve, Enum_LootType::Hero, test::kBluePartner)->getIcon(), nullptr);
}

TEST_F(IconTest, CardTapsOpenTheCardOfWhatTheRowStandsFor) {
    std::vector<std::string> opened;
    // Both openers are replaced by recorders that turn their arguments into one line of text, so
    // that no real page opens. They capture the local list by reference and must not outlive this
    // test.
    iconCardOpeners().heroInfo = [&](const HeroInfoArgs& args, int z) {
        opened.push_back("hero " + std::to_string(args.type.value_or(0)) + (args.record ? " owned" : "") +
                         " z" + std::to_string(z));
    };
    iconCardOpeners().equipInfo = [&](const EquipCardTarget& target, EquipShowType mode, int z) {
        opened.push_back("card " + std::to_string(target.type) + " level " + std::to_string(target.level) +
                         (target.owned.index() != 0 ? " owned" : "") + " mode " + std::to_string(mode) +
                         " z" + std::to_string(z));
    };
    // Declared before the cases because icons are built from its address, so it has to outlive
    // them.
    const OwnedEquipment ownPiece{9001, test::kBluePiece, 7, 0};
    struct Case {
        std::shared_ptr<clsIconManager> icon;
        const char* opened;
    };
    // A fragment opens the card of what it makes: item 401 opens partner 101 and item 403 opens
    // treasure 301. A piece that isn't owned is shown at level 1 and a treasure at level 0, while
    // the owned piece brings its own level 7.
    const Case cases[] = {
        {clsIconManager::create(kIconTypeHeroTouch, lootRow(Enum_LootType::Item, test::kPartnerChip)),
         "hero 101 z15"},
        {clsIconManager::create(kIconTypeEquipTouch, lootRow(Enum_LootType::Item, test::kPieceChip)),
         "card 201 level 1 mode 1 z15"},
        {clsIconManager::create(kIconTypeEquipTouch, lootRow(Enum_LootType::Equipment, test::kTopPiece)),
         "card 202 level 1 mode 1 z15"},
        {clsIconManager::create(kIconTypeEquipTouch, iconRow(&ownPiece)),
         "card 203 level 7 owned mode 1 z15"},
        {clsIconManager::create(kIconTypeTreasureTouch, lootRow(Enum_LootType::Item, test::kTreasureChip)),
         "card 301 level 0 mode 2 z15"},
    };
    for (const Case& c : cases) {
        opened.clear();
        // The tap goes through the scene, so the icon has to be in it and in place first. Moving
        // the clock on keeps this tap apart from the one before.
        bed.scene()->addChild(c.icon);
        c.icon->setPosition(320, 568);
        bed.advance(0.2);
        EXPECT_TRUE(engine::tapNode(*c.icon->getIcon()->picture()).reached) << c.opened;
        // Comparing the whole list also catches a tap that opens two cards or none.
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        // The next icon takes the same spot, so this one has to leave. The cases still own their
        // managers, which is why one can be read after the loop.
        c.icon->removeFromParent();
    }
    // The own piece's picture is its equipment row's.
    EXPECT_EQ(cases[3].icon->getIcon()->picture()->textureNormal().name, "res/Icons/equip/203.png");
    // Drops the recorders before the list they write to goes out of scope.
    iconCardOpeners() = {};
}

TEST_F(IconTest, AnEvolveCostShowsWhatThePlayerHasAgainstTheNeed) {
    g_User.items[1] = {1, test::kPill, 3};
    // The arrays hold addresses of the entries, so the entries are filled first.
    g_User.itemsArray = {&g_User.items[1]};
    g_User.heros[10] = {10, test::kBluePartner, 0, 0, 1}; // the partner evolved
    g_User.heros[11] = {11, test::kBluePartner, 0, 0, 1}; // counts
    g_User.heros[12] = {12, test::kBluePartner, 0, 0, 2}; // trained: does not count
    g_User.herosArray =
        std::vector<const OwnedHero*>{&g_User.heros[10], &g_User.heros[11], &g_User.heros[12]};
    g_User.gold = 5000;
    struct Case {
        LootTriple need;
        const char* markup;
    };
    // The player has 3 pills, one partner that counts and 5000 gold. The amount is in FFFF0000
    // when it falls short of the need and in FFFFFFFF when it is enough. Items and partners show
    // what is owned and then the need, gold shows only the need. Needs from ten thousand are cut
    // to whole ones: 25000 becomes 2w.
    const Case cases[] = {
        {{Enum_LootType::Item, test::kPill, 5}, "#FFFF00003#FFFFFFFF/5"},
        {{Enum_LootType::Item, test::kPill, 2}, "#FFFFFFFF3#FFFFFFFF/2"},
        {{Enum_LootType::Item, test::kPill, 25000}, "#FFFF00003#FFFFFFFF/2w"},
        {{Enum_LootType::Hero, test::kBluePartner, 1}, "#FFFFFFFF1#FFFFFFFF/1"},
        {{Enum_LootType::Gold, 1, 20000}, "#FFFF00002w"},
        {{Enum_LootType::Gold, 1, 4000}, "#FFFFFFFF4000"},
    };
    for (const Case& c : cases) {
        auto icon = clsIconManager::create(kIconTypeEvolve, {});
        // 10 is the id of the partner being evolved, which is left out of the count: of the three
        // with the same row, 10 is itself and 12 is trained, so 1 remains.
        icon->initIconEvole(10, c.need);
        ASSERT_NE(icon->getIcon(), nullptr) << c.markup;
        EXPECT_EQ(std::get<std::string>(icon->getIcon()->count()), c.markup);
        EXPECT_DOUBLE_EQ(icon->getIcon()->scale(), 0.9);
    }
    auto incomplete = clsIconManager::create(kIconTypeEvolve, {});
    // A need of zero and a missing need both leave the manager without an icon.
    incomplete->initIconEvole(10, LootTriple{Enum_LootType::Item, test::kPill, 0});
    incomplete->initIconEvole(10, std::nullopt);
    EXPECT_EQ(incomplete->getIcon(), nullptr);
    // The user is shared between tests, so the items, partners and gold set here must not stay
    // behind.
    resetUser();
}

TEST_F(IconTest, ASecondRichCountIsSmaller) {
    auto icon = clsIcon::create();
    icon->setRichCount("#FFFFFFFF1", engine::Size{100, 100});
    // The second call replaces the text and lays it out in a box twice the given width, 200 by 25,
    // centred at x 50 and 50 below zero, with font size 20.
    icon->setRichCount("#FFFFFFFF2", engine::Size{100, 100});
    ASSERT_NE(icon->richCount(), nullptr);
    EXPECT_EQ(std::get<std::string>(icon->count()), "#FFFFFFFF2");
    EXPECT_EQ(icon->richCount()->contentSize(), (engine::Size{200, 25}));
    EXPECT_EQ(icon->richCount()->position(), (engine::Vec2{50, -50}));
    ASSERT_FALSE(icon->richCount()->elements().empty());
    EXPECT_DOUBLE_EQ(icon->richCount()->elements().front().fontSize, 20);
}

} // namespace
