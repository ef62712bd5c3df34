/*
 * Guards a map of levels by role and type with one mutex, so that features sharing the store read
 * and write it one at a time.
 */
#include "tools/gameserver/ArtifactLevels.h"

#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

int64_t ArtifactLevels::level(int64_t roleId, int64_t type) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto role = levels_.find(roleId);
  if (role == levels_.end()) return 0;
  auto it = role->second.find(type);
  return it == role->second.end() ? 0 : it->second;
}

// Returns a copy, so the caller can walk it without the lock while another thread calls set().
std::map<int64_t, int64_t> ArtifactLevels::levels(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto role = levels_.find(roleId);
  return role == levels_.end() ? std::map<int64_t, int64_t>{} : role->second;
}

bool ArtifactLevels::set(int64_t roleId, int64_t type, int64_t level) {
  if (type < 1 || type > kMaxType || level < 0) return false;
  std::lock_guard<std::mutex> lock(mu_);
  levels_[roleId][type] = level;
  return true;
}

// Does not lock here: levels() takes the mutex, which must not be locked twice by one thread, and
// releases it before the message goes out.
void ArtifactLevels::send(FeatureContext& ctx) const {
  std::vector<int64_t> types, values;
  for (const auto& [type, level] : levels(ctx.roleId)) types.push_back(type), values.push_back(level);
  ctx.send("artifact_info", {wire::L(ctx.roleId), wire::uints(types), wire::uints(values)});
}

}  // namespace gameserver
