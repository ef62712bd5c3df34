// The kill-god record the server last sent (level and energy), with its
// stars and stage. The record stays across a reset; the next kill_god_info
// replaces it.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class killerModel : public BaseModel {
  CLIENT_CLASS(killerModel, BaseModel, "qvgame.killer.model.killerModel")

 public:
  void ctor() {}
  void dtor() override {}

  // Stores the record; true when its level differs from the one kept.
  bool setKillerInfo(const core::Value& record);
  const core::Value& killerInfo() const { return killerInfo_; }

  int64_t get_kill_god_Level() const { return killerInfo_.get("level").asInt(); }
  int64_t get_kill_god_Stars() const;
  int64_t get_kill_god_jie() const;
  int64_t get_cur_energet() const { return killerInfo_.get("exp_value").asInt(); }
  // The number of kill-god levels the table holds.
  static int64_t levelRows();

 private:
  core::Value killerInfo_ = core::Value::table();
};

}  // namespace game
