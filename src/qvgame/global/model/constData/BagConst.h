// The inventory's fixed values: item kinds, the keys of an item's extra data,
// item flag bits, equipment slots, package sizes, particular items, item sets
// with their own handling, the notice texts and marks, the bag, warehouse and
// combining menus, and the VIP gates and levels of recycling. Nothing here
// changes after start; a key without a row reads as absent.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game::BagConst {

// Major kinds (item type / 1000000); ITEM_TYPE_GUARD is a family code (item type / 100000).
namespace ITEM_TYPE {
inline constexpr int64_t ITEM_TYPE_EQUIP = 1;
inline constexpr int64_t ITEM_TYPE_CAILIAO = 4;
inline constexpr int64_t ITEM_TYPE_FUZHUANG = 6;
inline constexpr int64_t ITEM_TYPE_XINGMING = 7;
inline constexpr int64_t ITEM_TYPE_SHENWEN = 8;
inline constexpr int64_t ITEM_TYPE_XINGXIU = 9;
inline constexpr int64_t ITEM_TYPE_SHENHUN = 10;
inline constexpr int64_t ITEM_TYPE_SHENGZHUANG = 11;
inline constexpr int64_t ITEM_TYPE_LY = 12;
inline constexpr int64_t ITEM_TYPE_GUARD = 13;
}  // namespace ITEM_TYPE

// The major kinds the general equipment test accepts.
inline const std::set<int64_t> EQUIP_TYPES{ITEM_TYPE::ITEM_TYPE_EQUIP, ITEM_TYPE::ITEM_TYPE_FUZHUANG};
// The major kinds worn rather than used when double-tapped or used from the bag.
inline const std::set<int64_t> DCLICK_PUT_ON_EQUIP{ITEM_TYPE::ITEM_TYPE_EQUIP, ITEM_TYPE::ITEM_TYPE_FUZHUANG,
                                                   ITEM_TYPE::ITEM_TYPE_SHENHUN, ITEM_TYPE::ITEM_TYPE_SHENGZHUANG,
                                                   ITEM_TYPE::ITEM_TYPE_XINGXIU, ITEM_TYPE::ITEM_TYPE_SHENWEN};
// Job-and-sex code (units digit) -> {sex required, job required}; 0 is no requirement.
inline const std::map<int64_t, std::pair<int64_t, int64_t>> THE_EQUIP_TAIL_NUM{
    {0, {0, 0}}, {1, {0, 1}}, {2, {1, 1}}, {3, {2, 1}}, {4, {0, 2}},
    {5, {1, 2}}, {6, {2, 2}}, {7, {0, 4}}, {8, {1, 4}}, {9, {2, 4}}};
// The highest fusion level of ordinary equipment.
inline constexpr int64_t EQUIP_FUSION_MAX_LV = 10;
// The family digit of legend equipment.
inline constexpr int64_t ITEM_TYPE_lEGEND_EQUIP = 4;

// Keys of an item's extra data, as the server numbers them. Key 7 is the
// guardian piece's attribute percentage, read by its number.
namespace ITEM_FIELD_DATA_TYPE {
inline constexpr int64_t ITEM_FIELD_DATA_PILE_NUM = 1;
inline constexpr int64_t ITEM_FIELD_DATA_MERGED_LEVEL = 2;
inline constexpr int64_t ITEM_SOUL_LEVEL = 3;
inline constexpr int64_t ITEM_FIEDL_DATA_TEXTURE_LEVEL = 4;
inline constexpr int64_t ITEM_FIELD_DATA_WUHUN_STAR_LEVEL = 5;
inline constexpr int64_t ITEM_FIEDL_DATA_SUPER_LEVEL = 6;
inline constexpr int64_t ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL = 8;
inline constexpr int64_t ITEM_FIEDL_DATA_DEPUTY_LEVEL = 9;
inline constexpr int64_t ITEM_FIELD_DATA_STORE_EXP = 10;
inline constexpr int64_t ITEM_FIELD_DATA_STORE_SPIRIT_EXP = 11;
inline constexpr int64_t ITEM_FIELD_DATA_EXPIRE_LUCKY = 12;
inline constexpr int64_t ITEM_FIELD_DATA_ADDTION_LVE = 13;
inline constexpr int64_t ITEM_FIELD_DATA_EXPIRE_TIME = 14;
inline constexpr int64_t ITEM_FIELD_DATA_SECRET_BOX = 15;
}  // namespace ITEM_FIELD_DATA_TYPE
inline constexpr int64_t GUARD_PERCENT_KEY = 7;

// Item flag bits.
namespace ITEM_FLAG {
inline constexpr int64_t ITEMFLAG_EXCHANGE_DISABLE = 1;
inline constexpr int64_t ITEMFLAG_STORAGE_DISABLE = 2;
inline constexpr int64_t ITEMFLAG_CIRCULATE_DISABLE = 4;
inline constexpr int64_t ITEMFLAG_EXPIRE_PIPLE = 8;
}  // namespace ITEM_FLAG

// Slots: the slot digits of an equipment item type, the grid of a worn
// package and the legend positions are one numbering.
inline constexpr int64_t POSITION_WEAPON = 1;
inline constexpr int64_t POSITION_ARMOR = 2;
inline constexpr int64_t POSITION_HELMET = 3;
inline constexpr int64_t POSITION_NECKLACE = 4;
inline constexpr int64_t POSITION_HAND_L = 5;
inline constexpr int64_t POSITION_HAND_R = 6;
inline constexpr int64_t POSITION_RING_L = 7;
inline constexpr int64_t POSITION_RING_R = 8;
inline constexpr int64_t POSITION_GIRDLE = 9;
inline constexpr int64_t POSITION_SHOES = 10;
inline constexpr int64_t POSITION_TEJIE_RING = 11;
inline constexpr int64_t POSITION_GUANYIN = 12;
inline constexpr int64_t POSITION_CLOAK = 13;
inline constexpr int64_t POSITION_MASK = 14;
inline constexpr int64_t POSITION_LULL_RING = 15;
inline constexpr int64_t POSITION_REBORN_RING = 16;
inline constexpr int64_t POSITION_REBORN_JIN = 17;
inline constexpr int64_t POSITION_REBORN_TU = 21;
inline constexpr int64_t POSITION_MEDAL_EQUIP = 22;
inline constexpr int64_t POSITION_ZUZHOU_EQUIP = 23;
inline constexpr int64_t POSITION_HUTI_EQUIP = 24;
inline constexpr int64_t POSITION_DEF_SHOULDER_L = 28;
inline constexpr int64_t POSITION_DEF_SHOULDER_R = 29;
inline constexpr int64_t POSITION_DEF_KNEE_L = 30;
inline constexpr int64_t POSITION_DEF_KNEE_R = 31;
inline constexpr int64_t POSITION_WAR_CHESS = 32;
inline constexpr int64_t POSITION_DRAG_VEIN = 33;

// The slots of worn ordinary gear, in the order the worn-gear counts walk them.
inline const std::vector<int64_t> _ALLEQUIPPOS{POSITION_WEAPON, POSITION_ARMOR,  POSITION_HELMET,
                                               POSITION_NECKLACE, POSITION_HAND_L, POSITION_HAND_R,
                                               POSITION_RING_L,   POSITION_RING_R, POSITION_GIRDLE,
                                               POSITION_SHOES};
// Digit floor(item_type % 100000 / 10000) of a god-equipment item -> its slot.
inline const std::map<int64_t, int64_t> _EQUIP_POS{{1, POSITION_WEAPON}, {2, POSITION_ARMOR},  {3, POSITION_HELMET},
                                                   {4, POSITION_NECKLACE}, {5, POSITION_HAND_L}, {6, POSITION_RING_L},
                                                   {7, POSITION_GIRDLE}, {8, POSITION_SHOES}};

// Package sizes.
inline constexpr int64_t BAG_GRID_NUM = 96;
inline constexpr int64_t BAG_GRID_NUM_VIP5 = 384;
inline constexpr int64_t BAG_GRID_NUM_VIP = 192;
inline constexpr int64_t CAGNKU_GRID_NUM = 192;
inline constexpr int64_t CAGNKU_GRID_UN_LOCKNUM = 48;
inline constexpr int64_t TREASURE_GRID_NUM = 200;
inline constexpr int64_t XINGMING_GRID_NUM = 96;
inline constexpr int64_t SHENWEN_GRID_NUM = 96;
inline constexpr int64_t HUNSHI_GRID_NUM = 96;

// Particular items.
inline constexpr int64_t BAG_ITEM_TYPE_ID_ZFY = 5022001;
inline constexpr int64_t BAG_ITEM_TYPE_ID_CALLTEAM = 5023011;
inline constexpr int64_t BAG_ITEM_TYPE_ID_CALLGUIlD = 5023012;
inline constexpr int64_t BAG_ITEM_TYPE_ID_REDPAPER = 5023015;
inline constexpr int64_t BAG_ITEM_TYPE_ID_FBJUANZHOU = 5023016;
inline constexpr int64_t ItemTypeId_3030011 = 3030011;
inline constexpr int64_t ItemTypeId_3030012 = 3030012;
inline constexpr int64_t ItemTypeId_3030013 = 3030013;
inline constexpr int64_t ItemTypeId_3030014 = 3030014;
inline constexpr int64_t ItemTypeId_4020101 = 4020101;
inline constexpr int64_t ItemTypeId_4020102 = 4020102;
inline constexpr int64_t ItemTypeId_4020103 = 4020103;
inline constexpr int64_t ItemTypeId_4070600 = 4070600;
inline constexpr int64_t ItemTypeId_4080116 = 4080116;
inline constexpr int64_t ItemTypeId_4080117 = 4080117;
inline constexpr int64_t ItemTypeId_5023017 = 5023017;
inline constexpr int64_t ItemTypeId_5023024 = 5023024;
inline constexpr int64_t ItemTypeId_5023026 = 5023026;
inline constexpr int64_t ItemTypeId_5025201 = 5025201;
inline constexpr int64_t ItemTypeId_5043004 = 5043004;
inline constexpr int64_t ItemTypeId_5043005 = 5043005;

// Daily use limit of the cultivation pills.
inline const std::map<int64_t, int64_t> XWD_LIMIT_NUM{{ItemTypeId_4020101, 10}, {ItemTypeId_4020102, 5},
                                                      {ItemTypeId_4020103, 3}};
inline const std::set<int64_t> KUAFU_NOT_ALLOW_USE{5030001, 5030002, BAG_ITEM_TYPE_ID_CALLTEAM,
                                                   BAG_ITEM_TYPE_ID_CALLGUIlD, ItemTypeId_5023026};
inline const std::set<int64_t> SaveExpItems{5043001, 5043002, 5043003, 5043004, 5043005};
inline const std::set<int64_t> SpiritItem{5044001, 5044002, 5044003, 5044004, 5044005};
inline const std::set<int64_t> XiuWeiDan{ItemTypeId_4020101, ItemTypeId_4020102, ItemTypeId_4020103};
inline const std::map<int64_t, int64_t> ZiZhiDanItems{};
inline const std::set<int64_t> PIGGY_BANK_TAB{5033012, 5033013, 5033014};
inline const std::set<int64_t> HUANHUA_GIFT{};
// The appearance gifts.
inline const std::set<int64_t>& SPECIAL_GIFT = HUANHUA_GIFT;

// Item gain notices: silent sources, the silent ones that still write the
// two lines, and the line templates by change kind.
inline const std::set<int64_t> SOURCE_TYPE{1001, 1002, 1003, 1004};
inline const std::set<int64_t> SOURCE_SHOWTIP_TYPE{1003, 1004};
inline const std::map<int64_t, std::string> TIPS_TEXT{{0, "获得%s×{0}"}, {1, "失去%s×{0}"}};
inline const std::map<int64_t, std::string> TIPS_TEXT2{
    {0, "获得<font color='%s'>[%s]%s</font>×%s"}, {1, "失去<font color='%s'>[%s]%s</font>×%s"},
    {2, "消耗<font color='%s'>[%s]%s</font>×%s"}, {3, "回收<font color='%s'>[%s]%s</font>×%s"}};

// Marks and texts.
inline const std::string BAG_ITEM_STATE_UP = "bag_state_up.png";
inline const std::string BAG_ITEM_STATE_CANNOT_USE = "bag_state_cannot_use.png";
inline const std::vector<std::string> QUALITY_TO_STR{"普通", "优秀", "精良", "史诗", "传说", "神话", "至尊"};
inline const std::map<int64_t, std::string> ITEM_COLOR_NAME{{0, "无"}, {1, "白"}, {2, "绿"}, {3, "蓝"},
                                                             {4, "紫"}, {5, "橙"}, {6, "红"}, {7, "金"}};
inline const std::vector<std::string> JinJiePrefix{"一阶", "二阶", "三阶", "四阶", "五阶"};
inline const std::vector<int64_t> SHOWEFFECT{0, 50};
inline constexpr double CLICK_DELAY_TIME = 0.25;

// A row of the bag or warehouse menu: label, package, optional major kinds, counter shown.
struct MenuRow {
  std::string name;
  int64_t pagkage_type = 0;
  std::vector<int64_t> big_type;  // empty: the whole package
  bool showVolume = false;
};
const std::vector<MenuRow>& BagMenueInfo();
const std::vector<MenuRow>& CangKuMenueInfo();
struct CombineRow {
  std::string name;
  std::vector<int64_t> item_types;  // at most 9
  int64_t descId = 0;
};
const std::vector<CombineRow>& CombineMenueCfg();
// The book page, whose use opens the combining tab on the book-page entry.
inline constexpr int64_t BAG_ITEM_TYPE_ID_SHUYE = 5020001;
// Badge of the combining tab, and of the first four entries of its menu (later entries have none).
inline constexpr int64_t CombineRedDot = 1901;
inline constexpr int64_t RecycleRedDot = 1905;
inline const std::vector<int64_t> CombineMenueRedDot{1903, 1904, 1906, 1907};
// Besides the experience jades, the items whose count changes make the combining window recount.
inline const std::set<int64_t> CombineRefreshItems{4010301, BAG_ITEM_TYPE_ID_SHUYE, 5025101, 5025102};

// VIP gates and recycling.
inline constexpr int64_t BagRecycleVip = 3;
inline constexpr int64_t BagCangKuVip = 2;
inline constexpr int64_t AutoRecycleVip = 1;
inline const std::vector<int64_t> AutoRecylLevel{60, 90, 1, 2, 4};
inline constexpr int64_t Recycle_DefauleQhValue = 0;
inline constexpr int64_t Recycle_MinLevel = 20;
inline const std::vector<std::pair<int64_t, int64_t>> RecycleLevel{{150, 0}, {1080, 1070}, {2080, 2070}, {3080, 3070}};
inline const std::vector<std::string> RecycleLevelName{"150级", "1转80级", "2转80级", "3转80级"};
inline constexpr int64_t OpenRecycleView_Bag = 1;
inline constexpr int64_t OpenRecycleView_XunBao = 2;

// Lookups that read absent as nothing.
template <class M>
const typename M::mapped_type* find(const M& m, int64_t key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace game::BagConst
