/*
 * Keeps the player's settings in one integer-keyed map and the potions in a list sorted by level.
 * initSetValue adopts the server's map and fills its gaps from the defaults, after which the typed
 * queries read through valueOr, each with its own value for an unset key. Recycle switches and
 * limits share a computed key scheme, and the three special-ring keys in it depend on the player's
 * job.
 */
#include "qvgame/set/model/setModel.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/set/constData/setConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.set.model.setModel", setModel);

namespace {

using core::Value;

Value defaults() { return ConfigManager::getConfig("SetConfig"); }

// Builds a fresh table so that later setting writes do not land in the configuration's own table.
Value copyOfDefaults() {
  Value copy = Value::table();
  if (auto t = defaults().asTable())
    t->forEach([&copy](const core::Key& k, const Value& v) { copy.set(k, v); });
  return copy;
}

constexpr int64_t kSpecialRingFamily = 7;

}  // namespace

void setModel::dtor() {
  initDefSetValue();
  yaoping.clear();
}

void setModel::updatePotion(const Value& record) {
  const int64_t id = record.get("item_id").asInt();
  auto same = std::find_if(yaoping.begin(), yaoping.end(), [&](const Value& r) { return r.get("item_id").asInt() == id; });
  if (record.get("type").asInt() == GameConsts::ITEM_INFO_TYPE::ITEM_INFO_DEL) {
    if (same != yaoping.end()) yaoping.erase(same);
    return;
  }
  Value entry = Value::table();
  if (auto t = record.asTable()) t->forEach([&entry](const core::Key& k, const Value& v) { entry.set(k, v); });
  const int64_t level = ConfigManager::getItemData(record.get("item_type")).get("level_require").asInt();
  entry.set("level", Value(level));
  // The entry keeps its place, so the order holds only while an item id keeps its level.
  if (same != yaoping.end()) {
    *same = entry;
    return;
  }
  // The order matters because the HP and MP getters take the last and first entries. With levels
  // 10, 30, 50, a new 30 goes just before 50.
  auto after = std::find_if(yaoping.begin(), yaoping.end(), [&](const Value& r) { return r.get("level").asInt() > level; });
  yaoping.insert(after, entry);
}

int64_t setModel::getYaopingCount() const {
  int64_t n = 0;
  for (const Value& r : yaoping) {
    const Value pile = r.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    // A record without a pile number counts as one unit: piles of 20, none and 5 give 26.
    n += pile.isNil() ? 1 : pile.asInt();
  }
  return n;
}

// Replaces the whole table, so later writes no longer reach an adopted record until initSetValue
// runs again.
void setModel::initDefSetValue() { setValues = copyOfDefaults(); }

int64_t setModel::specialRingKey(int64_t job) { return recycleKey(job, kSpecialRingFamily, 0); }

int64_t setModel::recycleKey(int64_t job, int64_t family, int64_t extra) {
  // Job 4 is capped to 3, so family 7 gives 500 + 60 + 3 = 563. A nonzero extra is used as it is.
  if (extra == 0) extra = std::min<int64_t>(3, job);
  return setConst::BAG_RECYCLE_START_INDEX + (family - 1) * 10 + extra;
}

setModel::Missing setModel::initSetValue(const Value& intValues, int64_t job) {
  Missing missing;
  // A record without a map starts empty, so every integer key of the defaults is then reported
  // missing.
  setValues = intValues.isTable() ? intValues : Value::table();
  const int64_t ownRing = specialRingKey(job);
  if (auto t = defaults().asTable()) {
    t->forEach([&](const core::Key& k, const Value& def) {
      // Only nil counts as missing; a stored 0 is kept.
      if (!k.isInt() || !setValues.get(k).isNil()) return;
      const int64_t key = k.asInt();
      const bool otherJobsRing = (key == 561 || key == 562 || key == 563) && key != ownRing;
      setValues.set(k, otherJobsRing ? Value(1) : def);
      missing.keys.push_back(key);
      // Reports the configured default even where the map was just given 1 for another job's ring.
      missing.values.push_back(def.asInt());
    });
  }
  setTeJie(job);
  return missing;
}

void setModel::setTeJie(int64_t job) {
  const int64_t rings[] = {561, 562, 563};
  for (int64_t k : rings)
    if (valueOr(k, -1) != 0) return;
  const int64_t own = specialRingKey(job);
  for (int64_t k : rings)
    if (k != own) setValues.set(core::Key(k), Value(1));
}

void setModel::setSetValue(int64_t key, int64_t value) { setValues.set(core::Key(key), Value(value)); }

int64_t setModel::valueOr(int64_t key, int64_t unset) const {
  const Value v = setValues.get(core::Key(key));
  // A value that is not a number reads as unset.
  return v.isNumber() ? v.asInt() : unset;
}

int64_t setModel::getValueByKey(int64_t key) const { return valueOr(key, 0); }

setModel::Missing setModel::setDefValues() {
  initDefSetValue();
  Missing all;
  if (auto t = defaults().asTable()) {
    // Sorted keys give a stable order, and keys and values stay parallel by index.
    for (const core::Key& k : t->sortedKeys()) {
      if (!k.isInt()) continue;
      all.keys.push_back(k.asInt());
      all.values.push_back(t->get(k).asInt());
    }
  }
  return all;
}

int64_t setModel::getMusicValue() const { return valueOr(setConst::XT_SLIDER_ID + 1, 100); }
int64_t setModel::getEffectValue() const { return valueOr(setConst::XT_SLIDER_ID + 2, 100); }
bool setModel::isJujueJaoyi() const { return valueOr(setConst::XT_JIAOYI_ID, 0) == 1; }
bool setModel::isJujueHaoYou() const { return valueOr(setConst::XT_JUJUE_HAOYOU, 0) == 1; }
// Unset reads as on here and in isAutoReleaseLJ, unlike the other switches around them.
bool setModel::isJujueVipHaoYou() const { return valueOr(setConst::XT_JUJUE_VIPHY, 1) == 1; }
bool setModel::isAutoReleaseLJ() const { return valueOr(setConst::LJ_IS_CHECKED + 11, 1) == 1; }
bool setModel::isHidePregnant() const { return valueOr(setConst::XT_LEFT_ID + 7, 0) == 1; }

bool setModel::getJobRecycleOpen(int64_t job, int64_t family, int64_t extra) const {
  // Families 8 and 9 stay off until switched on; the others are on when unset.
  const bool offWhenUnset = family == 8 || family == 9;
  return valueOr(recycleKey(job, family, extra), offWhenUnset ? 0 : 1) == 1;
}

int64_t setModel::getJobRecycleValue(int64_t job, int64_t family, int64_t extra) const {
  // For job 1, family 1 and extra 0 the switch is 501 and the limit 506.
  return valueOr(recycleKey(job, family, extra) + 5, 1);
}

}  // namespace game
