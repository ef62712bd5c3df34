/*
 * Looks up an attribute set by id, completing the id with the profession where needed, and binds
 * the found row to the shared defaults before remembering it, so later calls under that id skip
 * both steps.
 */
#include "config/AttributeData.h"

#include <unordered_map>

#include "core/managers/RuntimeSlot.h"

namespace ConfigManager {

namespace {

// Attribute id under which a set was found -> the bound set.
struct AttributeMemo : core::RuntimeSlot<AttributeMemo> {
  std::unordered_map<int64_t, core::Value> sets;
};

AttributeMemo& memo() { return AttributeMemo::instance(); }

}  // namespace

std::string attributeTableName(int64_t id) { return "AttributeData" + std::to_string(id / 10000000); }

core::Value getAttributeData(int64_t id, std::optional<int> job) {
  if (id <= 0) return core::Value();
  auto& sets = memo().sets;
  if (auto it = sets.find(id); it != sets.end()) return it->second;

  const std::string table = attributeTableName(id);
  const int profession = job ? *job : currentProfession();
  int64_t foundAt = id;
  core::Value row = getConfig(table, id);
  if (!row.isTable() && profession != 0) {
    const int64_t p = profession;
    // For profession 2 and id 1230000001 the candidates are 1230002001, 1230020001 and 1230000003.
    // The set is remembered under the completed id, so the sets two professions reach through one
    // id stay apart.
    for (int64_t candidate : {id + p * 1000, id + p * 10000, id + p}) {
      if (auto it = sets.find(candidate); it != sets.end()) return it->second;
      row = getConfig(table, candidate);
      if (row.isTable()) {
        foundAt = candidate;
        break;
      }
    }
  }
  // A miss is not remembered; the next call searches the table again.
  if (!row.isTable()) return core::Value();
  bindDefaults(row, getConfig("AttributeBaseData"));
  sets.emplace(foundAt, row);
  return row;
}

core::Value getAttributeData(const core::Value& id, std::optional<int> job) {
  if (!id.isNumber()) return core::Value();
  return getAttributeData(id.asInt(), job);
}

bool attributeMemoHolds(int64_t id) { return memo().sets.count(id) != 0; }

}  // namespace ConfigManager
