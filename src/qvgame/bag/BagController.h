// The inventory's controller: the one place every feature asks about items.
// It hands the server's item messages to the item store (BagModel), turns
// item gains into notices and quick-use offers, answers counts, records,
// kinds, slots and levels decoded from item type ids and whether a piece
// beats the worn one, and sends the player's use, wear, take-off, store,
// discard and recycle requests. None of its actions changes the store: each
// ends in a tip, a confirmation, a jump or one message to the server, and
// the result comes back as item synchronisation.
//
// Kind tests answer true, false or no value (std::nullopt); every caller
// reads no value as false.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseController.h"

namespace qv {
class Widget;
}

namespace game {

class BagController : public BaseController {
  CLIENT_CLASS(BagController, BaseController, "qvgame.bag.BagController")

 public:
  using Tri = std::optional<bool>;

  // The published controller, or nullptr before it is made.
  static BagController* instance();

  void ctor(int);
  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;
  void userInfoReset() override;
  BagModel& model();

  // --- server messages ---
  void synchro_item_info(const core::NetMessage& m);
  void package_base_info(const core::NetMessage& m);
  void package_size_begin(const core::NetMessage& m);
  void package_size_end(const core::NetMessage& m);
  void synchro_item_num(const core::NetMessage& m);
  void super_result(const core::NetMessage& m);
  void update_item_base_info(const core::NetMessage& m);
  void equip_recycling_result(const core::NetMessage& m);
  // The gain and loss notice; features that hand out items after their own
  // animation replay it with no record, kind 0, the item type and the count.
  void synchro_item_num(const core::Value& record, int64_t kind, int64_t itemType, int64_t num,
                        const core::Value& source = core::Value());

  // --- item look-up ---
  void setReqItemType(std::optional<int64_t> itemType, const core::Value& reqJob = core::Value());
  int64_t reqItemType() const { return req_item_type; }

  // --- queries (the bag unless a package is given) ---
  int64_t getItemCount(int64_t itemType, std::optional<int64_t> packageType = std::nullopt);
  // How many of an item the bag holds; 0 while there is no bag yet.
  static int64_t countInBag(int64_t itemType);
  int64_t getBagItemJinJieNum(int64_t itemType, int64_t level, std::optional<int64_t> packageType = std::nullopt);
  std::vector<int64_t> getItemsById(int64_t itemType);
  std::vector<core::Value> getItemDataByTypeId(int64_t itemType);
  core::Value getItemDataByItemId(int64_t itemId);
  const BagModel::Grid* getItemDatasByPackageType(int64_t packageType);
  const BagModel::Grid& getBagData();
  std::vector<core::Value> getBagItems(std::vector<core::Value> arr, std::optional<int64_t> packageType);
  const BagModel::Grid& getEquip();
  const BagModel::Grid& getLegendEquip();
  core::Value getEquipDataByPos(int64_t pos);
  std::vector<core::Value> filter_bag_equip();
  static int64_t getLegendEquipLook(int64_t pos);
  static int64_t getLegendEquipLookByID(int64_t itemType);
  static int64_t getEquipQhLevel(int64_t itemId) { return BagModel::getEquipQhLevel(itemId); }
  const BagModel::Grid& getTradeItemData();
  std::optional<int64_t> getBagCapacity(std::optional<int64_t> packageType = std::nullopt);
  int64_t getClientCapacity(std::optional<int64_t> packageType = std::nullopt);
  int64_t getPakageCount(std::optional<int64_t> packageType = std::nullopt);
  void otherDelTradeItem(int64_t itemId, bool clearAll) { model().otherDelTradeItem(itemId, clearAll); }
  void setGuildPackaToNil() { model().setGuildPackaToNil(); }
  // Whether a package is full by its own limit (the bag by the server's capacity).
  bool isPackageFull(int64_t packageType);

  // Free grids of the bag (never negative) and whether it is full; with no
  // controller yet, the bag is unknown: no free grid, not full.
  static int getBagLimit();
  static bool pakageIsFull();

  // --- item type codes and kind tests ---
  static std::pair<int64_t, int64_t> getItemType(int64_t itemType) {
    return {itemType / 1000000, itemType / 10000 % 100};
  }
  static int64_t getEquipPosByItemType(int64_t t) { return t % 100000 / 1000; }
  static int64_t getEquipLevelByItemType(int64_t t) { return t % 1000 / 10; }
  static int64_t familyCode(int64_t t) { return t / 100000; }
  static int64_t familyDigit(int64_t t) { return t % 1000000 / 100000; }
  static int64_t getXingMingPosByItemType(int64_t t) { return t % 1000000 / 10000; }
  static std::pair<int64_t, int64_t> getShenWenPosByItemType(int64_t t);
  static std::pair<int64_t, int64_t> getShengZhuangPosByItemType(int64_t t) { return {familyDigit(t), getEquipPosByItemType(t)}; }
  static int64_t getFzEquipType(int64_t t) { return t / 100000 % 10; }
  static int64_t getFzEquipPos(int64_t t) { return t / 1000 % 10; }
  static int64_t getFzEquipLevel(int64_t t) { return t / 10 % 100; }
  static int64_t getXingXiuType(int64_t t);
  static int64_t getXingXiuPosByItemType(int64_t t) { return getEquipPosByItemType(t); }

  static bool judge_is_equip(int64_t t);
  static Tri judge_is_FuZhuangEquip(int64_t t);
  static bool judge_is_LegendFuZhuang(int64_t t);
  // A combo-suit piece: 1100000 + slot * 10000 + stage * 10.
  static bool judge_is_suit_equip(int64_t t) { return t >= 1100000 && t < 1200000; }
  static Tri judge_is_sz_equip(int64_t t);
  static Tri judge_is_rxsz_equip(int64_t t);
  static Tri judge_is_wing_equip(int64_t t);
  static Tri judge_is_guard_equip(int64_t t);
  static Tri judge_is_legend_equip(int64_t t);
  // The controller's five-element and medal tests go by the legend kind table;
  // the store's twins (used by the slot finders) by slot range.
  static bool judge_is_wuxing_equip(int64_t t);
  static bool judge_is_medal_equip(int64_t t);
  static Tri model_is_wuxing_equip(int64_t t);
  static Tri model_is_medal_equip(int64_t t);
  static int64_t get_sz_type(int64_t t);
  static bool judge_is_tj_equip(int64_t t);
  static bool judge_is_ZhuZai_TJ(int64_t t);
  static bool judge_is_rx_equip(int64_t t);
  static bool judge_is_lz_equip(int64_t t);
  static bool judge_is_HunShi(int64_t t);
  static bool judge_is_quenmar_equip(int64_t t) { return familyCode(t) == 12; }
  static bool judge_is_gy_equip(int64_t t) { return t / 1000 == 1012; }
  static bool judge_is_totem(int64_t t) { return t / 10000 == 410; }
  static bool judge_is_tlzz(const core::Value& record);
  bool judge_is_ondress_equip(const core::Value& record);
  static Tri judge_is_shenhun_equip(int64_t t);
  static Tri judge_is_shengzhuang_equip(int64_t t);
  static bool judge_is_xingming_equip(int64_t t);
  static Tri judge_is_killer_equip(int64_t t);
  static Tri judge_is_killer_suit(int64_t t);
  static bool judge_is_xinfa_skill(int64_t t) { return t / 1000 == 5101 || t / 1000 == 5102; }
  static bool judge_is_wuhun_equip(int64_t t) { return familyCode(t) == 43; }
  static bool judge_is_shenwen_equip(int64_t t);
  static bool checkIsXingXiuEquip(int64_t t);
  static Tri judge_is_guanzhi_equip(const core::Value& record);
  static bool judge_is_longyin_equip(int64_t t) { return familyCode(t) == 17; }
  static Tri judge_is_equip_with_suit(int64_t t);
  // {fits, sex fits, job fits}; nothing for a record without an item type.
  static std::optional<std::tuple<bool, bool, bool>> theEquipIsFitSexAndJob(const core::Value& record);
  static bool isBandItem(int64_t itemType, const core::Value& record = core::Value());
  // Recycle category and sub-category; nothing for a piece of no category.
  static std::optional<std::pair<int64_t, int64_t>> getEquipType(int64_t itemType);
  bool isCanWearZhuZai();
  int getHasWearTeJieNum();
  // The worn package that holds pieces of the item type's family.
  static int64_t wornPackageOf(int64_t itemType);

  // The main player's own piece of an equipment item (profession, and sex for body armour).
  static int64_t getMainPlayerEquip(int64_t itemType);
  static int64_t equipFor(int64_t itemType, int64_t profession, int64_t sex);
  static std::string setEquipPrefix(const std::string& name, int64_t level) {
    return level > 0 ? name + "+" + std::to_string(level) + "S" : name;
  }

  // ===== item kinds and worn-equipment families (BagControllerWorn.cpp) =====
  // --- decoders ---
  static int64_t getFzEquipQuality(int64_t t) { return t / 10000 % 10; }
  static int64_t getXingXiuLevelByItemType(int64_t t) { return getEquipLevelByItemType(t); }
  // A star-fate piece's quality: the item's configured colour; nothing without a row.
  static std::optional<int64_t> getXingMingQualityByItemType(int64_t t);
  // Star-fate slot -> the highest quality among the star-fate bag's records.
  std::map<int64_t, int64_t> getXingMingLevels();
  static int64_t get_shenhun_type(int64_t t) { return familyDigit(t); }
  // The worn package of a divine soul's, resp. a holy-armour piece's type; nothing for a type without one.
  static std::optional<int64_t> get_shenhun_package(int64_t t);
  static std::optional<int64_t> get_shengzhaung_package(int64_t t);
  static Tri judge_is_shenhun_package(int64_t packageType);
  static Tri judge_is_shengjia_package(int64_t packageType);
  // Hot-blood gear of the supreme slots, resp. of the legend hot-blood slots.
  static bool judge_is_rx_zz_equip(int64_t t);
  static bool judge_is_rx_cs_equip(int64_t t);
  // A legend piece of the small four-piece set.
  static bool judge_is_rare_legend(int64_t t);
  // The slot of a combo-suit piece, before and after the paired-slot choice.
  int64_t modelSuitEquipPos(int64_t t);
  int64_t getSuitEquipPos(int64_t t);

  // --- bag equipment lists (the bag, no fixed order) ---
  std::vector<core::Value> getBagEquipData();
  // Equipment, mount and wing pieces and divine souls.
  std::vector<core::Value> getBagAllEquipData();
  // Equipment whose configured level_require code is at least `level`.
  std::vector<core::Value> getBagEquipByLevel(int64_t level);
  static std::vector<core::Value> getBagEquip(int64_t /*reqlevel*/ = 0, int64_t /*qhLv*/ = 0) { return {}; }

  // --- worn ordinary gear ---
  // Worn pieces at a level code (rebirth * 1000 + level): with no rebirth in
  // the code the plain level must match, with one the rebirth must.
  int64_t getWearEquipNum(int64_t targetLv = 0);
  // Worn pieces at or above a level code; any rebirth piece beats a plain level.
  int64_t geLargerLvEqupiNum(int64_t targetLv = 0);
  // Worn pieces at a strengthening level, as the forging feature counts them.
  static int64_t getWearEquiNumByQhLv(int64_t targetLv = 1) { return getEquipCountByQHLevel(targetLv); }
  // Worn pieces of slots 1 to 10, in slot order, that are legend, resp. hot-blood, god-equipment.
  std::vector<core::Value> getEquipData_cssz();
  std::vector<core::Value> getEquipData_rxsz();
  // Weapon and clothes both hot-blood god-equipment.
  bool haveActiviWD();

  // --- worn legend gear ---
  // The lowest level over the small four-piece set; 1 once a slot is empty.
  int64_t getRareLegendMinLv();
  bool isPutonAllRareLegend();
  static int64_t getZhiZunSuitNum(int64_t level = 1);

  // --- mount and wing pieces ---
  // 6000000 + sub-family * 100000 + quality * 10000 + slot * 1000 + level * 10
  // + job code (the player's, for either sex, when none is given).
  static int64_t getFzEquipByRules(int64_t equipType, int64_t quality, int64_t pos, int64_t level,
                                   std::optional<int64_t> jobAndSex = std::nullopt);
  core::Value getHasWearEquipByPos(int64_t pos, int64_t packageType = GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP);
  core::Value getHasWearEquipById(int64_t t, int64_t packageType = GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP);
  // God-equipment parts 1 to 4 (slots 5 to 8) -> their item types of levels 1 to 10.
  static std::map<int64_t, std::vector<int64_t>> getShenZhuangIds(int64_t equipType = 2);
  static std::vector<int64_t> getShenZuangIdByPos(int64_t equipType, int64_t pos);
  // The bag's pieces of a slot and sub-family that the player's job may wear.
  std::vector<core::Value> getBagFzEquip(int64_t pos, int64_t equipType);
  // The bag piece to suggest for a slot: the strongest that beats the worn
  // one within the mount's or wings' stage (the later of equals); nothing when none.
  core::Value getBagCanWearFzEquip(int64_t pos, int64_t equipType);
  // The orange set of wing (0) or mount (1) sub-equipment over a worn table
  // (the player's own when none is given): its level, the active pieces by
  // slot and their number.
  int64_t getOrangeEquipMinLevel(int64_t etype, const BagModel::Grid* bagData = nullptr);
  std::map<int64_t, bool> getWearOrangeEquipTab(int64_t etype, const BagModel::Grid* bagData = nullptr);
  int64_t getWearOrangeEquipNum(int64_t etype, const BagModel::Grid* bagData = nullptr);
  // The rich text of the orange suit of a piece's sub-family; nothing without an item type.
  std::optional<std::string> getFuZhuangEquipSuit(int64_t t, const BagModel::Grid* bagData = nullptr);
  static int64_t getSuiteIdByJob(int64_t etype, int64_t minLevel);

  // --- kill-god signets ---
  static int64_t getKillerEquipRule(int64_t equipPos, int64_t level, std::optional<int64_t> jobAndSex = std::nullopt);
  static int64_t getSignetEquipIdByLevel(int64_t pos, int64_t level) { return getKillerEquipRule(pos, level); }
  // Slots 1 to 6 -> the signets of stages 2 to the highest (stage 1 is never composed).
  static std::map<int64_t, std::vector<int64_t>> getKillerEquipIds();
  static int64_t getSignetEquipWearPos(int64_t t) { return t / 1000 % 100; }
  static int64_t getSignetEquipLevel(int64_t t) { return t / 10 % 100; }
  core::Value getWearSignetEquip(int64_t pos);
  core::Value getHasWearSignetById(int64_t t);
  std::vector<core::Value> getWearKillerEquipData(int64_t jie);
  int64_t getWearKillEquipNum(int64_t jie) { return static_cast<int64_t>(getWearKillerEquipData(jie).size()); }

  // --- killer suit ---
  const BagModel::Grid& getKillSuit();
  static int64_t getKillerSuitWearPos(int64_t t) { return t / 1000 % 100; }
  core::Value getWearKillerSuitByPos(int64_t pos);
  core::Value getKillerSuitById(int64_t t) { return getWearKillerSuitByPos(getKillerSuitWearPos(t)); }
  static int64_t getKillerSuitNum(int64_t level = 1);

  // --- dragon seals, official-rank gear, quenmar gear ---
  static int64_t getLYEquipPos(int64_t t) { return t / 1000 % 100; }
  const BagModel::Grid& getLongYinEquips();
  // The official package's grid of a piece: (tier - 1) * 10 + slot, the tier being its level digits.
  static int64_t getGuanZhiEquipPos(int64_t t) { return (t % 1000 / 10 - 1) * 10 + t % 100000 / 1000; }
  static int64_t getGuanZhiEquipPosToServer(int64_t t) { return t % 100000 / 1000; }
  const BagModel::Grid& getGuanZhiEquips();
  const BagModel::Grid& getQuenMarEquipInfo();
  core::Value getQuenMarEquipInfo(int64_t pos);

  // --- skin fragments ---
  // The skin a fragment unlocks (the first appearance row that asks for it); nothing for other items.
  static std::optional<int64_t> get_skin_pieces_id(int64_t t);

  // ===== better-than-worn tests, premium and guardian fights (BagControllerBetter.cpp) =====
  // Each is true when the family's slot is empty or the piece's measure is
  // strictly greater than the worn one's; a failed gate answers false.
  bool isKillerEquipBetter(const core::Value& record);
  bool isLongYinEquipBetter(const core::Value& record);
  // Premium fight against the piece of its grid; a left ring or bracelet that
  // does not beat it is tried once more against the right one of its tier (an
  // empty right slot counting -1).
  bool isGuanZhiEquipBetter(const core::Value& record);
  bool isXingXiuEquipBetter(const core::Value& record, bool checkLock = true);
  bool isShenHunEquipBetter(const core::Value& record);
  bool isShengzhuangBetter(const core::Value& record);
  bool isGuardEquipBetter(const core::Value& record);
  // The fight of a record's premium attributes for a job (the player's by default).
  static int64_t getJPFight(const core::Value& record, std::optional<int> job = std::nullopt);
  // The fight of guardian gear: its attribute set, scaled by the percentage of extra-data key 7.
  static int64_t getGuardEquipFight(const core::Value& record);
  // The worn piece of a mount or wing piece's sub-family and slot.
  core::Value wornFuZhuangOf(int64_t t);
  // A killer-suit piece against the piece of the slot it would go to: empty, or a lower level.
  bool isKillerSuitBetter(const core::Value& record);
  // Whether the kill-god stage reaches ceil(value / 10) of the piece's configuration.
  static bool killGodStageReached(int64_t t);

  // --- slots and comparison ---
  // The slot a piece is worn in, the paired-slot choice applied.
  int64_t getEquipPos(int64_t itemType);
  // The store's slot before the paired-slot choice.
  int64_t modelEquipPos(int64_t itemType);
  core::Value getEquipTypeIdByPos(int64_t pos, std::optional<int64_t> itemType = std::nullopt);
  int64_t replaceLowerZhanLi(int64_t pos, int64_t itemType);
  static int64_t getMaxAttack(const core::Value& attrs);
  static int64_t getEquipMaxAttack(int64_t itemType);
  // (better, fight of the new piece).
  std::pair<bool, int64_t> compareEquipAttack(const core::Value& newRecord, const core::Value& wornRecord);
  // The displayed fight of a piece: the sum over getNomalEquipFightAttr.
  static int64_t pieceFight(const core::Value& record);
  static bool fitsPlayer(int64_t itemType);
  bool isLegendEquipBetter(const core::Value& record);
  // The upgrade mark, the cannot-use mark, or "" for none.
  std::string getChangeIconPath(int64_t itemType, const core::Value& record = core::Value());
  static std::string getItemStateIconPath(int64_t itemType);
  // The badges of an item tile: its children useState (cannot use), redPot,
  // bind and upState (upgrade); a tile lacking one of them skips it.
  void setItemState(int64_t itemType, qv::Widget* tile, const core::Value& record = core::Value());
  // An emptied tile shows none of those badges.
  static void clearItemState(qv::Widget* tile);
  bool isShowChangIcon(const core::Value& record);
  bool checkEquipFitConditon(const core::Value& record);
  // Whether an offered item type is worth a quick-use offer: its
  // configuration exists and its quick_use is 1 to 9 (gear included).
  static bool checkIsNeedShow(int64_t itemType);
  // Re-offers the best bag piece of each slot up to the medal slot, after the
  // queued gear and item offers are dropped (the flag has no effect).
  void checkIsEquipReminde(bool flag = false);

  // --- fight values and small equipment queries (BagControllerFight.cpp) ---
  // A piece's attribute ids as a comparison weighs them: its base set, the
  // advance set of exactly its advance level and the up-star set of its star
  // level (each only when the record carries extra data). A piece without a
  // configuration has no base set.
  static std::vector<int64_t> compareFightAttr(const core::Value& record);
  // The attribute ids of a piece's displayed fight: its base set, then the
  // advance set of every level from 1 up to its advance level (no star set).
  // Empty when no record is given.
  static std::vector<int64_t> getNomalEquipFightAttr(const core::Value& record);
  // The attribute set of the advance row of that level; none without a row.
  static std::optional<int64_t> getItemJinJieAttrId(int64_t itemType, int64_t level);
  // The attribute set of star row max(starLevel, 1); 0 without a row or field.
  static int64_t getItemUpStarAttrId(int64_t itemType, int64_t starLevel);
  // The fight of a list of attribute sets for the player's job.
  static int64_t fightOfAttrIds(const std::vector<int64_t>& ids);
  // Whether type1 fits the player and out-attacks type2 (always, without type2).
  static bool compareAttack(int64_t type1, std::optional<int64_t> type2 = std::nullopt);
  // The fight of an item type's own attribute set; god-equipment pieces read
  // the set of their job (attribute_id + job * 1000).
  static int64_t getEquipFight(int64_t itemType);
  // The slot of ordinary worn equipment a piece for pos goes to.
  int64_t getLowerZhanLiPos(int64_t pos);
  // Bag equipment at least `level` whose slot holds a worn ordinary piece with
  // at least the same max attack.
  std::vector<core::Value> getBagEquip_Hight_Level(int64_t level);
  // Worn ordinary pieces of slots weapon to shoes whose level_require is at least `level`.
  std::vector<core::Value> getEquipDataByZslv(int64_t level);
  // The highest-level soul stone of a stone slot and its level; (nil, 0) for none.
  std::pair<core::Value, int64_t> getMaxLevelItem(int64_t index) { return model().getMaxLevelItem(index); }
  // The item id of a bag piece of a higher level than the wing piece worn in slot pos.
  std::optional<int64_t> getTheBestEquipByPos(int64_t pos);
  // Weapon or not for equipment; no value for other kinds.
  static Tri isWepon(int64_t itemType);
  // Whether the main player carries the experience buff, and its rate (power / 10000).
  static std::pair<bool, double> have_same_buff();
  // The lowest strengthening level over the worn set.
  static int64_t getQiangHuaLevel();
  // Worn pieces at a strengthening level, as the forging feature counts them.
  static int64_t getEquipCountByQHLevel(int64_t level) { return BagModel::getEquipCountByQHLevel(level); }

  // --- using items ---
  struct UseOptions {
    std::optional<int64_t> useNum;
  };
  void useItem(const core::Value& record, const UseOptions& options = {});
  void userItem(int64_t grid);
  void userItemById(int64_t itemType);
  bool checkCanUseInKuaFu(int64_t itemType);
  bool checkUseLevel(int64_t itemType, bool tips);
  void checkHaveCanUse(const core::Value& record);
  bool checkBagItemRed() const { return bagRedDot.second != 0; }
  std::pair<int64_t, int64_t> badge() const { return bagRedDot; }
  static bool checkRedDot_jyy(const core::Value& record);
  // The mark on an item: a full experience jade, or a feature's own mark (BagHooks::itemBadge).
  static bool checkItemRedDot(const core::Value& record);
  static bool judge_is_huanhua_gift(const core::Value& record);
  // The bag's own handlers of particular item types (the features' own are in
  // BagHooks): each gets the record's item id and the record, and ends in one
  // message, a tip, a dialog, a window or a jump.
  using UseHandler = void (BagController::*)(int64_t itemId, const core::Value& record);
  // The full road's handlers by item type, and the grid road's smaller set.
  static const std::map<int64_t, UseHandler>& special_use();
  static const std::map<int64_t, UseHandler>& grid_special_use();
  // The sacrifice items, whose jump link depends on the last server merge.
  static const std::set<int64_t>& special_jump();
  void useXWD(int64_t itemId, const core::Value& record);
  void useZFY(int64_t itemId, const core::Value& record);
  void useRedPaper(int64_t itemId, const core::Value& record);
  void useMysticalBox(int64_t itemId, const core::Value& record);
  void useRenameCar(int64_t itemId, const core::Value& record);
  void useCSTeJie(int64_t itemId, const core::Value& record);
  void useBookPage(int64_t itemId, const core::Value& record);
  // The sacrifice rule: the item's own link, the merge event's link, or a plain use.
  void useJiSiItem(const core::Value& record, const core::Value& itemConfig);
  // The roads a use handler ends in: one message to the server; the plain use
  // with its effect; the grid road for a record's own grid.
  void send(const char* name, const std::vector<core::Value>& args);
  void plainUse(const core::Value& record, int64_t count);
  void gridRoad(const core::Value& record);
  // Whether the map lets the player summon his team or guild.
  static bool canSummonHere();

  // --- wearing, taking off, storing and discarding ---
  void equipPutOn(const core::Value& record);
  // The tip refusing a medal of this `value` for too few worn god-equipment
  // pieces, or "" when the player may wear it.
  static std::string medalShortfall(int64_t value);
  void equipPutOff(const core::Value& record);
  void depositItem(const core::Value& record);
  void takeOutItem(const core::Value& record);
  void discard_item(const core::Value& record);
  void del_item(const core::Value& record);
  // Opens the stack-splitting window with a bag record.
  void cf_item(const core::Value& record);
  // Opens the equipment attribute window.
  void showEquipAttrView(int64_t itemType, std::function<void()> buttonCallback, const core::Value& param = {});
  void discardOrDelItem(int64_t itemType, std::function<void()> action, const std::string& verb);
  // Which warehouse window is loaded (1 ordinary, 2 guild, 3 treasure) and
  // whether it is the one shown: the ordinary warehouse counts as open only
  // while the bag window shows its warehouse tab. (false, none) when none.
  std::pair<bool, std::optional<int>> getHaveWareHouseOpen();
  // The price of opening every warehouse grid from capacity + 1 up to index.
  static int64_t getStorageOpenGold(int64_t index, int64_t capacity = BagConst::CAGNKU_GRID_UN_LOCKNUM);
  // Asks the server for the warehouse's contents.
  void querryCangKuData();

  // --- the bag window ---
  // The VIP gate in front of the recycle (2) and warehouse (4) tabs: below
  // the tab's VIP level the tab is refused and a dialog offers the VIP page
  // or a teleport to the NPC who serves it; (allowed, "").
  static std::pair<bool, std::string> clickBagPage(int index);
  // The tab shown by the open bag window, 1 when none is open.
  int getCurPageIndex();
  // The items of filter row `index` of the bag menu (of the warehouse menu
  // when isCK); nothing for a row the menu lacks. A row of item kinds lists
  // its items packed, in grid order; a whole-package row holds grid i at
  // position i (nil for an empty grid), except the rune row, packed in the
  // rune order.
  std::vector<core::Value> getBagShowItemData(int index, bool isCK = false);
  // The last grid a whole-package list places by its number.
  static constexpr int64_t kMaxListedGrid = 1000;
  static bool checkCanShow(int64_t itemType, const std::vector<int64_t>& bigTypes);

  // --- recycling ---
  static bool equipIsCanRecycle(int64_t itemType);
  static bool checkIsInRecycleCfg(int64_t itemType) { return equipIsCanRecycle(itemType); }
  static core::Value getRecycleEquipReward(int64_t itemType);
  std::vector<core::Value> getCanRecycleInfo();
  bool isCompareFightCanHS(const core::Value& record);
  Tri isCanRecycle(const core::Value& itemConfig);
  bool checkIsCanRecycle(const core::Value& record);
  bool checkRecycleRedDot();
  static int64_t judge_legend_recycle(int64_t itemType);
  static int64_t getAutoRecycleMoudel();
  bool autoRecycleEquip(std::optional<int64_t> index, const core::Value& record);
  std::vector<int64_t> getAutoRecycleEquip(int64_t limit, const core::Value& record = core::Value());
  void selectAutoRecyleLv(std::optional<int64_t> index);
  static bool isQHCanRecycle(int64_t itemId);
  std::pair<std::vector<int64_t>, std::vector<int64_t>> getLowerLevelEquip(int64_t level);
  static int64_t getRecycleMapExp();
  // Sends one recycle request for the given pieces of the bag.
  void sendRecycle(const std::vector<int64_t>& itemIds);
  // The recycle tab's job filter kept in the client flags, per job 1 to 3:
  // ticked while flag 4 + job holds 0 (never stored) or 1, cleared at 2 (any
  // other value too); the level is flag 7 + job, at least 150.
  struct RecycleCondition {
    std::map<int, bool> ticked;
    std::map<int, int64_t> level;
  };
  static RecycleCondition getRecycleCondition();
  // Whether any of flags 5 to 7 holds a value above 0.
  static bool hasSelectCheck();
  // Rebuilds the recycle tab when the bag window has it loaded.
  void updateTheRecycleShow();
  // The star-up cost of a sub-equipment piece from no star to `starLevel`:
  // the summed material count and the material of the last star (0, 0 for none).
  static std::pair<int64_t, int64_t> getUpStarCostMetarilNum(int64_t itemType, int64_t starLevel);

  // --- combining ---
  // How many combinations of the target's formula the bag's materials allow
  // now: 0 without a formula, 99999999 for a formula without materials.
  int64_t canCombineNum(int64_t targetType);
  // The level gate: the formula exists and the combined level reaches its req_level.
  static bool checkCanCombine(int64_t targetType);
  // The badge of entry n (from 1) of the combining menu: nothing while the
  // combining feature is closed; true once a formula of the entry passes the
  // level gate and can be made.
  Tri checkCombineRedDot(int n);
  // A book page: the bag window on its combining tab, then (0.01 s later)
  // the first formula of the book-page entry.
  void useShuYe();

  // --- the bag shop ---
  // The personal-shop row (table ShopData) that applies now, with its row
  // number: walking from the last row, the first whose start day the server
  // day reached (on a cross server the day of the group's earliest opening)
  // and whose rebirth level the player has; row 1 when none does.
  static std::pair<core::Value, int64_t> getShopConfig();
  // The server day of a yyyymmdd date (1 from its own midnight on); 0 for
  // none or a date that is no calendar date.
  static int64_t getOpenDay(std::optional<int64_t> yyyymmdd);
  // Quick purchases of an item type left today and the daily limit (0: none).
  static std::pair<int64_t, int64_t> getQuickBuyLeftCnt(int64_t itemType);
  // Buys `count` of an item type through its quick-buy row after the price
  // test of the currency; true when the purchase was sent.
  static bool autoBuyToQuick(int64_t itemType, int64_t count, int64_t currency = 0,
                             const std::function<void()>& action = nullptr);
  // Sends the quick purchase of `count` of an item type: the request names the
  // item's quick-buy offer by its id; false (nothing sent) when none sells it.
  static bool sendQuickBuy(int64_t itemType, int64_t count);

 private:
  // The combo state refuses teleport items (true when refused, with its tip).
  bool comboRefusesTeleport(int64_t itemType);
  void recomputeBadge();
  void onPlayerDataUpdate(const core::Value& e);
  void wireStore();

  double userTime = 0;
  int64_t req_item_type = 0;
  core::Value req_job;
  std::pair<int64_t, int64_t> bagRedDot{0, 0};  // grid, item type
  core::TimerId badgeTimer_ = core::kNoTimer;
  core::TimerId shuYeTimer_ = core::kNoTimer;
};

}  // namespace game
