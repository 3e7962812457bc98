/*
 * Picks what the level-up page shows for a player level by searching a fixed table of rows and
 * turning the match into the public announcement type. A level without a row falls back to one
 * shared reminder, so the lookup has an answer for every integer. The rows hold plain pointers to
 * string literals, and the conversion copies them into strings that the caller owns. Nothing here
 * changes after start-up, so calls may come in any order.
 */
#include "CH/ch_common/LevelUpAnnouncement.h"

#include <algorithm>
#include <array>

namespace {

// Rows are filled by position, so a new or moved field means touching each row of the table as
// well as the reminder.
struct AnnouncementRow {
    int level;
    // Empty means the announcement carries no page to open. This is independent of the image:
    // level 2 has an image but no page.
    std::optional<FunctionPage> page;
    const char* text;
    // Must be tested before it becomes a string, since building a std::string from a null pointer
    // is undefined.
    const char* image; // nullptr: no button image
};

// Shared by levels 3, 4, 6 and 10, which open no feature and so have neither page nor image.
constexpr const char* kKeepGoing = "#FF993300恭喜升级！请继续努力，随着等级的提升会有新功能开放！";

// The size must match the rows: 30 for levels 2 to 31 plus 35, 40, 45 and 50 make 34. Too many
// rows fail to compile, but too few leave zeroed rows with level 0 and a null text, which a lookup
// of level 0 would then match. Levels should stay unique, because the search stops at the first
// match.
const std::array<AnnouncementRow, 34> kAnnouncements = {{
    {2, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【招募】#FF993300，可前往主界面#FFCC33FF【封神台】#FF993300进行招募！",
     "res/UI/GongYong/btn_zhaomu.png"},
    {3, std::nullopt, kKeepGoing, nullptr},
    {4, std::nullopt, kKeepGoing, nullptr},
    {5, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【修炼】#FF993300，可前往主界面#FFCC33FF【修仙殿】#FF993300进行修炼！",
     "res/UI/main/btn_xiulian.png"},
    {6, std::nullopt, kKeepGoing, nullptr},
    {7, FunctionPage::Lineup, "#FF993300恭喜开启#FFCC33FF【上阵位置5】#FF993300！",
     "res/UI/GongYong/btn_zhenrong.png"},
    {8, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【聚宝盆】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300进行聚宝！",
     "res/UI/huodong/img_shenxianshu3.png"},
    {9, FunctionPage::RoundReward,
     "#FF993300恭喜开启#FFCC33FF【演周易】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_shenxianshu2.png"},
    {10, std::nullopt, kKeepGoing, nullptr},
    // The map page opens on its normal levels; it carries the toggle to the elite ones.
    {11, FunctionPage::NormalMap, "#FF993300恭喜开启#FFCC33FF【精英关卡】#FF993300！",
     "res/UI/guanqia/btn_jingying.png"},
    {12, FunctionPage::Lineup, "#FF993300恭喜开启#FFCC33FF【上阵位置6】#FF993300！",
     "res/UI/GongYong/btn_zhenrong.png"},
    {13, FunctionPage::HeroRefine,
     "#FF993300恭喜开启#FFCC33FF【炼化】#FF993300，可前往主界面#FFCC33FF【修仙殿】#FF993300查看！",
     "res/UI/main/btn_lianhua.png"},
    {14, FunctionPage::CrazyDrop,
     "#FF993300恭喜开启#FFCC33FF【天降元宝】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_shenxianshu1.png"},
    {15, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【晋阶】#FF993300，可前往主界面#FFCC33FF【修仙殿】#FF993300进行晋阶！",
     "res/UI/main/btn_jinjie.png"},
    {16, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【斗法】#FF993300，可前往主界面#FFCC33FF【蓬莱岛】#FF993300参与斗法！",
     "res/UI/store/btn_doufa.png"},
    // The bank is the activity hall's tab that the page id Rank opens.
    {17, FunctionPage::Rank,
     "#FF993300恭喜开启#FFCC33FF【招财】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_zhaocaifu.png"},
    {18, FunctionPage::Loot,
     "#FF993300恭喜开启#FFCC33FF【夺宝】#FF993300，可前往主界面#FFCC33FF【蓬莱岛】#FF993300参与夺宝！",
     "res/UI/GongYong/btn_duobao.png"},
    {19, FunctionPage::BossBattle, "#FF993300恭喜开启#FFCC33FF【东海异兽】#FF993300，可前往主界面查看！",
     "res/UI/shijieboss/img_icon.png"},
    {20, FunctionPage::GainExpDan,
     "#FF993300恭喜开启#FFCC33FF【论道峰】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/shilianku/btn_icon2.png"},
    {21, FunctionPage::WashLead,
     "#FF993300恭喜开启#FFCC33FF【化神】#FF993300，可前往主界面#FFCC33FF【列阵楼】#FF993300查看！",
     "res/UI/huashen/btn_huashen.png"},
    {22, std::nullopt,
     "#FF993300恭喜开启#FFCC33FF【摘星楼】#FF993300，可前往主界面#FFCC33FF【摘星楼】#FF993300查看！",
     "res/UI/zhaixinglou/img_icon.png"},
    {23, FunctionPage::GainTreasureExp,
     "#FF993300恭喜开启#FFCC33FF【试练窟】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/shilianku/btn_icon.png"},
    {24, FunctionPage::DanMake,
     "#FF993300恭喜开启#FFCC33FF【炼丹炉】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300炼制丹药！",
     "res/UI/huodong/img_liandanlu.png"},
    {25, FunctionPage::MysteryStore, "#FF993300恭喜开启#FFCC33FF【黑市】#FF993300，可前往查看！",
     "res/UI/store/btn_shenmishangdian.png"},
    {26, FunctionPage::ExpelPiXiu,
     "#FF993300恭喜开启#FFCC33FF【殴打貔貅】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_pixiu.png"},
    {27, FunctionPage::GatherSour,
     "#FF993300恭喜开启#FFCC33FF【聚魂】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_juhun.png"},
    {28, FunctionPage::WeaponMake,
     "#FF993300恭喜开启#FFCC33FF【神兵奇甲】#FF993300，可前往主界面#FFCC33FF【昆仑山】#FF993300查看！",
     "res/UI/huodong/img_shenbingqijia.png"},
    {29, FunctionPage::Matrix,
     "#FF993300恭喜开启#FFCC33FF【法阵】#FF993300，可前往主界面#FFCC33FF【列阵楼】#FF993300查看！",
     "res/UI/GongYong/btn_fazhen.png"},
    {30, FunctionPage::Mine,
     "#FF993300恭喜开启#FFCC33FF【灵脉】#FF993300，可前往主界面#FFCC33FF【蓬莱岛】#FF993300查看！",
     "res/UI/lingmai/img_icon.png"},
    {31, FunctionPage::Faction,
     "#FF993300恭喜开启#FFCC33FF【仙派】#FF993300，可前往主界面#FFCC33FF【仙派】#FF993300查看！",
     "res/UI/bangpai/bangpaiditu/img_icon.png"},
    {35, FunctionPage::HeroEvolve, "#FF993300恭喜升到35级，主角已满足晋阶等级，可前往晋阶！",
     "res/UI/main/btn_jinjie.png"},
    {40, FunctionPage::HeroEvolve, "#FF993300恭喜升到40级，主角已满足晋阶等级，可前往晋阶！",
     "res/UI/main/btn_jinjie.png"},
    {45, FunctionPage::HeroEvolve, "#FF993300恭喜升到45级，主角已满足晋阶等级，可前往晋阶！",
     "res/UI/main/btn_jinjie.png"},
    {50, FunctionPage::HeroEvolve, "#FF993300恭喜升到50级，主角已满足晋阶等级，可前往晋阶！",
     "res/UI/main/btn_jinjie.png"},
}};

// The level 0 here is only a filler. This row stands outside the table, so its level is never
// compared.
const AnnouncementRow kTrainingReminder = {0, FunctionPage::HeroTrain,
                                           "#FF993300恭喜升级，可前往修炼界面为小伙伴升级！",
                                           "res/UI/main/btn_xiulian.png"};

// Converts a row of either source, table or reminder, into a result that keeps no pointer into the
// row.
FunctionAnnouncement announcementOf(const AnnouncementRow& row) {
    FunctionAnnouncement result{row.page, row.text, std::nullopt};
    // A null image leaves the optional empty, which callers can tell apart from an empty path.
    if (row.image != nullptr) {
        result.image = row.image;
    }
    return result;
}

} // namespace

// Level 13 finds its own row and yields the HeroRefine page, while level 32 finds none and yields
// the reminder, as do level 1 and anything above 50.
FunctionAnnouncement ch_getNewFunctionDescribe(int level) {
    const auto found = std::find_if(kAnnouncements.begin(), kAnnouncements.end(),
                                    [level](const AnnouncementRow& row) { return row.level == level; });
    // The end iterator must not be dereferenced, so the reminder is chosen before any row is read.
    return announcementOf(found != kAnnouncements.end() ? *found : kTrainingReminder);
}
