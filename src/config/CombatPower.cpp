/*
 * Prices an attribute set in power points: each field is looked up in a weights row chosen by
 * profession, and the weighted values are summed. Percentage fields take a second path that also
 * reads the player's current attributes through a callback kept in the runtime, so that callback
 * must be installed before such fields can count.
 */
#include "config/CombatPower.h"

#include <cmath>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"

namespace config {

namespace {
struct PlayerAttributes {
  std::function<double(const std::string&)> source;
};
}  // namespace

void setPlayerAttributeSource(std::function<double(const std::string&)> source) {
  core::Runtime::current().get<PlayerAttributes>().source = std::move(source);
}

double playerAttribute(const std::string& key) {
  const auto& f = core::Runtime::current().get<PlayerAttributes>().source;
  // With no source installed each attribute reads 0, so percentage bonuses add nothing while plain
  // fields still count.
  return f ? f(key) : 0;
}

int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job, const core::Value& record) {
  if (!id) return 0;
  const int profession = job ? *job : ConfigManager::currentProfession();
  core::Value set = record.isTable() ? record : ConfigManager::getAttributeData(*id);
  auto s = set.asTable();
  if (!s || profession <= 0) return 0;
  core::Value weights = ConfigManager::getAttributeData(profession, profession);
  if (!weights.isTable()) return 0;
  // The set's own `id` field must weigh nothing: the weights row's id is
  // zeroed, and a row that carries none must not weigh it by its default.
  if (!weights.asTable()->rawget("id").isNil()) weights.set("id", 0);
  double sum = 0;
  s->forEach([&](const core::Key& k, const core::Value& value) {
    if (!k.isString() || !value.isNumber() || k.asString() == "id") return;
    const double v = value.asNumber();
    // A percentage field is worth a share of what it raises: weight 5000, bonus 2000 and a current
    // value of 300 give 0.5 * 0.2 * 300 = 30.
    auto bonus = AttributeConsts::AttrPercentToAdd.find(k.asString());
    if (bonus != AttributeConsts::AttrPercentToAdd.end()) {
      if (v > 0)
        for (const std::string& b : bonus->second)
          sum += weights.get(b).asNumber(0) / 10000 * (v / 10000) * playerAttribute(b);
      return;
    }
    const double w = weights.get(k).asNumber(0);
    if (w > 0 && v > 0) sum += w * v / 10000;
  });
  // Flooring comes once, after the sum, so fractions of separate fields can still add up to a
  // point.
  return static_cast<int64_t>(std::floor(sum));
}

}  // namespace config
