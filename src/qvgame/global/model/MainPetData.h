// The main player's pet data, as far as the scene's pet skills use it so
// far: when each pet skill's cooldown last started (scheduler seconds).
// The pet feature keeps the rest of its record here when it comes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/managers/TimerManager.h"

namespace game {

class MainPetData {
 public:
  static MainPetData& instance() {
    static MainPetData d;
    return d;
  }
  // Starts a pet skill's cooldown now.
  void setSkillCd(int64_t skillId) { cdStart_[skillId] = core::TimerManager::instance().getCurrentTime(); }
  // When the cooldown of a pet skill last started; nothing when never.
  std::optional<double> skillCdStart(int64_t skillId) const {
    auto it = cdStart_.find(skillId);
    return it == cdStart_.end() ? std::nullopt : std::optional<double>(it->second);
  }
  void dtor() { cdStart_.clear(); }

 private:
  std::map<int64_t, double> cdStart_;
};

}  // namespace game
