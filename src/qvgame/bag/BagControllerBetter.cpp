// Whether a piece beats what the player wears in its family's slot, family by
// family, and the fights those tests weigh: the premium attributes of a piece
// and the fight of guardian gear.
#include <cmath>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/ShengZhuangConst.h"
#include "qvgame/global/model/constData/rideConst.h"
#include "qvgame/global/TransportUtil.h"
#include "core/utils/Arith.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

using bagrecord::typeOf;
using bagrecord::cfgOf;
// A slot counts as filled only when its record is a table with a numeric item_type. A nil or
// partly filled record therefore reads as an empty slot.
bool held(const Value& r) { return r.isTable() && r.get("item_type").isNumber(); }
// A position missing from the grid gives a nil Value rather than an error, so callers can pass the
// result straight to held().
Value at(const BagModel::Grid& g, int64_t pos) {
  auto it = g.find(pos);
  return it == g.end() ? Value() : it->second;
}
}  // namespace

int64_t BagController::getJPFight(const Value& record, std::optional<int> job) {
  return BagHooks::gearStanding().premiumPower(record, job);
}

int64_t BagController::getGuardEquipFight(const Value& record) {
  // The item_type wins when the record has one; a record without it is looked up by its id.
  const Value key = record.get("item_type").isNil() ? record.get("id") : record.get("item_type");
  const Value cfg = ConfigManager::getItemData(key);
  int64_t fight = cfg.isTable() ? config::fightCapacity(cfg.get("attribute_id").asInt(),
                                                         static_cast<int>(MainPlayData::instance().job))
                                : 0;
  // The percentage scales the whole fight and the result is floored: a fight of 250 at 45 percent
  // is 112.5 and becomes 112. Without a numeric percentage the fight stays unscaled.
  const Value percent = record.get("exdata").get(BagConst::GUARD_PERCENT_KEY);
  if (percent.isNumber())
    fight = static_cast<int64_t>(std::floor(static_cast<double>(fight) * percent.asNumber() / 100.0));
  return fight;
}

bool BagController::killGodStageReached(int64_t t) {
  const int64_t value = cfgOf(t).get("value").asInt();
  // Ten points of value ask for one stage, so a value of 30 needs stage 3. A value of zero or
  // below needs stage 0.
  const int64_t need = value > 0 ? core::divUp(value, 10) : 0;
  return BagHooks::gearStanding().killGodStage() >= need;
}

bool BagController::isKillerEquipBetter(const Value& record) {
  const Value worn = getHasWearSignetById(typeOf(record));
  // An empty slot answers before compareEquipAttack runs, so that method's fitsPlayer test applies
  // only when a piece is already worn.
  if (!held(worn)) return true;
  return compareEquipAttack(record, worn).first;
}

bool BagController::isKillerSuitBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const Value worn = getWearKillerSuitByPos(BagHooks::gearStanding().slaughterSlot(t));
  if (!held(worn)) return true;
  // Levels decide here, not fight, and an equal level is not better.
  return getSignetEquipLevel(t) > getSignetEquipLevel(typeOf(worn));
}

bool BagController::isLongYinEquipBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const Value worn = at(getLongYinEquips(), getLYEquipPos(t));
  if (!held(worn)) return true;
  return getEquipLevelByItemType(t) > getEquipLevelByItemType(typeOf(worn));
}

bool BagController::isGuanZhiEquipBetter(const Value& record) {
  const int64_t pos = getGuanZhiEquipPos(typeOf(record));
  const BagModel::Grid& official = getGuanZhiEquips();
  const Value worn = at(official, pos);
  if (!held(worn)) return true;
  const int64_t mine = getJPFight(record);
  int64_t last = getJPFight(worn);
  // Only a piece that fails against its own slot gets a second chance. Positions run in blocks of
  // ten, the tens boundary belonging to the lower block: 11 to 20 all give base 10. Outside the
  // two left positions partner stays 0, last is unchanged and the answer is false.
  if (mine <= last) {
    // A left ring or bracelet is also weighed against the right one of its tier.
    const int64_t base = (pos - 1) / 10 * 10;
    int64_t partner = 0;
    if (pos - base == BagConst::POSITION_RING_L) partner = base + BagConst::POSITION_RING_R;
    if (pos - base == BagConst::POSITION_HAND_L) partner = base + BagConst::POSITION_HAND_R;
    if (partner != 0) {
      const Value other = at(official, partner);
      // An empty partner slot counts as -1, so even a piece with a fight of 0 beats it.
      last = held(other) ? getJPFight(other) : -1;
    }
  }
  return mine > last;
}

bool BagController::isXingXiuEquipBetter(const Value& record, bool checkLock) {
  const int64_t t = typeOf(record);
  const int64_t kind = getXingXiuType(t);
  const int64_t slot = getXingXiuPosByItemType(t);
  // The gate on slot and kind comes before the empty-slot answer, so a locked slot is refused even
  // when nothing is worn there. Callers passing checkLock as false compare levels alone.
  if (checkLock && !BagHooks::gearStanding().starGate(slot, kind).first) return false;
  const Value worn = at(model().grid(kind == 1 ? PT::PACKAGE_TYPE_GOD_STARS : PT::PACKAGE_TYPE_STARS), slot);
  if (!held(worn)) return true;
  return getXingXiuLevelByItemType(t) > getXingXiuLevelByItemType(typeOf(worn));
}

bool BagController::isShenHunEquipBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const int64_t type = get_shenhun_type(t);
  const auto feature = ShengZhuangConst::SH_SYS().find(type);
  if (feature == ShengZhuangConst::SH_SYS().end() ||
      !TransportUtil::instance().is_open_sys(Value(feature->second)))
    return false;
  const int64_t value = cfgOf(t).get("value").asInt();
  // The value packs two numbers: 3025 asks the holy power numbered 3 for level 25 or more.
  if (BagHooks::gearStanding().holyPowerLevel(value / 1000) < value % 1000) return false;
  const auto package = get_shenhun_package(t);
  if (!package) return false;  // a soul type with no package cannot be worn
  const Value worn = at(model().grid(*package), getEquipPosByItemType(t));
  if (!held(worn)) return true;
  // The larger type id wins; neither fight nor level is compared.
  return t > typeOf(worn);
}

bool BagController::isShengzhuangBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const int64_t value = cfgOf(t).get("value").asInt();
  const auto soul = ShengZhuangConst::SH_PACKAGE_TO_SJ().find(value / 1000);
  const int64_t suit =
      soul == ShengZhuangConst::SH_PACKAGE_TO_SJ().end() ? 0 : BagHooks::gearStanding().soulSuitLevel(soul->second);
  // A piece may not exceed the suit level of its soul. With no soul mapped, suit is 0 and any
  // piece above level 0 is refused.
  if (getEquipLevelByItemType(t) > suit) return false;
  const auto package = get_shengzhaung_package(t);
  if (!package) return false;  // an armour type with no package cannot be worn
  const Value worn = at(model().grid(*package), getShengZhuangPosByItemType(t).second);
  if (!held(worn)) return true;
  return t > typeOf(worn);
}

bool BagController::isGuardEquipBetter(const Value& record) {
  const int64_t t = typeOf(record);
  const int64_t guard = t % 10;
  // The last digit of the type picks the guard, the thousands digit the place within its block of
  // eight. Type 123452 gives guard 2 and place 3, hence position 8 + 3 = 11.
  const Value worn = at(model().grid(PT::PACKEGE_TYPE_DEF_EQUIP), (guard - 1) * 8 + t / 1000 % 10);
  // The guard's level must be strictly above the requirement, and this is tested only for an empty
  // slot; against a worn piece fight alone decides.
  if (!held(worn)) return BagHooks::gearStanding().guardLevel(guard) > cfgOf(t).get("level_require").asInt();
  return getGuardEquipFight(record) > getGuardEquipFight(worn);
}

Value BagController::wornFuZhuangOf(int64_t t) {
  return getHasWearEquipByPos(getFzEquipPos(t), rideConst::packageType(getFzEquipType(t)));
}

}  // namespace game
