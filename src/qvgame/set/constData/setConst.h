// The keys of the player's settings map (module record MODULE_TYPE_C_DEFINE_SET)
// and the texts of the settings screens. Stored records and other features
// depend on these numbers; never renumber a key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::setConst {

// --- protection: switches, thresholds in percent, automatic purchase ---
inline constexpr int64_t BH_LEFT_ID = 0;        // +1 HP, +2 MP, +3 recall scroll, +4 random-teleport scroll
inline constexpr int64_t BH_SLIDER_ID = 10;
inline constexpr int64_t BH_HP_VALUE = BH_SLIDER_ID + 1;
inline constexpr int64_t BH_MP_VALUE = BH_SLIDER_ID + 2;
inline constexpr int64_t BH_HC_VALUE = BH_SLIDER_ID + 3;
inline constexpr int64_t BH_SJ_VALUE = BH_SLIDER_ID + 4;
inline constexpr int64_t BH_RIGHT_ID = 20;      // +3 buy recall scrolls, +4 buy random-teleport scrolls
inline constexpr int64_t XT_AUTO_BUY_MED = 30;  // buy potions

// --- system ---
inline constexpr int64_t XT_SLIDER_ID = 100;    // +1 music volume, +2 effect volume
inline constexpr int64_t XT_LEFT_ID = 110;      // system switch row i at XT_LEFT_ID + 2 + i
inline constexpr int64_t XT_JIAOYI_ID = 130;
inline constexpr int64_t XT_JUJUE_HAOYOU = 131;
inline constexpr int64_t XT_JUJUE_VIPHY = 132;

// --- hide toggles 221..229: others, other guilds, monsters, weapons and clothes, wings, titles, pets,
// summons, skill effects ---
inline constexpr int64_t XT_SHOW_ID = FeatureConsts::kShowToggleBase;
inline constexpr int64_t XT_SHOW_GUILD = FeatureConsts::kShowGuildToggle;
inline constexpr int64_t XT_SHOW_EDN = 230;
inline constexpr int64_t KSPB = 240;           // quick hide
inline constexpr int64_t LJ_IS_CHECKED = 250;  // +11: combo skill in automatic play

// --- pick-up (every key above SQ_CKECK_ID only refreshes the pick-up filter) ---
inline constexpr int64_t SQ_GET_ID = 290;
inline constexpr int64_t SQ_CKECK_ID = 300;
inline constexpr int64_t SQ_ITEM_ID = SQ_CKECK_ID + 9;
inline constexpr std::array<int64_t, 9> CHECK_BTN_INDEX_TO_ID = {301, 302, 303, 304, 305, 306, 307, 308, 309};
inline constexpr std::array<int64_t, 8> CHECK_BTN_INDEX_TO_ID2 = {301, 302, 303, 304, 305, 306, 307, 308};
inline constexpr std::array<int64_t, 4> SELECT_BTN_INDEX_TO_ID = {311, 312, 313, 314};
// The pick-up kind key of a drop's client type (the major item kind for
// items; 200 copper, 300 ingots, 400 diamonds, 500 exclusive ingots, 600
// experience jade); an item kind without an entry counts as SQ_ITEM_ID.
inline const std::map<int, int64_t>& DROP_TYPE() {
  static const std::map<int, int64_t> m = {{200, SQ_CKECK_ID + 1}, {300, SQ_CKECK_ID + 2}, {500, SQ_CKECK_ID + 2},
                                           {400, SQ_CKECK_ID + 3}, {1, SQ_CKECK_ID + 4},   {2, SQ_CKECK_ID + 5},
                                           {600, SQ_CKECK_ID + 6}, {4, SQ_CKECK_ID + 7},   {6, SQ_CKECK_ID + 8}};
  return m;
}
// Drop config ids shown as experience jade.
inline const std::set<int64_t>& JYY_ITEM_ID_CONST() { return FeatureConsts::experienceJadeDrops(); }

// --- recycling: switch key START + (family - 1) * 10 + extra, limit = switch + 5 ---
inline constexpr int64_t BAG_RECYCLE_START_INDEX = 500;
// The limits the recycle settings window offers for its rows 2 to 7 (the
// stage families; row 1 takes its limits from RecycleLimitData): texts and
// the stored values, parallel, by row.
inline const std::map<int, std::vector<std::string>>& BAG_RECYCLE_SHOW_TAB() {
  static const std::map<int, std::vector<std::string>> m = [] {
    std::map<int, std::vector<std::string>> rows;
    for (int r = 2; r <= 7; ++r)
      for (int stage = 1; stage <= 10; ++stage) rows[r].push_back(std::to_string(stage) + "阶");
    return rows;
  }();
  return m;
}
inline const std::map<int, std::vector<int64_t>>& BAG_RECYCLE_VALUE_TAB() {
  static const std::map<int, std::vector<int64_t>> m = [] {
    std::map<int, std::vector<int64_t>> rows;
    for (int r = 2; r <= 7; ++r)
      for (int64_t stage = 1; stage <= 10; ++stage) rows[r].push_back(stage);
    return rows;
  }();
  return m;
}
inline constexpr int64_t PET_SKIN_SWALLOW_INDEX = 600;

// --- keys other features keep here ---
inline constexpr int64_t CHAT_AUTO_PLAYER = 700;  // + channel id
inline constexpr int64_t CHAT_SHOW_MES = 720;     // + channel id
inline constexpr int64_t CHAT_NO_VIP_MESSS = 740;
inline constexpr int64_t HHZP_IS_NORICE = 741;
inline constexpr int64_t LONGYIN_FJ_LV = 742;
inline constexpr int64_t XINGXIU_FJ_LV = 743;
inline constexpr int64_t SHENWEN_FJ_COLOR = 744;
inline constexpr int64_t SHENWEN_FJ_STAR = 745;
inline constexpr int64_t SHFB_ENTERED = 746;
inline constexpr int64_t GZ_TASK_NOTICE_ID = 750;  // + task type
inline constexpr int64_t HJTLDTIPS = 770;          // + server day 1..7
inline constexpr int64_t ZYBOSS = 780;

// --- screen texts ---
inline constexpr std::array<const char*, 9> SHOW_TITLE = {"屏蔽其他玩家", "屏蔽其他帮会玩家", "屏蔽怪物",
                                                          "屏蔽玩家武器衣服", "屏蔽翅膀", "屏蔽称号",
                                                          "屏蔽宠物", "屏蔽召唤物", "屏蔽技能特效"};
// The system switch list, row i at XT_LEFT_ID + 2 + i (row 5 hides the martial-soul incubation button).
inline constexpr std::array<const char*, 5> SHOW_TITLE_XITONG = {"拒绝交易", "拒绝组队邀请", "屏蔽他人聊天气泡",
                                                                 "关闭震屏效果", "隐藏武魂孵化按钮"};
// The pet-skin swallow rows, row i at PET_SKIN_SWALLOW_INDEX + i.
inline constexpr std::array<const char*, 9> PET_SKIN_SETLIST_NAME = {
    "宠物皮肤碎片", "宠物皮肤卡", "宠物进阶丹", "宠物经验丹", "宠物技能书", "宠物装备", "宠物坐骑丹", "宠物饰品", "图腾"};
// The pick-up screen's level-limit selector: labels and the stored values.
inline constexpr std::array<const char*, 8> AUTO_SELECT_EQUIP_SHOW = {"1级", "30级", "40级", "50级",
                                                                      "60级", "1转", "2转", "3转"};
inline constexpr std::array<int64_t, 8> AUTO_SELECT_EQUIP_VALUE = {1, 30, 40, 50, 60, 1000, 2000, 3000};
// The secondary-equipment colour selector: labels and stored colour indexes.
inline constexpr std::array<const char*, 5> AUTO_SELECT_FUZHUANG_SHOW = {"白色", "绿色", "蓝色", "紫色", "橙色"};
inline constexpr std::array<int64_t, 5> AUTO_SELECT_FUZHUANG_VALUE = {1, 2, 3, 4, 5};
inline constexpr std::array<const char*, 4> BAOHU_TITLE_TEXT = {"生命低于%s时使用药品", "魔法低于%s时使用药品",
                                                                "生命低于%s时使用回城卷", "生命低于%s时使用随机卷"};

}  // namespace game::setConst
