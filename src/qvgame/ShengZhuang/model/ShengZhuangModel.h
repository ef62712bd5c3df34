// The divine-power levels the server pushes (sl_power_info): absent until the
// first message after login, then divine-power type -> level.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "qvgame/mvc/BaseModel.h"

namespace game {

class ShengZhuangModel : public BaseModel {
  CLIENT_CLASS(ShengZhuangModel, BaseModel, "qvgame.ShengZhuang.model.ShengZhuangModel")

 public:
  using Levels = std::map<int64_t, int64_t>;
  void ctor() { dtor(); }
  void dtor() override { sl_info_.reset(); }
  // Replaces the levels by the message's pairs; the previous map (absent before the first message).
  std::optional<Levels> sl_power_info(const std::vector<int64_t>& types, const std::vector<int64_t>& levels);
  int64_t get_sl_level(int64_t type) const;
  bool known() const { return sl_info_.has_value(); }

 private:
  std::optional<Levels> sl_info_;
};

}  // namespace game
