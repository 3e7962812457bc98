#pragma once

// Program-wide numbers shared by the client and the game server: a cost, a limit or a time
// that the client shows is the one the server applies. Times are in seconds unless the name
// or the comment says milliseconds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Communication, display and speed.
inline constexpr std::uint32_t VAR_CRCVAL = 4660; // start value of the avatar checksum
inline constexpr int VAR_NET_NORMAL = 0;
inline constexpr int VAR_NET_ERROR = -1;
inline constexpr int VAR_NET_SUSPEND = -2;
inline constexpr std::uint32_t VAR_Error_Unkonw = 0xFFFFFFFFu;
inline constexpr double VAR_GAMESPEED_NORMAL = 1;
inline constexpr double VAR_GAMESPEED_QUICK = 1.5;
inline constexpr int VAR_MAX_CHAT = 20; // a channel holding more drops its oldest line first
inline constexpr int VAR_CHANNEL_WORLD = 1;
inline constexpr int VAR_CHANNEL_ORG = 2;
inline constexpr int VAR_CHANNEL_PRI = 3;
inline constexpr int VAR_VOICE_PER_BYTE = 30000; // bytes of a voice clip per chunk message
inline constexpr int VAR_VOICE_MAX_BYTE = VAR_VOICE_PER_BYTE * 3;
inline constexpr int VAR_VOICE_MAX_CACHE = 10000;
inline constexpr int VAR_CLEANTEXTURE_TICK = 2;

// Grades, jobs, slots, shops and positions.
inline constexpr int VAR_MASK_CANSELL = 1 << 1;
inline constexpr int VAR_MASK_CANUSE = 1 << 2;
inline constexpr int VAR_QUALITY_LV = 1;
inline constexpr int VAR_QUALITY_LAN = 2;
inline constexpr int VAR_QUALITY_ZI = 3;
inline constexpr int VAR_QUALITY_CHENG = 4;
inline constexpr int VAR_QUALITY_ZHUAN = 5;
inline constexpr int VAR_JOB_YU = 1;
inline constexpr int VAR_JOB_SHENG = 2;
inline constexpr int VAR_JOB_XIAN = 3;
inline constexpr int VAR_JOB_LING = 4;
// The job tables are indexed by job - 1.
inline constexpr std::array<std::string_view, 4> VAR_JOB_NAME = {"御", "圣", "仙", "灵"};
// Per job: the battle card's background, then the line-up mark.
inline constexpr std::array<std::array<std::string_view, 2>, 4> VAR_JOB_FILE = {{
    {"res/UI/card/yu2.png", "res/UI/card/yu1.png"},
    {"res/UI/card/sheng2.png", "res/UI/card/sheng1.png"},
    {"res/UI/card/xian2.png", "res/UI/card/xian1.png"},
    {"res/UI/card/ling2.png", "res/UI/card/ling1.png"},
}};
// Per job: the job icon, then the job text image.
inline constexpr std::array<std::array<std::string_view, 2>, 4> VAR_JOB_ICON_NAME = {{
    {"res/UI/card/icon_job01.png", "res/UI/card/job01.png"},
    {"res/UI/card/icon_job02.png", "res/UI/card/job02.png"},
    {"res/UI/card/icon_job03.png", "res/UI/card/job03.png"},
    {"res/UI/card/icon_job04.png", "res/UI/card/job04.png"},
}};
inline constexpr int VAR_SHOP_HUNYU = 1;
inline constexpr int VAR_SHOP_SHANGCHENG = 2;
inline constexpr int VAR_SHOP_SHENMI = 3;
inline constexpr int VAR_SHOP_SHENGWANG = 4;
inline constexpr int VAR_SHOP_LIBAO = 5;
inline constexpr int VAR_SHOP_BANGGONG = 6;
inline constexpr int VAR_EQUIP_WUQI = 1;
inline constexpr int VAR_EQUIP_TOUKUI = 2;
inline constexpr int VAR_EQUIP_YIFU = 3;
inline constexpr int VAR_EQUIP_XIANGLIAN = 4;
inline constexpr int VAR_FABAO = 1;
inline constexpr int VAR_ZUOQI = 2;
inline constexpr int VAR_Postion_InBag = 0;
inline constexpr int VAR_Postion_Member_1 = 1;
inline constexpr int VAR_Postion_Member_2 = 2;
inline constexpr int VAR_Postion_Member_3 = 3;
inline constexpr int VAR_Postion_Member_4 = 4;
inline constexpr int VAR_Postion_Member_5 = 5;
inline constexpr int VAR_Postion_Member_6 = 6;

// Player resources, progression and flags.
inline constexpr int VAR_STAMINA_CD = 300;
inline constexpr int VAR_MAX_STAMINA = 120;
inline constexpr int VAR_VIGOUR_CD = 900;
inline constexpr int VAR_MAX_VIGOUR = 20;
inline constexpr int VAR_STAMINA_ID = 2001; // mall goods id of the stamina purchase
inline constexpr int VAR_VIGOUR_ID = 2002;  // mall goods id of the vigour purchase
inline constexpr int VAR_STAMINA_BUY = 30;
inline constexpr int VAR_VIGOUR_BUY = 10;
inline constexpr int VAR_BUY_VIGOUR_GEM = 15;
inline constexpr int VAR_BUY_VIGOUR_GAIN = 10;
inline constexpr int VAR_MAX_HERO_LVL = 100;
inline constexpr int VAR_HEROCHIP_COMPOSITE_LOW_NUM = 30;
inline constexpr int VAR_HEROCHIP_COMPOSITE_MID_NUM = 30;
inline constexpr int VAR_HEROCHIP_COMPOSITE_HIGH_NUM = 30;
inline constexpr int VAR_BAG_CAPACITY_MAX = 100;
inline constexpr int VAR_CHANGENAME_COST = 100;
inline constexpr int VAR_WORSHIP_STAMINA = 30;
inline constexpr int VAR_LOGIN_AWARD_DAY = 60;
inline constexpr int VAR_WASHLEAD_MAX = 2;
inline constexpr int VAR_VIP_MAXLEVEL = 10;
// Recharged amount that reaches VIP level i + 1.
inline constexpr std::array<int, VAR_VIP_MAXLEVEL> VAR_VIP_MONEYBYLEVEL = {
    60, 300, 1000, 5000, 10000, 15000, 20000, 50000, 100000, 200000};
// Gold conversions a day, indexed by VIP level 0 to 10.
inline constexpr std::array<int, VAR_VIP_MAXLEVEL + 1> VAR_GoldConvert_Count = {5,  7,  10, 15, 20, 25,
                                                                                30, 35, 40, 45, 50};
inline constexpr std::uint32_t VAR_ALL_Mask = 0xFFFFFFFFu;
inline constexpr int VAR_INITIALED_FLAG = 1 << 0;
inline constexpr int VAR_PROLOG_FLAG = 1 << 1;

namespace define_detail {
// 50000 + 100a + 10b + c for a = 0..1, b = 0..4, c = 0..7, increasing.
constexpr std::array<int, 80> leadHeroTypes() {
    std::array<int, 80> ids{};
    std::size_t i = 0;
    for (int a = 0; a <= 1; ++a) {
        for (int b = 0; b <= 4; ++b) {
            for (int c = 0; c <= 7; ++c) {
                ids[i++] = 50000 + 100 * a + 10 * b + c;
            }
        }
    }
    return ids;
}
} // namespace define_detail

// The partner types that make a line-up member the player's lead hero, in increasing order.
inline constexpr std::array<int, 80> VAR_LEAD_HERO = define_detail::leadHeroTypes();

bool isLeadHero(int heroType);

// Battle, time, maps, ranks and tasks.
// The default battle time limit in milliseconds. Each battle carries its own limit and the
// battle scene counts down from the battle's value; nothing overwrites this one.
inline constexpr int VAR_BATTLE_TIME = 90000;
inline constexpr int VAR_ONEDAY_SEC = 86400;
inline constexpr int VAR_ONEMONTH_SEC = 2592000;
inline constexpr int VAR_ONEMONTH_DAY = 30;
inline constexpr int VAR_MAP_NUM = 20; // normal maps 1 to 20, elite maps 101 to 120
inline constexpr int VAR_LEVEL_NUM = 15;
inline constexpr int VAR_RankType_Checkpoint = 1;
inline constexpr int VAR_RankType_Charm = 2;
inline constexpr int VAR_RankType_Collection = 3;
inline constexpr int VAR_RankType_PVPBattle = 4;
inline constexpr int VAR_RankType_FloorLevel = 5;
inline constexpr int VAR_RankType_BossBattle = 6;
inline constexpr int VAR_Rank_ONEPAGE = 10;
inline constexpr int VAR_Task_Category_Daily = 1;
inline constexpr int VAR_Task_Category_Noraml = 2;
inline constexpr int VAR_Task_Category_Sys = 3;
inline constexpr int VAR_task_Category_Faction = 4;

// Recruiting, robbing, mines and exploring.
inline constexpr int VAR_GEM_FREERECRUIT_CD = 129600;
inline constexpr int VAR_NORMAL_FREERECRUIT_CD = 43200;
inline constexpr int VAR_SURE_ADVANCED_COUNT = 10;
inline constexpr int VAR_RECRUIT_GEM_ONE_COST = 300;
inline constexpr int VAR_RECRUIT_GEM_TEN_COST = 2800;
// The recruit token that pays a normal recruit.
inline constexpr int VAR_RECRUIT_ITEMTYPE = 5201;
inline constexpr int VAR_REFRESH_SHOP = 60;
inline constexpr int VAR_AVOIDROB_ITEM_TIME = 14400;
inline constexpr int VAR_AVOIDROB_ITEMTYPE = 5202;
inline constexpr int VAR_AVOID_GOLD = 10;
inline constexpr int VAR_ROB_VIGOR = 2;
inline constexpr int VAR_JINGJIE_ITEMTYPE = 5001;
inline constexpr int VAR_MINE_GAIN_TIME = 10800;
inline constexpr int VAR_MINE_CALCULATE_TIME = 600;
inline constexpr int VAR_MINE_SPEED = 6;
inline constexpr int VAR_MINE_SPEED_COST = 30;
inline constexpr int VAR_MINE_ROB_TIMES = 5;
inline constexpr int VAR_MINE_ROB_CD = 3600;
inline constexpr int VAR_OPEN_MINE_LEVEL = 30;
inline constexpr double VAR_MINE_ROB_PERCENT = 0.35;
inline constexpr int VAR_MINE_ROB_REFRESH_COST = 5;
inline constexpr int VAR_EXPLORE_COUNT = 24;
inline constexpr int VAR_EXPLORE_CD = 600;

// Activities.
inline constexpr int VAR_DUANZAO = 1;
inline constexpr int VAR_CUILIAN = 2;
inline constexpr int VAR_DAN_LOW = 1;
inline constexpr int VAR_DAN_MIDDLE = 2;
inline constexpr int VAR_DAN_HIGH = 3;
inline constexpr int VAR_DAN_REFINECOUNT = 3;
inline constexpr int VAR_DANMAKE_TIME = 14400;
inline constexpr int VAR_DANMAKE_GAIN_JINGYAN = 1;
inline constexpr int VAR_DANMAKE_GAIN_JINJIE = 2;
inline constexpr int VAR_TURNTABLECOUNT = 2;
inline constexpr int VAR_TURNTABLE_GEM_COST = 68;
inline constexpr int VAR_CRAZYDROP_TIME = 60000; // milliseconds
inline constexpr int VAR_CRAZYDROP_TIMES = 2;
inline constexpr int VAR_CRAZYDROP_CD = 3600;
inline constexpr int VAR_CORNUCOPIA_MAX = 8;
inline constexpr int VAR_CORNUCOPIA_CD = 604800;
inline constexpr int VAR_GATHERSOUR_MAX = 5;
inline constexpr int VAR_GATHERSOUR_FREE = 1;
inline constexpr int VAR_WORLDBOSS_TIME = 3600;
inline constexpr int VAR_BOSSBATTLE_CD = 90;
inline constexpr int VAR_BOSSBATTLE_MAX = 999;
inline constexpr int VAR_EXPEL_DAN = 1;
inline constexpr int VAR_EXPEL_QUN = 2;
inline constexpr int VAR_EXPEL_CD = 30;
inline constexpr int VAR_EXPEL_COUNT = 3;
inline constexpr int VAR_GAIN_TREASURE_EXP_STAMINA = 25;
inline constexpr int VAR_GAIN_EXP_DAN_STAMINA = 20;
inline constexpr int VAR_GAIN_TREASURE_EXP_COUNT = 3;
inline constexpr int VAR_GAIN_EXP_DAN_COUNT = 3;
inline constexpr int VAR_TREASURE_INTENSIFY_GOLD = 10;

// Clan.
inline constexpr int VAR_TODAYCONTRIBUTION_MAX = 500;
inline constexpr int VAR_FACTION_ELDER_MAX = 3;
inline constexpr int VAR_DONATE_MAX_COUNT = 1;
inline constexpr int VAR_ATTACK_FACTION_BOSS_COUNT = 10;
inline constexpr int VAR_FACTION_BOSS_RESET_TIME = 172800;
inline constexpr int VAR_ATK_FACTION_BOSS_TIME = 86400;
