// The partner list over a player record filled through the real dispatcher: what each show
// type lists and offers, the select boxes' cap, the lock boxes in the local store, the sorts'
// ties and the rows' fill.

#include "client/units/herobag/HeroBag.h"

#include "UserFixture.h"
#include "client/units/herobag/HeroLocks.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/CheckBox.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using test::addHero;

// makeBag adds the list to the scene under this tag and card() starts every path with it, so both
// must use the same value.
constexpr int kBagTag = 77;
constexpr engine::Size kView{620, 800};
// The controls that shownControls looks for on a row. A control that is not named here can appear
// on a row without a case noticing it.
const std::vector<std::string> kControls{"btn_xiulian1", "btn_xiulian2",  "chb_lock",   "btn_xiazhen",
                                         "btn_genghuan", "btn_shangzhen", "chb_xuanze", "btn_jinjie"};
const int kLead = VAR_LEAD_HERO[0];

// Returns the first row, in table order, that fits the test and is not a lead hero. Two calls with
// overlapping conditions can therefore return the same row, so tests that need two different
// heroes ask for conditions that exclude each other.
const HeroRow& heroWhere(const std::function<bool(const HeroRow&)>& test) {
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id) && test(row)) {
            return row;
        }
    }
    ADD_FAILURE() << "no hero row fits the test";
    // The function returns a reference and has nothing to refer to here, so the throw ends the
    // test once the failure is recorded.
    throw std::runtime_error("no hero row fits the test");
}

// Rows count from 1, and the name of a control is appended to the result: card(2) + "chb_lock"
// gives "77/pnl_bag/slv_container/btn_item2/pnl_card/chb_lock".
std::string card(int row) {
    return std::to_string(kBagTag) + "/pnl_bag/slv_container/btn_item" + std::to_string(row) + "/pnl_card/";
}

class HeroBagTest : public test::UserTest {
protected:
    // The lock store is a global, so each test begins with one built on the writable directory of
    // its own bed. The base set-up runs first.
    void SetUp() override {
        UserTest::SetUp();
        g_localRepository = clsLocalRepository(bed.writable());
    }
    // Runs in the reverse order of SetUp: the global store is replaced while the fixture is still
    // up, so locks held in memory by one test do not reach the next.
    void TearDown() override {
        g_localRepository = clsLocalRepository(bed.writable());
        UserTest::TearDown();
    }

    // A fresh list in the running scene (a list made earlier leaves it).
    clsHeroBag& makeBag() {
        // The old and the new list share one tag, so a path lookup could still reach the old one
        // if it stayed in the scene.
        if (bag) {
            bed.scene()->removeChild(*bag);
        }
        bag = clsHeroBag::create(kView);
        EXPECT_NE(bag, nullptr);
        bed.scene()->addChild(bag, 0, kBagTag);
        // The first handler records the event with the partner's id, the second only the size of
        // the selection. Both append to the fixture, and makeBag does not clear those records when
        // it builds another list.
        bag->addEventListenerHeroBag(
            {[this](HeroBagEvent event, const OwnedHero& hero) { choices.emplace_back(event, hero.id); },
             [this](const HeroSelection& selection) {
                 selections.push_back(selection.size());
             }});
        return *bag;
    }

    // Sets the ignored partners, the top partner and the show type before the page is asked for,
    // because the listing depends on all three. The second of frames afterwards lets the rows fill
    // before a test looks at them or taps them. Needs makeBag first.
    void show(int showType, InstanceId top = 0, std::vector<OwnedHero> ignored = {}) {
        bag->setIgnoreData(std::move(ignored));
        bag->setSortType(kHeroBagSortTypePosition, top);
        bag->setShowType(showType);
        bag->setPage(1);
        bed.advance(1);
    }

    // Reads the ids from the page's data and not from the drawn rows; shownControls and checked
    // look at the rows themselves.
    std::vector<InstanceId> listed() {
        std::vector<InstanceId> ids;
        for (const OwnedHero& hero : bag->getPageContent()) {
            ids.push_back(hero.id);
        }
        return ids;
    }

    // Collects what is visible into a set, so a comparison ignores the order of the controls but
    // fails on an extra one as well as on a missing one.
    std::set<std::string> shownControls(int row) const {
        std::set<std::string> shown;
        for (const std::string& control : kControls) {
            if (bed.isShown(card(row) + control)) {
                shown.insert(control);
            }
        }
        return shown;
    }

    // A node that is missing or is no check box reads as unchecked, the same as a clear box.
    bool checked(int row, const std::string& box) const {
        auto* check = dynamic_cast<ui::CheckBox*>(bed.find(card(row) + box));
        return check != nullptr && check->isSelected();
    }

    // A failed ASSERT leaves only this helper, so the calling test carries on with its next line.
    // The 0.3 seconds let the tap take effect before the caller checks anything.
    void tap(const std::string& path) {
        ASSERT_TRUE(bed.tap(path)) << bed.missing();
        bed.advance(0.3);
    }

    // A bench of `count` partners of one row, ids from 11, level 5.
    void pushBench(int count) {
        const int type = heroWhere([](const HeroRow&) { return true; }).id;
        pushHeroes([&](HeroBagMsg& heroes) {
            addHero(heroes, 1, kLead, 1, 20);
            // A count of 8 gives the ids 11 to 18. The lead hero with id 1 is pushed as well, so a
            // list that shows him has the partners from row 2 on.
            for (int i = 0; i < count; ++i) {
                addHero(heroes, 11 + i, type, VAR_Postion_InBag, 5);
            }
        });
    }

    // Empty until makeBag runs; the scene holds the same list as a child.
    std::shared_ptr<clsHeroBag> bag;
    // The partner choices in the order they were reported, each with the id of the row's partner
    // at that moment.
    std::vector<std::pair<HeroBagEvent, InstanceId>> choices;
    // The number of chosen partners at each report, so a tap that reports nothing leaves no entry.
    std::vector<std::size_t> selections;
};

// Runs one record through the show types and compares both the listed ids and the controls visible
// on each row.
TEST_F(HeroBagTest, EachShowTypeListsItsPartnersWithItsControls) {
    const int type = heroWhere([](const HeroRow&) { return true; }).id;
    // 1 the lead and 2 line-up members; 3 and 5 on the bench at level 1, 4 at level 3.
    pushHeroes([&](HeroBagMsg& heroes) {
        addHero(heroes, 1, kLead, 1, 30);
        addHero(heroes, 2, type, 2, 9);
        addHero(heroes, 3, type, VAR_Postion_InBag, 1);
        addHero(heroes, 4, type, VAR_Postion_InBag, 3);
        addHero(heroes, 5, type, VAR_Postion_InBag, 1);
    });
    makeBag();
    const std::set<std::string> normal{"btn_xiulian1", "btn_xiulian2", "chb_lock"};
    const std::set<std::string> lead{"btn_xiulian1", "chb_lock"};
    const std::set<std::string> change{"btn_genghuan"};
    const std::set<std::string> join{"btn_shangzhen"};
    const std::set<std::string> leave{"btn_xiazhen"};
    const std::set<std::string> select{"chb_xuanze"};
    // A top of 0 means no top partner. The entry controls[i] belongs to the partner listed[i],
    // which is drawn in row i + 1.
    struct Case {
        int showType;
        InstanceId top;
        std::vector<InstanceId> ignored;
        std::vector<InstanceId> listed;
        std::vector<std::set<std::string>> controls;
    };
    // In the second case 1 and 2 stand in the line-up and 4 is ignored, which leaves 3 and 5, both
    // offered to join. Rebirth leaves out level 1, so only 4 remains; a top partner from the bench
    // such as 3 is kept despite its level, but 2 from the line-up is not. The value 9 matches none
    // of the other cases' types: it lists everybody and shows no controls.
    const std::vector<Case> cases{
        {kHeroBagShowTypeNormal, 0, {3}, {1, 2, 3, 4, 5}, {lead, normal, normal, normal, normal}},
        {kHeroBagShowTypeChanged, 0, {4}, {3, 5}, {join, join}},
        // The top partner stays though it stands in the line-up and is ignored.
        {kHeroBagShowTypeChanged, 2, {2, 3}, {2, 4, 5}, {leave, change, change}},
        {kHeroBagShowTypeMultiSelected, 2, {2, 5}, {2, 3, 4}, {select, select, select}},
        {kHeroBagShowTypeEvolve, 0, {1, 4}, {2, 3, 5}, {change, change, change}},
        {kHeroBagShowTypeRebirth, 0, {}, {4}, {change}},
        {kHeroBagShowTypeRebirth, 3, {}, {3, 4}, {change, change}},
        {kHeroBagShowTypeRebirth, 2, {}, {4}, {change}},
        {9, 0, {}, {1, 2, 3, 4, 5}, {{}, {}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show type " << c.showType << ", top " << c.top);
        std::vector<OwnedHero> ignored;
        for (const InstanceId id : c.ignored) {
            ignored.push_back(g_User.heros.at(id));
        }
        // Listing keeps the order of the record's array: by id here.
        pushHeroes([](HeroBagMsg&) {});
        bag->setIgnoreData(std::move(ignored));
        bag->setShowType(c.showType);
        bag->setPage(1);
        // Setting the top partner also sorts the record's array and would move that partner to the
        // front. The empty push brings back the order by id, and updateItems then lists again with
        // the top partner still set.
        if (c.top != 0) {
            bag->setSortType(kHeroBagSortTypePosition, c.top);
            pushHeroes([](HeroBagMsg&) {});
            bag->updateItems();
        }
        bed.advance(1);
        EXPECT_EQ(listed(), c.listed);
        for (std::size_t i = 0; i < c.controls.size(); ++i) {
            EXPECT_EQ(shownControls(static_cast<int>(i) + 1), c.controls[i]) << "row " << i + 1;
        }
        // The list is shared by all cases, so the top partner is cleared here; otherwise a
        // following case with top 0 would still run with this one.
        bag->setSortType(kHeroBagSortTypePosition, 0);
    }
}

// Five partners are chosen beforehand, so one tap reaches the cap of six and the next one must be
// refused. The multi-select list leaves out the lead hero, which is why row 1 is partner 11.
TEST_F(HeroBagTest, TheSelectBoxesStopAtSixWithTip20112) {
    pushBench(8);
    makeBag();
    // Rows 1 to 8 are the partners 11 to 18; five of them chosen before.
    bag->setSelectedData({g_User.heros.at(13), g_User.heros.at(14), g_User.heros.at(15), g_User.heros.at(16),
                          g_User.heros.at(17)});
    show(kHeroBagShowTypeMultiSelected);
    ASSERT_EQ(listed().size(), 8u);
    // Row 3 is partner 13, whose box must be checked from the preset selection before anything is
    // tapped.
    EXPECT_TRUE(checked(3, "chb_xuanze"));
    tap(card(1) + "chb_xuanze");
    EXPECT_EQ(bag->selectInfo().size(), 6u);
    EXPECT_TRUE(bed.tips().empty());

    tap(card(2) + "chb_xuanze");
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 20112);
    ASSERT_EQ(bed.tips()[0].args.size(), 1u);
    // Two variants are equal only if they hold the same type as well as the same value, so the
    // expected cap is written as a 64-bit integer and not as a plain 6.
    EXPECT_EQ(bed.tips()[0].args[0].value(),
              (std::variant<std::int64_t, double, std::string>(std::int64_t{6})));
    EXPECT_EQ(bag->selectInfo().size(), 6u);
    EXPECT_FALSE(checked(2, "chb_xuanze")) << "a refused box stays clear";

    // Unchecking one of the six always works, and then the other fits.
    tap(card(1) + "chb_xuanze");
    tap(card(2) + "chb_xuanze");
    EXPECT_FALSE(checked(1, "chb_xuanze"));
    EXPECT_TRUE(checked(2, "chb_xuanze"));
    // Checking row 1 reports 6, unchecking it 5 and checking row 2 again 6. Neither the preset of
    // five nor the refused tap adds an entry.
    EXPECT_EQ(selections, (std::vector<std::size_t>{6, 5, 6}));
    EXPECT_EQ(bed.tips().size(), 1u);
}

// Locks and unlocks a partner and reads the store back from disk after each step, so a box can
// only be right if the change was written.
TEST_F(HeroBagTest, LocksLiveInTheAccountsStoreAndSurviveAReload) {
    // "index" names the current account and the second entry is that account's own table, where
    // the locks go. Both must be there before a box is tapped.
    g_localRepository.set("index", "player1");
    g_localRepository.set("player1", Value::table());
    pushBench(2);
    makeBag();
    show(kHeroBagShowTypeNormal);
    // Replaces the store in memory with one built on the same directory, then builds a new list,
    // so no state of the old list or the old store is left to answer the checks.
    const auto reload = [this] {
        g_localRepository = clsLocalRepository(bed.writable());
        makeBag();
        show(kHeroBagShowTypeNormal);
    };
    // Row 1 is the lead hero, rows 2 and 3 the partners 11 and 12.
    tap(card(2) + "chb_lock");
    reload();
    EXPECT_TRUE(checked(2, "chb_lock"));
    EXPECT_FALSE(checked(3, "chb_lock"));
    // A lock is kept under the instance id written as text, with the value 1.
    EXPECT_EQ(g_localRepository.get("player1").get(kHeroLockRecordKey).get("11"), Value(1));

    tap(card(2) + "chb_lock");
    reload();
    EXPECT_FALSE(checked(2, "chb_lock"));
    // Unlocking removes the entry instead of storing a 0, so the key reads as nil.
    EXPECT_TRUE(g_localRepository.get("player1").get(kHeroLockRecordKey).get("11").isNil());
}

// Nothing sets "index" or an account table here, so there is no place to keep a lock for partner
// 11 in row 2.
TEST_F(HeroBagTest, WithoutAnAccountALockIsRefusedAndTheBoxStaysClear) {
    pushBench(1);
    makeBag();
    show(kHeroBagShowTypeNormal);
    tap(card(2) + "chb_lock");
    EXPECT_FALSE(checked(2, "chb_lock"));
    EXPECT_TRUE(log.contains("no account table"));
}

// The expected orders are complete, with no two heroes left as equals, so they must come out the
// same whatever order the array had before the sort.
TEST_F(HeroBagTest, SortsAreStrictAndEndOnTheInstanceId) {
    // The two conditions exclude each other, so these are different rows, and the higher quality
    // can decide between partners of one level.
    const HeroRow& high = heroWhere([](const HeroRow& row) { return row.quality >= 3; });
    const HeroRow& low = heroWhere([](const HeroRow& row) { return row.quality == 1; });
    const int leadB = VAR_LEAD_HERO[1];
    constexpr int kNoRow = 999999;
    ASSERT_EQ(g_heroConfig.find(kNoRow), nullptr);
    pushHeroes([&](HeroBagMsg& heroes) {
        addHero(heroes, 9, leadB, 3, 10);  // a second lead hero
        addHero(heroes, 8, kLead, 1, 10);  // equal to 9 but for the instance id
        addHero(heroes, 7, low.id, 2, 40); // a line-up member
        addHero(heroes, 6, low.id, 0, 50); // the top partner
        addHero(heroes, 5, low.id, 0, 30); // same level: the higher quality first
        addHero(heroes, 4, high.id, 0, 30);
        addHero(heroes, 3, kNoRow, 0, 30); // no row: quality 0
        addHero(heroes, 2, low.id, 0, 30); // equal to 5 but for the instance id
    });
    const auto order = [] {
        std::vector<InstanceId> ids;
        for (const OwnedHero* hero : *g_User.herosArray) {
            ids.push_back(hero->id);
        }
        return ids;
    };
    makeBag();
    // Sorting a sorted array keeps it, whatever order it came in.
    for (const bool reversed : {false, true}) {
        // The empty push restores the order by id and so undoes the sort of the previous round;
        // the second round then starts from the exact reverse.
        pushHeroes([](HeroBagMsg&) {});
        if (reversed) {
            std::reverse(g_User.herosArray->begin(), g_User.herosArray->end());
        }
        bag->setSortType(kHeroBagSortTypePosition, 6);
        // Top partner 6 leads, then the lead heroes 8 and 9, then line-up member 7. The rest are
        // all at level 30: 4 has the higher quality, 2 and 5 tie and go by id, and 3 has no row
        // and comes last.
        EXPECT_EQ(order(), (std::vector<InstanceId>{6, 8, 9, 7, 4, 2, 5, 3})) << "reversed " << reversed;
    }
    bag->setSelectedData({g_User.heros.at(3), g_User.heros.at(5), g_User.heros.at(2)});
    bag->setSortType(kHeroBagSortTypeSelect);
    // The three selected partners come first, ordered among themselves as 2, 5, 3 and not as they
    // were passed in. The others follow by level: 6 at 50, 7 at 40, 4 at 30, then the lead heroes
    // at 10, who get no precedence in this sort.
    EXPECT_EQ(order(), (std::vector<InstanceId>{2, 5, 3, 6, 7, 4, 8, 9}));
    EXPECT_EQ(bag->topID(), 6) << "the Select sort keeps the top partner";
}

TEST_F(HeroBagTest, ARowShowsItsPartnerAndAReusedRowReportsItsNewOne) {
    // One hero with a star and one without, so the grade label is tested both shown and hidden.
    const HeroRow& graded = heroWhere([](const HeroRow& row) { return row.star > 0; });
    const HeroRow& plain = heroWhere([](const HeroRow& row) { return row.star == 0; });
    pushHeroes([&](HeroBagMsg& heroes) {
        addHero(heroes, 1, kLead, 1, 20);
        addHero(heroes, 2, graded.id, 2, 7);
        addHero(heroes, 3, plain.id, VAR_Postion_InBag, 4);
    });
    makeBag();
    // Partner 2 is listed in row 1 as the top partner although it stands in the line-up; partner 3
    // from the bench follows in row 2.
    show(kHeroBagShowTypeChanged, 2);
    EXPECT_EQ(listed(), (std::vector<InstanceId>{2, 3}));
    EXPECT_TRUE(bed.isShown(card(1) + "img_yishangzhen"));
    EXPECT_FALSE(bed.isShown(card(2) + "img_yishangzhen"));
    EXPECT_EQ(bed.text(card(1) + "lba_lev"), "7");
    EXPECT_EQ(bed.text(card(1) + "lbf_jieji"), "+" + std::to_string(graded.star));
    EXPECT_FALSE(bed.isShown(card(2) + "lbf_jieji")) << "grade 0 shows no label";
    // The node is remembered so that the last check can tell a reused icon from a new one that
    // merely looks the same.
    const engine::Node* icon = bed.find(card(1) + "pnl_icon")->childByTag(clsHeroBag::kIconTag);
    ASSERT_NE(icon, nullptr);

    tap(card(1) + "btn_xiazhen");
    tap(card(2) + "btn_genghuan");
    // Partner 3 becomes the top partner: the list refills, row 1 shows 3 and row 2 goes.
    bag->setSortType(kHeroBagSortTypePosition, 3);
    pushHeroes([](HeroBagMsg&) {});
    bag->updateItems();
    bed.advance(1);
    EXPECT_EQ(listed(), (std::vector<InstanceId>{3}));
    // Row 1 showed partner 2 before the refill. The same button must now report 3, so its handler
    // may not keep the id from the first fill.
    tap(card(1) + "btn_xiazhen");
    EXPECT_FALSE(bed.isShown(card(1) + "btn_genghuan"));
    EXPECT_EQ(choices, (std::vector<std::pair<HeroBagEvent, InstanceId>>{{HeroBagEvent::HeroDequeue, 2},
                                                                         {HeroBagEvent::HeroChanged, 3},
                                                                         {HeroBagEvent::HeroDequeue, 3}}));
    EXPECT_EQ(bed.find(card(1) + "pnl_icon")->childByTag(clsHeroBag::kIconTag), icon)
        << "a refill reuses the icon";
}

// On the lead-hero level before the opening one, the first button gives a tip instead of an event;
// on the opening level both buttons report. The second button trains in either case.
TEST_F(HeroBagTest, EvolvingWaitsForItsFeatureAndTrainingReportsAtOnce) {
    struct Case {
        int leadLevel;
        std::vector<std::pair<HeroBagEvent, InstanceId>> choices;
        std::vector<TipId> tips;
    };
    // Evolving opens at level 15 of the lead hero (tip 3005 below).
    for (const Case& c : std::vector<Case>{
             {14, {{HeroBagEvent::HeroTrain, 11}}, {3005}},
             {15, {{HeroBagEvent::HeroEvolve, 11}, {HeroBagEvent::HeroTrain, 11}}, {}},
         }) {
        SCOPED_TRACE(testing::Message() << "lead at level " << c.leadLevel);
        pushBench(1);
        // pushBench has put the lead hero at level 20. This push repeats his id, so it updates him
        // to the level of the case and adds no second hero.
        pushHeroes([&](HeroBagMsg& heroes) { addHero(heroes, 1, kLead, 1, c.leadLevel); });
        makeBag();
        show(kHeroBagShowTypeNormal);
        // Choices and tips outlive the list of the previous case, so both are emptied before the
        // taps.
        choices.clear();
        bed.clearTips();
        tap(card(2) + "btn_xiulian1");
        tap(card(2) + "btn_xiulian2");
        EXPECT_EQ(choices, c.choices);
        std::vector<TipId> tips;
        for (const test::ShownTip& tip : bed.tips()) {
            tips.push_back(tip.id);
        }
        EXPECT_EQ(tips, c.tips);
    }
}

} // namespace
