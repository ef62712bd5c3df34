// Combat power of an attribute set: every field the set holds, weighed by the
// per-profession weights of AttributeData0 (the sets of ids 1, 2 and 4). One
// point of an attribute is worth weight / 10000 power; a percentage bonus
// listed in AttrPercentToAdd is worth the share of the player's current value
// of the attributes it raises, at their weights.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Value.h"

namespace config {

// The player's current value of an attribute (from the character data).
void setPlayerAttributeSource(std::function<double(const std::string&)> source);
double playerAttribute(const std::string& key);

// The power of the set of `id`, or of `record` when one is given, for
// `job` (the player's profession when none is given); floored. Without an id
// the power is 0, also when a record is given: callers weighing a record of
// their own pass the id 0. Professions without weights give 0.
int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job = std::nullopt,
                      const core::Value& record = core::Value());

}  // namespace config
