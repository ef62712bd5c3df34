// The guardians' levels as the server last sent them: guardian type -> level.
// Empty before the first defend_info and again after a reset (relogin, role
// change), so no role shows another's guardians.
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseModel.h"

namespace game {

class GuardModel : public BaseModel {
  CLIENT_CLASS(GuardModel, BaseModel, "qvgame.guard.model.GuardModel")

 public:
  void ctor() { dtor(); }
  void dtor() override { levels_.clear(); }

  void setGuardInfo(int64_t type, int64_t level) { levels_[type] = level; }
  const std::map<int64_t, int64_t>& levels() const { return levels_; }

 private:
  std::map<int64_t, int64_t> levels_;
};

}  // namespace game
