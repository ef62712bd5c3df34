// Attribute sets: the statistics a feature grants, named by an attribute id
// of 10 or 11 digits. The set of id N is a row of the table AttributeData<T>,
// T = N / 10^7, bound on its first lookup to the default record
// AttributeBaseData (every attribute 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The table that holds an attribute id: "AttributeData" + id / 10^7.
std::string attributeTableName(int64_t id);

// The attribute set of `id` for profession `job` (the player's profession
// when none is given). Where the table has no row under `id`, the id is
// completed with the profession: id + job * 1000, id + job * 10000, id + job,
// first found wins. Found sets are remembered under the id they were found
// under. Nil when nothing is found, for ids <= 0, and, for ids that need the
// profession, while no profession is known.
core::Value getAttributeData(int64_t id, std::optional<int> job = std::nullopt);
core::Value getAttributeData(const core::Value& id, std::optional<int> job = std::nullopt);

// Whether the memo holds a set under exactly this id (for diagnostics and tests).
bool attributeMemoHolds(int64_t id);

}  // namespace ConfigManager
