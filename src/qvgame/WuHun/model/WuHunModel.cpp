/*
 * Stores the server's pushes in three maps that differ in how they are filled: the incubation list
 * is replaced, the own artifact levels are merged by type, and other players' levels are replaced
 * per role. Lookups return copies, with nullopt or level 0 for an unknown key.
 */
#include "qvgame/WuHun/model/WuHunModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.WuHun.model.WuHunModel", WuHunModel);

// ctor calls this too, so a new model and a reset one start equally empty.
void WuHunModel::dtor() {
  pregnant_.clear();
  own_.clear();
  others_.clear();
}

void WuHunModel::setPregnant(const std::vector<int64_t>& ids, const std::vector<int64_t>& types,
                             const std::vector<int64_t>& ends) {
  pregnant_.clear();
  for (size_t i = 0; i < ids.size(); ++i) {
    Incubation slot;
    // Lists shorter than ids leave the missing type or end time at 0 instead of reading past their
    // end.
    slot.item_type = i < types.size() ? types[i] : 0;
    slot.endTime = i < ends.size() ? static_cast<double>(ends[i]) : 0;
    pregnant_[ids[i]] = slot;
  }
}

std::optional<WuHunModel::Incubation> WuHunModel::pregnant(int64_t slot) const {
  auto it = pregnant_.find(slot);
  if (it == pregnant_.end()) return std::nullopt;
  return it->second;
}

void WuHunModel::mergeOwnArtifacts(const std::map<int64_t, int64_t>& levels) {
  for (const auto& [type, level] : levels) own_[type] = level;
}

int64_t WuHunModel::ownArtifact(int64_t type) const {
  auto it = own_.find(type);
  return it == own_.end() ? 0 : it->second;
}

std::optional<std::map<int64_t, int64_t>> WuHunModel::otherArtifacts(int64_t roleId) const {
  auto it = others_.find(roleId);
  if (it == others_.end()) return std::nullopt;
  return it->second;
}

}  // namespace game
