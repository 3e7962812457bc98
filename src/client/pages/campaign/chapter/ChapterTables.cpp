/*
 * Answers layout, title and dialogue lookups from constant tables, and computes path dots from two
 * positions. Layouts and titles reduce the id modulo 100 first, whereas dialogues look up the id
 * as given. Most layouts come from two shared patterns, some with a few slots moved by changed();
 * the others have a table of their own. The results are returned by value, so a caller may alter
 * them freely.
 */
#include "client/pages/campaign/chapter/ChapterTables.h"

#include <cmath>
#include <map>

namespace {

using engine::Vec2;

constexpr int kEliteMapBase = 100;
constexpr int kSpecialMap = 99;

// Dots keep this much room from each button and aim at one per step.
constexpr double kDotEndClearance = 60;
constexpr double kDotStep = 50;

// The fallback layout, and the base that chapters 5, 15, 17, 18 and 20 adjust. An edit here moves
// buttons in those chapters as well, except in the slots they replace.
constexpr LevelPositions kPatternA{{{150, 160},
                                    {200, 410},
                                    {500, 360},
                                    {550, 710},
                                    {300, 660},
                                    {100, 910},
                                    {250, 1010},
                                    {500, 940},
                                    {400, 1240},
                                    {200, 1360},
                                    {200, 1610},
                                    {480, 1560},
                                    {350, 1810},
                                    {350, 2080},
                                    {320, 150}}};

// Used as it stands by chapters 4, 6, 8, 10 and 12, and adjusted for 14. It differs from kPatternA
// in slots 1, 4, 5, 8, 11, 13, 14 and 15.
constexpr LevelPositions kPatternB{{{320, 160},
                                    {200, 410},
                                    {500, 360},
                                    {550, 660},
                                    {300, 710},
                                    {100, 910},
                                    {250, 1010},
                                    {520, 840},
                                    {400, 1240},
                                    {200, 1360},
                                    {100, 1610},
                                    {480, 1560},
                                    {250, 1810},
                                    {550, 2080},
                                    {320, 210}}};

// Slots 9 and 14 share a place, and so do 10 and 15, so this layout cannot show all fifteen slots
// apart. Its highest slot is the sixth, at 1060.
constexpr LevelPositions kChapter1{{{100, 160},
                                    {250, 310},
                                    {400, 410},
                                    {550, 660},
                                    {400, 860},
                                    {200, 1060},
                                    {320, 610},
                                    {120, 660},
                                    {350, 760},
                                    {200, 860},
                                    {100, 410},
                                    {300, 560},
                                    {200, 660},
                                    {350, 760},
                                    {200, 860}}};

// The first nine slots match kPatternB; slot 10 is the highest, at 1460, and the later ones lie
// below it.
constexpr LevelPositions kChapter2{{{320, 160},
                                    {200, 410},
                                    {500, 360},
                                    {550, 660},
                                    {300, 710},
                                    {100, 910},
                                    {250, 1010},
                                    {520, 840},
                                    {400, 1240},
                                    {200, 1460},
                                    {100, 150},
                                    {320, 1050},
                                    {320, 200},
                                    {580, 170},
                                    {320, 150}}};

// Agrees with kPatternA only in slots 7, 8, 11, 12, 13 and 15. Slot 3 lies lower than slot 2, so
// the path dips there.
constexpr LevelPositions kChapter16{{{100, 160},
                                     {300, 410},
                                     {450, 250},
                                     {500, 710},
                                     {100, 660},
                                     {200, 850},
                                     {250, 1010},
                                     {500, 940},
                                     {200, 1240},
                                     {450, 1360},
                                     {200, 1610},
                                     {480, 1560},
                                     {350, 1810},
                                     {150, 2080},
                                     {320, 150}}};

// Differs from kPatternA in slots 5 to 9 and 13.
constexpr LevelPositions kChapter19{{{150, 160},
                                     {200, 410},
                                     {500, 360},
                                     {550, 710},
                                     {100, 800},
                                     {300, 910},
                                     {500, 1010},
                                     {100, 1200},
                                     {500, 1240},
                                     {200, 1360},
                                     {200, 1610},
                                     {480, 1560},
                                     {550, 1810},
                                     {350, 2080},
                                     {320, 150}}};

// A low layout, nowhere above 700. Slots 6, 10 and 15 share one place.
constexpr LevelPositions kChapter99{{{330, 350},
                                     {250, 250},
                                     {400, 350},
                                     {550, 600},
                                     {400, 500},
                                     {200, 500},
                                     {320, 550},
                                     {120, 600},
                                     {350, 700},
                                     {200, 500},
                                     {100, 350},
                                     {300, 500},
                                     {200, 600},
                                     {350, 500},
                                     {200, 500}}};

// The slot counts from 1, as in the button names, not from 0 like the array index.
struct SlotChange {
    int slot;
    Vec2 position;
};

// The base arrives by value, so the shared pattern stays as it is. Each slot must lie between 1
// and VAR_LEVEL_NUM, because the index is not checked; if a slot is listed twice, the later change
// wins.
LevelPositions changed(LevelPositions base, std::initializer_list<SlotChange> changes) {
    for (const SlotChange& change : changes) {
        base[static_cast<std::size_t>(change.slot - 1)] = change.position;
    }
    return base;
}

} // namespace

LevelPositions getLevelPositions(int mapId) {
    // Chapter 105 reduces to 5 and shares that layout. 99 stays 99, and 100 reduces to 0 and takes
    // the default, as do chapters 3, 7, 9, 11 and 13.
    switch (mapId % kEliteMapBase) {
    case 1:
        return kChapter1;
    case 2:
        return kChapter2;
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
        return kPatternB;
    case 5:
        return changed(kPatternA, {{15, {320, 210}}});
    case 14:
        return changed(kPatternB, {{5, {200, 750}}});
    case 15:
        return changed(kPatternA, {{13, {480, 1810}}});
    case 16:
        return kChapter16;
    case 17:
        return changed(kPatternA, {{1, {400, 160}}, {5, {400, 660}}, {8, {400, 940}}, {10, {100, 1360}}});
    case 18:
        return changed(kPatternA, {{13, {250, 1810}}, {14, {550, 2080}}});
    case 19:
        return kChapter19;
    case 20:
        return changed(kPatternA, {{13, {500, 1810}}, {14, {100, 2080}}});
    case kSpecialMap:
        return kChapter99;
    default:
        return kPatternA;
    }
}

// From (200, 410) to (500, 360) the distance is about 304.1, which leaves 184.1 free. That makes 3
// stretches of about 61.4, with dots about 90.7, 152.1 and 213.5 units along the line, the last as
// far from its button as the first.
std::vector<Vec2> getPathDotPositions(Vec2 from, Vec2 to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double free = std::sqrt(dx * dx + dy * dy) - 2 * kDotEndClearance;
    const int count = static_cast<int>(std::floor(free / kDotStep));
    // Buttons that are close together or coincide make the free length small or negative.
    // Returning here also keeps the division below away from a count of 0.
    if (count < 1) {
        return {};
    }
    const double step = free / count;
    // atan2 copes with a vertical path, where dx is 0 and a plain slope would divide by zero.
    const double angle = std::atan2(dy, dx);
    std::vector<Vec2> dots;
    dots.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        // k - 0.5 picks the middle of stretch k, so the first dot sits half a step past the
        // clearance.
        const double along = kDotEndClearance + step * (k - 0.5);
        dots.push_back({from.x + along * std::cos(angle), from.y + along * std::sin(angle)});
    }
    return dots;
}

std::string getLevelName(int mapId) {
    // Built on the first call and kept. Chapter 99 has an entry of its own that reuses chapter
    // 16's image.
    static const std::map<int, std::string> kNames{
        {1, "res/UI/guanqia/name/img_chentangguan1.png"},
        {2, "res/UI/guanqia/name/img_kuloushan1.png"},
        {3, "res/UI/guanqia/name/img_yuquanshan1.png"},
        {4, "res/UI/guanqia/name/img_jiulongzhen1.png"},
        {5, "res/UI/guanqia/name/img_jiadongzhen1.png"},
        {6, "res/UI/guanqia/name/img_xiqicheng1.png"},
        {7, "res/UI/guanqia/name/img_meishanzhen1.png"},
        {8, "res/UI/guanqia/name/img_kunlunshan1.png"},
        {9, "res/UI/guanqia/name/img_wanshazhai.png"},
        {10, "res/UI/guanqia/name/img_wanshazhen1.png"},
        {11, "res/UI/guanqia/name/img_xiqichengyuanjiao1.png"},
        {12, "res/UI/guanqia/name/img_sanshanguan1.png"},
        {13, "res/UI/guanqia/name/img_qishan1.png"},
        {14, "res/UI/guanqia/name/img_huanghuashan1.png"},
        {15, "res/UI/guanqia/name/img_juelongling1.png"},
        {16, "res/UI/guanqia/name/img_qinglongguan1.png"},
        {17, "res/UI/guanqia/name/img_sishuiguan1.png"},
        {18, "res/UI/guanqia/name/img_jiepaiguan1.png"},
        {19, "res/UI/guanqia/name/img_chuanyunguan1.png"},
        {20, "res/UI/guanqia/name/img_zhaogecheng1.png"},
        {kSpecialMap, "res/UI/guanqia/name/img_qinglongguan1.png"},
    };
    // The remainder finds elite chapters too: 116 looks up 16. A remainder of 0 has no entry and
    // gives the empty string.
    const auto found = kNames.find(mapId % kEliteMapBase);
    return found == kNames.end() ? std::string() : found->second;
}

std::vector<int> getMapDialogues(int mapId) {
    // The keys are whole chapter ids, so 101 does not find chapter 1's lines. Chapter 12 ends on
    // 1616, outside its otherwise consecutive run, so a first and last id could not describe each
    // list.
    static const std::map<int, std::vector<int>> kDialogues{
        {1, {131, 132, 133, 134, 135, 136, 137}},
        {2, {138, 139, 140, 141, 142, 143, 144, 145, 146}},
        {3, {147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157}},
        {4, {158, 159, 160, 161, 162, 163, 164, 165}},
        {5, {166, 167, 168, 169, 170, 171, 172, 173, 174, 175}},
        {6, {176, 177, 178, 179, 180, 181, 182, 183, 184, 185}},
        {7, {186, 187, 188, 189, 190}},
        {8, {191, 192, 193, 194, 195}},
        {9, {196, 197, 198, 199, 200, 201, 202}},
        {10, {203, 204, 205, 206}},
        {11, {207, 208, 209, 210, 211, 212, 213}},
        {12, {1319, 1320, 1321, 1322, 1323, 1324, 1616}},
        {13, {1384, 1385, 1386, 1387, 1388}},
        {14, {1434, 1435, 1436, 1437}},
        {15, {1473, 1474, 1475, 1476, 1477, 1478, 1479}},
        {16, {1617, 1618, 1619, 1620, 1621, 1622}},
        {17, {1658, 1659, 1660, 1661, 1662}},
        {18, {1697, 1698, 1699}},
        {19, {1728, 1729, 1730}},
        {20, {1752, 1753, 1754}},
    };
    const auto found = kDialogues.find(mapId);
    return found == kDialogues.end() ? std::vector<int>() : found->second;
}
