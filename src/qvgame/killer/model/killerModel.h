// The kill-god record the server last sent (level and energy), with its
// stars and stage, and the slaughter suit's two badges: a worn slaughter or
// dragon-seal piece can be upgraded now, an exchange row has its material.
// The record stays across a reset; the next kill_god_info replaces it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class killerModel : public BaseModel {
  CLIENT_CLASS(killerModel, BaseModel, "qvgame.killer.model.killerModel")

 public:
  void ctor() {}
  void dtor() override;

  // Stores the record; true when its level differs from the one kept.
  bool setKillerInfo(const core::Value& record);
  const core::Value& killerInfo() const { return killerInfo_; }

  int64_t get_kill_god_Level() const { return killerInfo_.get("level").asInt(); }
  int64_t get_kill_god_Stars() const;
  int64_t get_kill_god_jie() const;
  int64_t get_cur_energet() const { return killerInfo_.get("exp_value").asInt(); }
  // The number of kill-god levels the table holds (read once, when first asked).
  int64_t levelRows() const { return static_cast<int64_t>(killGodData().size()); }
  // The kill-god levels' rows, level 1 first; an absent table is an empty list.
  const std::vector<core::Value>& killGodData() const;
  // Loads the kill-god levels' rows as they stand in the shipped table.
  static std::vector<core::Value> loadKillGodData();

  // Recomputes the upgrade badge: the first worn slaughter piece, then the
  // first worn dragon seal, that can be upgraded now sets it.
  void checkEquipRed();
  bool equipRed() const { return equipRed_; }
  // The exchange rows of today: the level-1 pieces of slots 3 to 10 in that
  // order (the bracelet and ring rows twice) that have a formula shown today.
  const std::vector<core::Value>& getDHConfig();
  // Recomputes the exchange badge: some row whose first material is held in its first amount.
  void check_red_dh();
  bool equipExchangeRed() const { return equipExchangeRed_; }

 private:
  core::Value killerInfo_ = core::Value::table();
  bool equipRed_ = false, equipExchangeRed_ = false;
  std::vector<core::Value> dhConfig_;
  mutable std::optional<std::vector<core::Value>> killGodData_;
};

}  // namespace game
