// Item kinds read from item type digits, and the worn packages of every
// equipment family: the piece at a slot, counts and set levels of the worn
// set, the id builders of the families the bag builds itself, and the bag's
// equipment lists.
#include <algorithm>

#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/LegendEquipConst.h"
#include "qvgame/global/model/constData/ShengZhuangConst.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/global/model/constData/rideConst.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace KT = BagConst::ITEM_TYPE;
namespace LC = LegendEquipConst;

using bagrecord::typeOf;
using bagrecord::cfgOf;
using bagrecord::me;

// An empty slot gives a nil Value, and looking it up does not add an entry to the grid. Callers
// therefore test the result instead of searching first.
Value at(const BagModel::Grid& g, int64_t pos) {
  auto it = g.find(pos);
  return it == g.end() ? Value() : it->second;
}
// A table alone is not enough: a record counts as a piece only when it carries a numeric
// item_type.
bool held(const Value& r) { return r.isTable() && r.get("item_type").isNumber(); }

// An absent key gives nullopt, which keeps it apart from a key stored with 0 or false.
template <class M>
std::optional<typename M::mapped_type> lookup(const M& m, int64_t key) {
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}
}  // namespace

// ---------------------------------------------------------------- decoders

std::optional<int64_t> BagController::getXingMingQualityByItemType(int64_t t) {
  // Quality is the item's configured colour number. Without a numeric colour there is no quality,
  // and getXingMingLevels leaves the piece out.
  const Value colour = ConfigManager::getItemColor(Value(t));
  if (!colour.isNumber()) return std::nullopt;
  return colour.asInt();
}

std::map<int64_t, int64_t> BagController::getXingMingLevels() {
  std::map<int64_t, int64_t> out;
  for (const auto& [g, r] : model().grid(PT::PACKAGE_TYPE_XINGMING)) {
    const int64_t t = typeOf(r);
    const auto q = getXingMingQualityByItemType(t);
    if (!q) continue;
    const int64_t slot = getXingMingPosByItemType(t);
    auto it = out.find(slot);
    // Keeps the highest quality per slot: 3 followed by 5 gives 5, and 5 followed by 3 stays 5.
    // Slots without a rated piece are missing from the map, not 0.
    if (it == out.end() || *q > it->second) out[slot] = *q;
  }
  return out;
}

std::optional<int64_t> BagController::get_shenhun_package(int64_t t) {
  return lookup(ShengZhuangConst::SH_PACKAGES(), get_shenhun_type(t));
}
std::optional<int64_t> BagController::get_shengzhaung_package(int64_t t) {
  return lookup(ShengZhuangConst::SJ_PACKAGE_TYPE(), familyDigit(t));
}
// Three answers are possible: the listed true or false, or none for a package the table does not
// know. Callers must choose what the last one means to them.
BagController::Tri BagController::judge_is_shenhun_package(int64_t p) { return lookup(ShengZhuangConst::SH_PACKAGE(), p); }
BagController::Tri BagController::judge_is_shengjia_package(int64_t p) { return lookup(ShengZhuangConst::IS_SL_PACKAGE(), p); }

bool BagController::judge_is_rx_zz_equip(int64_t t) {
  // The kind test comes first because position numbers are shared between families; the position
  // alone would not identify the piece.
  return judge_is_rx_equip(t) && LC::LEGEN_IS_ZHIZUN_REXUE().count(getEquipPosByItemType(t)) > 0;
}
bool BagController::judge_is_rx_cs_equip(int64_t t) {
  return judge_is_rx_equip(t) && LC::ROLE_RX_CHUANSHUO_POS().count(getEquipPosByItemType(t)) > 0;
}
bool BagController::judge_is_rare_legend(int64_t t) {
  // An undecided kind counts as not legend, so the position is compared only for types known to be
  // legend gear.
  if (!judge_is_legend_equip(t).value_or(false)) return false;
  const auto& rare = LC::LEGEND_EQUIP_RARE_POS();
  return std::find(rare.begin(), rare.end(), getEquipPosByItemType(t)) != rare.end();
}

int64_t BagController::modelSuitEquipPos(int64_t t) {
  // The ten-thousands digit selects the slot: 1234567 % 100000 is 34567, and dividing by 10000
  // gives 3. A digit without an entry yields slot 0.
  const int64_t* slot = BagConst::find(BagConst::_EQUIP_POS, t % 100000 / 10000);
  if (!slot) return 0;
  // Hands and rings come in pairs, and the table names the left one. When the left slot is
  // occupied the next slot number is returned, whether or not that one is free too; otherwise the
  // left slot is kept.
  if ((*slot == BagConst::POSITION_HAND_L || *slot == BagConst::POSITION_RING_L) &&
      model().getSuitEquip().count(*slot))
    return *slot + 1;
  return *slot;
}

// Takes the slot modelSuitEquipPos proposes and lets replaceLowerZhanLi settle the final one for
// this item.
int64_t BagController::getSuitEquipPos(int64_t t) { return replaceLowerZhanLi(modelSuitEquipPos(t), t); }

// ---------------------------------------------------------------- bag lists

std::vector<Value> BagController::getBagEquipData() { return filter_bag_equip(); }

std::vector<Value> BagController::getBagAllEquipData() {
  std::vector<Value> out;
  for (const auto& [g, r] : getBagData()) {
    // Only the major kind decides; profession, sex and level play no part in this list.
    const int64_t major = getItemType(typeOf(r)).first;
    if (major == KT::ITEM_TYPE_EQUIP || major == KT::ITEM_TYPE_FUZHUANG || major == KT::ITEM_TYPE_SHENHUN)
      out.push_back(r);
  }
  return out;
}

std::vector<Value> BagController::getBagEquipByLevel(int64_t level) {
  std::vector<Value> out;
  // Compares the packed code as a whole, so any rebirth requirement outranks a plain level below
  // 1000: a piece of code 1000 passes when level is 999.
  for (const Value& r : getBagEquipData())
    if (cfgOf(typeOf(r)).get("level_require").asInt() >= level) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------- worn ordinary gear

namespace {
// The configured level code of the worn ordinary piece of each slot that holds one.
template <class F>
int64_t countWorn(BagController& bag, F counts) {
  int64_t n = 0;
  for (int64_t slot : BagConst::_ALLEQUIPPOS) {
    const Value worn = bag.getEquipDataByPos(slot);
    // Empty slots are left out before the test, so they can never count, not even for a target of
    // 0.
    if (!held(worn)) continue;
    const int64_t code = cfgOf(typeOf(worn)).get("level_require").asInt();
    // The test receives the rebirth part and the level part separately; code 2080 arrives as 2 and
    // 80.
    if (counts(code / 1000, code % 1000)) ++n;
  }
  return n;
}
}  // namespace

int64_t BagController::getWearEquipNum(int64_t targetLv) {
  const int64_t r = targetLv / 1000, p = targetLv % 1000;
  // An exact match on one part only. Target 80 compares the level part, while target 2080 compares
  // the rebirth part, so every worn piece of rebirth 2 counts whatever its remainder.
  return countWorn(*this, [&](int64_t R, int64_t P) { return r == 0 ? P == p : R == r; });
}

int64_t BagController::geLargerLvEqupiNum(int64_t targetLv) {
  const int64_t r = targetLv / 1000, p = targetLv % 1000;
  // The at-least variant. For target 80 a piece of level 80 or 100 counts, and so does any piece
  // with a rebirth requirement. For target 2000 only rebirth 2 and above count.
  return countWorn(*this, [&](int64_t R, int64_t P) { return r == 0 ? (P >= p || R > 0) : R >= r; });
}

namespace {
// The worn ordinary pieces of slots 1 to 10, in slot order, that pass a kind test.
std::vector<Value> wornOfKind(BagController& bag, BagController::Tri (*kind)(int64_t)) {
  std::vector<Value> out;
  for (int64_t slot = 1; slot <= 10; ++slot) {
    const Value r = at(bag.getEquip(), slot);
    // A kind test that gives no answer is read as a no.
    if (held(r) && kind(typeOf(r)).value_or(false)) out.push_back(r);
  }
  return out;
}
}  // namespace

std::vector<Value> BagController::getEquipData_cssz() { return wornOfKind(*this, &judge_is_sz_equip); }
std::vector<Value> BagController::getEquipData_rxsz() { return wornOfKind(*this, &judge_is_rxsz_equip); }

bool BagController::haveActiviWD() {
  for (int64_t slot : {BagConst::POSITION_WEAPON, BagConst::POSITION_ARMOR}) {
    const Value r = at(getEquip(), slot);
    // Weapon and armour must both pass, so one empty slot or one piece of another kind is enough
    // to answer false.
    if (!held(r) || !judge_is_rxsz_equip(typeOf(r)).value_or(false)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- worn legend gear

int64_t BagController::getRareLegendMinLv() {
  int64_t v = 9999;
  for (int64_t slot : LC::LEGEND_EQUIP_RARE_POS()) {
    const Value r = at(getLegendEquip(), slot);
    // An empty slot pulls the result down to 1, and min keeps it there for later pieces. Levels 5,
    // empty, 7 run through 5, 1, 1. With all slots filled the lowest level remains.
    v = held(r) ? std::min(v, getEquipLevelByItemType(typeOf(r))) : 1;
  }
  return v;
}

bool BagController::isPutonAllRareLegend() {
  for (int64_t slot : LC::LEGEND_EQUIP_RARE_POS())
    if (!held(at(getLegendEquip(), slot))) return false;
  return true;
}

int64_t BagController::getZhiZunSuitNum(int64_t level) { return BagHooks::gearStanding().supremePiecesAt(level); }

// ---------------------------------------------------------------- mount and wing pieces

int64_t BagController::getFzEquipByRules(int64_t equipType, int64_t quality, int64_t pos, int64_t level,
                                         std::optional<int64_t> jobAndSex) {
  // An explicit 0 is kept as 0; only a missing argument falls back to the code for the player's
  // job.
  const int64_t code = jobAndSex.value_or(LC::THE_EQUIP_NONE_SEX_REQ(me().job));
  // Each part has its own decimal place. Type 1, quality 5, position 2, level 3 and code 0 give
  // 6152030. Quality, position and code must stay single digits and level below 100, or they spill
  // into the neighbouring part and name another item.
  return 6000000 + equipType * 100000 + quality * 10000 + pos * 1000 + level * 10 + code;
}

Value BagController::getHasWearEquipByPos(int64_t pos, int64_t packageType) { return at(model().grid(packageType), pos); }

Value BagController::getHasWearEquipById(int64_t t, int64_t packageType) {
  // Searches the whole package by type, and the first match wins; nil means that nothing of this
  // type is worn.
  for (const auto& [g, r] : model().grid(packageType))
    if (typeOf(r) == t) return r;
  return Value();
}

std::vector<int64_t> BagController::getShenZuangIdByPos(int64_t equipType, int64_t pos) {
  std::vector<int64_t> out;
  // Quality 0 and code 0 are fixed here, so the ids do not depend on the player's job. Type 2,
  // position 5, level 10 gives 6205100.
  for (int64_t level = 1; level <= 10; ++level) out.push_back(getFzEquipByRules(equipType, 0, pos, level, 0));
  return out;
}

std::map<int64_t, std::vector<int64_t>> BagController::getShenZhuangIds(int64_t equipType) {
  std::map<int64_t, std::vector<int64_t>> out;
  // Parts 1 to 4 are the keys, but the ids use positions 5 to 8, so part 1 holds the ids of
  // position 5.
  for (int64_t part = 1; part <= 4; ++part) out[part] = getShenZuangIdByPos(equipType, part + 4);
  return out;
}

std::vector<Value> BagController::getBagFzEquip(int64_t pos, int64_t equipType) {
  std::vector<Value> out;
  for (const auto& [g, r] : getBagData()) {
    const int64_t t = typeOf(r);
    if (getItemType(t).first != KT::ITEM_TYPE_FUZHUANG || getFzEquipPos(t) != pos || getFzEquipType(t) != equipType)
      continue;
    // Pieces without a profession requirement suit everyone; those of another job are dropped.
    const int64_t prof = cfgOf(t).get("prof_require").asInt();
    if (prof == 0 || prof == me().job) out.push_back(r);
  }
  return out;
}

namespace {
// The stage of the mount (sub-families 1 and 2) or of the wings (0 and 3).
int64_t tierOf(int64_t kind) {
  return kind == 1 || kind == 2 ? BagHooks::gearStanding().mountTier() : BagHooks::gearStanding().wingTier();
}
}  // namespace

Value BagController::getBagCanWearFzEquip(int64_t pos, int64_t equipType) {
  Value worn = getHasWearEquipByPos(pos, rideConst::packageType(equipType));
  // With nothing worn the comparison gets an empty table in place of nil, so that candidates can
  // still be measured against an empty slot.
  if (!worn.isTable()) worn = Value::table();
  const int64_t stage = tierOf(equipType);
  Value answer;
  int64_t best = 0;
  for (const Value& c : getBagFzEquip(pos, equipType)) {
    const auto [better, fight] = compareEquipAttack(c, worn);
    // A candidate must beat the worn piece, be at least as strong as the best so far and need no
    // higher stage than the player has. Of equal candidates the later one wins: 300, 500, 500 ends
    // with the second 500.
    if (better && fight >= best && stage >= getFzEquipLevel(typeOf(c))) {
      answer = c;
      best = fight;
    }
  }
  return answer;
}

namespace {
bool isOrange(const Value& r) { return cfgOf(typeOf(r)).get("name_color").asInt() == 5; }
}  // namespace

int64_t BagController::getOrangeEquipMinLevel(int64_t etype, const BagModel::Grid* bagData) {
  // Only sub-families 0 and 1 have orange sets; for others the neutral level 1 is returned.
  if (etype != 0 && etype != 1) return 1;
  // A caller may pass another grid, for example one that does not belong to the player's model; a
  // null pointer means the player's own package.
  const BagModel::Grid& worn = bagData ? *bagData : model().grid(rideConst::packageType(etype));
  std::optional<int64_t> level;
  // An empty slot forces level 1, while a worn piece that is not orange leaves the level
  // unchanged. Orange 4, orange 6, a plain piece and orange 5 give 4; with the second slot empty
  // the result is 1.
  for (int64_t slot = 1; slot <= 4; ++slot) {
    const Value r = at(worn, slot);
    if (!held(r))
      level = 1;
    else if (isOrange(r))
      level = std::min(level.value_or(999), getFzEquipLevel(typeOf(r)));
  }
  // Reached without a level when all four slots hold pieces and none is orange; that also counts
  // as level 1.
  return level.value_or(1);
}

std::map<int64_t, bool> BagController::getWearOrangeEquipTab(int64_t etype, const BagModel::Grid* bagData) {
  std::map<int64_t, bool> out;
  if (etype != 0 && etype != 1) return out;
  const BagModel::Grid& worn = bagData ? *bagData : model().grid(rideConst::packageType(etype));
  const int64_t setLevel = getOrangeEquipMinLevel(etype, bagData);
  for (int64_t slot = 1; slot <= 4; ++slot) {
    const Value r = at(worn, slot);
    // An empty slot has no entry, whereas a worn piece that does not count is stored as false.
    // Orange 4, orange 6, plain, orange 5 give true, true, false, true, which
    // getWearOrangeEquipNum counts as 3.
    if (held(r)) out[slot] = isOrange(r) && getFzEquipLevel(typeOf(r)) >= setLevel;
  }
  return out;
}

int64_t BagController::getWearOrangeEquipNum(int64_t etype, const BagModel::Grid* bagData) {
  int64_t n = 0;
  for (const auto& [slot, active] : getWearOrangeEquipTab(etype, bagData))
    if (active) ++n;
  return n;
}

int64_t BagController::getSuiteIdByJob(int64_t etype, int64_t minLevel) {
  // Job 2 at level 4 gives 90204 for sub-family 0 and 100204 otherwise. The level has two decimal
  // places, so 100 or more would run into the job part.
  return (etype == 0 ? 90000 : 100000) + me().job * 100 + minLevel;
}

std::optional<std::string> BagController::getFuZhuangEquipSuit(int64_t t, const BagModel::Grid* bagData) {
  // Type 0 stands for no item and gives no text at all, as opposed to an empty one.
  if (t == 0) return std::nullopt;
  const int64_t etype = getFzEquipType(t);
  const int64_t level = getOrangeEquipMinLevel(etype, bagData);
  // The suit table holds one row per profession under the suit id.
  const Value rows = ConfigManager::getConfig("SuitTypeData", Value(getSuiteIdByJob(etype, level)));
  Value row = rows;
  // A row carries equip_num itself; its absence shows that the table is a list of rows, counted
  // from 1. The first row serves when no profession matches the player's job.
  if (rows.isTable() && rows.get("equip_num").isNil()) {
    row = rows.get(int64_t{1});
    for (size_t i = 1; i <= rows.size(); ++i)
      if (rows.get(static_cast<int64_t>(i)).get("profession").asInt() == me().job) row = rows.get(static_cast<int64_t>(i));
  }
  const int64_t needed = row.get("equip_num").asInt();
  const int64_t active = getWearOrangeEquipNum(etype, bagData);
  const std::map<int64_t, bool> tab = getWearOrangeEquipTab(etype, bagData);
  std::string names;
  for (int64_t slot = 1; slot <= 4; ++slot) {
    const auto it = tab.find(slot);
    // A missing entry (empty slot) and a false one (a piece that does not count) are both shown
    // grey.
    const bool on = it != tab.end() && it->second;
    // Names are built from the set level with quality 5 and the player's job code, so the line
    // shows the piece the set asks for, which may differ from the one worn.
    names += "<br/>" + core::utility::fillPlaceholders(on ? "<font color='#d4b75e'>%s</font>" : "<font color='#6C6C6C'>%s</font>",
                                                       {ConfigManager::getItemName(Value(getFzEquipByRules(etype, 5, slot, level)))});
  }
  std::string text = core::utility::fillPlaceholders("<font color='#d08e4d'>套装效果（%s/%s）</font>%s<br/>",
                                                     {std::to_string(active), std::to_string(needed), names});
  const int64_t attr = row.get("attribute_id").asInt();
  ConfigManager::AttributeDestOptions options;
  // The attribute colours switch together once enough pieces count: 3 of 4 keeps the first pair
  // off, and 4 of 4 turns it on.
  options.color1 = active >= needed ? "#8ac624" : "#d4b75e";
  options.color2 = active >= needed ? "#dd68ff" : "#46b038";
  text += ConfigManager::getAttributeDest(attr, options);
  text += ConfigManager::getSpeciallAttributeDest(attr);
  return text;
}

// ---------------------------------------------------------------- kill-god signets

int64_t BagController::getKillerEquipRule(int64_t equipPos, int64_t level, std::optional<int64_t> jobAndSex) {
  // Slot 3, stage 2 and code 1 give 1503021. As with the mount ids, a code passed in, even 0,
  // takes the place of the one for the player's job.
  return 1500000 + 1000 * equipPos + 10 * level + jobAndSex.value_or(LC::THE_EQUIP_NONE_SEX_REQ(me().job));
}

std::map<int64_t, std::vector<int64_t>> BagController::getKillerEquipIds() {
  std::map<int64_t, std::vector<int64_t>> out;
  // Stages start at 2, so the first id in each slot's list belongs to stage 2 and not to stage 1.
  for (int64_t slot = 1; slot <= 6; ++slot)
    for (int64_t stage = 2; stage <= killerConst::Max_YinJi_Jie; ++stage) out[slot].push_back(getKillerEquipRule(slot, stage));
  return out;
}

Value BagController::getWearSignetEquip(int64_t pos) { return at(model().grid(PT::PACKEGE_TYPE_STAMP_EQUIP), pos); }
// Returns whatever sits in the slot the type belongs to. The worn piece may be of another type, so
// a caller who needs that exact item must compare the type.
Value BagController::getHasWearSignetById(int64_t t) { return getWearSignetEquip(getSignetEquipWearPos(t)); }

std::vector<Value> BagController::getWearKillerEquipData(int64_t jie) {
  std::vector<Value> out;
  for (int64_t slot = 1; slot <= 6; ++slot) {
    const Value r = getWearSignetEquip(slot);
    // Pieces of a higher stage count as well, so asking for stage 3 also returns a worn stage 5.
    if (held(r) && getSignetEquipLevel(typeOf(r)) >= jie) out.push_back(r);
  }
  return out;
}

// ---------------------------------------------------------------- killer suit, seals, official and quenmar gear

const BagModel::Grid& BagController::getKillSuit() { return model().grid(PT::PACKEGE_TYPE_MASSACRE_EQUIP); }
Value BagController::getWearKillerSuitByPos(int64_t pos) { return at(getKillSuit(), pos); }
int64_t BagController::getKillerSuitNum(int64_t level) {
  return BagHooks::gearStanding().slaughterPiecesAt(level);
}

// These getters hand out the model's grid by reference, so later changes to the package show
// through it; a caller who needs a fixed state must copy it.
const BagModel::Grid& BagController::getLongYinEquips() { return model().grid(PT::PACKAGE_TYPE_DRAGON_STAMP); }
const BagModel::Grid& BagController::getGuanZhiEquips() { return model().grid(PT::PACKAGE_TYPE_OFFICIAL); }
const BagModel::Grid& BagController::getQuenMarEquipInfo() { return model().grid(PT::PACKEGE_TYPE_SARMA_EQUIP); }
Value BagController::getQuenMarEquipInfo(int64_t pos) { return at(getQuenMarEquipInfo(), pos); }

// ---------------------------------------------------------------- skin fragments

std::optional<int64_t> BagController::get_skin_pieces_id(int64_t t) {
  const Value groups = ConfigManager::getConfig("AppearanceData");
  if (!groups.isTable()) return std::nullopt;
  std::optional<int64_t> skin;
  std::optional<int64_t> firstGroup;
  // Groups in key order, rows in list order: the first row asking for the item wins.
  groups.asTable()->forEach([&](const core::Key& k, const Value& rows) {
    if (!k.isInt() || !rows.isTable()) return;
    for (size_t i = 1; i <= rows.size(); ++i) {
      const Value row = rows.get(static_cast<int64_t>(i));
      // The group key is compared as well, so the answer does not hang on the order of the walk: a
      // match in group 7 gives way to a later one in group 3, but not the reverse.
      if (row.get("req_item_type").asInt() == t && (!firstGroup || k.asInt() < *firstGroup)) {
        firstGroup = k.asInt();
        skin = row.get("skin_id").asInt();
        // Ends only this group's rows, keeping its first match; the walk over the other groups
        // continues.
        break;
      }
    }
  });
  // Stays without a value when no row asks for the item, which differs from a row whose skin_id
  // reads 0.
  return skin;
}

}  // namespace game
