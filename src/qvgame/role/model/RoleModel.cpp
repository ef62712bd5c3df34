/*
 * Keeps the latest pushed character data in memory and answers lookups from it, with 0 for an
 * unknown item or awakening type. setAttrRecord and takeAttrRise share the baseline: the first
 * record fills it, and each take measures against it and moves it forward.
 */
#include "qvgame/role/model/RoleModel.h"

#include <algorithm>

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.role.model.RoleModel", RoleModel);

namespace {
using core::Value;
// A copy of a flat record that later changes of the source do not reach.
Value copyOf(const Value& record) {
  // A source that is not a table gives an empty table, so a stored record is a table even then.
  Value out = Value::table();
  if (auto t = record.asTable()) t->forEach([&](const core::Key& k, const Value& v) { out.set(k, v); });
  return out;
}
}  // namespace

void RoleModel::reset() {
  attrs_ = Value();
  baseline_.reset();
  ziZhiCombat_ = 0;
  itemUses_.clear();
  maxZhanhun_.clear();
  awaken_.clear();
  history_.clear();
}

void RoleModel::setAttrRecord(const Value& record) {
  Value r = copyOf(record);
  auto largest = [&](const char* a, const char* b, const char* c) {
    // Minimums of 10, 35 and 0 store atk_min as 35.
    return std::max({r.get(a).asNumber(), r.get(b).asNumber(), r.get(c).asNumber()});
  };
  r.set("atk_min", Value(largest("atk_min", "matk_min", "datk_min")));
  r.set("atk_max", Value(largest("atk_max", "matk_max", "datk_max")));
  // Later records leave the baseline alone, so rises add up between takes: maxHp 100, 120, 150
  // yields 50.
  if (!baseline_) baseline_ = copyOf(r);
  attrs_ = r;
}

std::optional<double> RoleModel::getAttrValue(const std::string& name) const {
  if (!attrs_.isTable()) return 0.0;
  const Value v = attrs_.get(name);
  if (v.isNil()) return std::nullopt;
  return v.asNumber();
}

std::map<std::string, double> RoleModel::takeAttrRise() {
  std::map<std::string, double> rise;
  if (!baseline_ || !attrs_.isTable()) return rise;
  if (auto t = baseline_->asTable()) {
    t->forEach([&](const core::Key& k, const Value& before) {
      if (!k.isString() || !before.isNumber()) return;
      const double d = attrs_.get(k).asNumber() - before.asNumber();
      // A fall is dropped yet still moves the baseline: 100 to 80 reports nothing, and a return to
      // 100 then reports 20.
      if (d >= 0) rise[k.asString()] = d;
    });
  }
  baseline_ = copyOf(attrs_);
  return rise;
}

void RoleModel::setZiZhi(int64_t combat, const Value& items, const Value& counts) {
  // A combat of 0 keeps the former value.
  if (combat > 0) ziZhiCombat_ = combat;
  for (size_t i = 1; i <= items.size(); ++i) itemUses_[items.get(static_cast<int64_t>(i)).asInt()] = counts.get(static_cast<int64_t>(i)).asInt();
}

int64_t RoleModel::getZiZhiItemUseCnt(int64_t itemType) const {
  auto it = itemUses_.find(itemType);
  return it == itemUses_.end() ? 0 : it->second;
}

void RoleModel::addZhanhunList(int64_t itemType, size_t keep) {
  // Drops one entry at most, so keep must be at least 1.
  if (history_.size() >= keep) history_.pop_front();
  history_.push_back(itemType);
}

int64_t RoleModel::getAwakenLevel(int64_t type) const {
  auto it = awaken_.find(type);
  return it == awaken_.end() ? 0 : it->second;
}

}  // namespace game
