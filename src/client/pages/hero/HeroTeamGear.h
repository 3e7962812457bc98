#pragma once

// The team view's six gear slots: the four equipment slots by wearing place, then the artefact
// and the mount.

#include <array>
#include <string>

struct GearSlot {
    bool treasure = false;
    int key = 0; // the equipment slot or the treasure category
    const char* panel;
    const char* button;
    const char* badge;
    const char* levelText;
    const char* name;
    const char* emptyImage;
};

inline constexpr const char* kGearSound = "eft_equip_click";

inline constexpr std::array<GearSlot, 6> kGearSlots = {{
    {false, 1, "pnl_wuqi", "btn_wuqitu", "img_wuqidengji", "lbt_wuqidengji", "lbt_wuqiming",
     "res/UI/zhenrong/img_wuqi.png"},
    {false, 2, "pnl_toukui", "btn_toukui", "img_toukuidengji", "lbt_toukuidengji", "lbt_toukuiming",
     "res/UI/zhenrong/img_toukui.png"},
    {false, 3, "pnl_yifu", "btn_yifu", "img_yifudengji", "lbt_yifudengji", "lbt_yifuming",
     "res/UI/zhenrong/img_yifu.png"},
    {false, 4, "pnl_xianglian", "btn_xianglian", "img_xiangliandengji", "lbt_xiangliandengji",
     "lbt_xianglianming", "res/UI/zhenrong/img_xianglian.png"},
    {true, 1, "pnl_fabao", "btn_fabao", "img_fabaodengji", "lbt_fabaodengji", "lbt_fabaoming",
     "res/UI/zhenrong/img_fabao.png"},
    {true, 2, "pnl_zuoqi", "btn_zuoqi", "img_zuoqidengji", "lbt_zuoqidengji", "lbt_zuoqiming",
     "res/UI/zhenrong/img_zuoqi.png"},
}};
