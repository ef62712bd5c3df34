// The combo record: the combo level and the skill crystals toward the next
// level, as the server last sent them. Empty before the first record and
// after a reset (relogin, role change), so no role shows another's combo.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class LianJiModel : public BaseModel {
  CLIENT_CLASS(LianJiModel, BaseModel, "qvgame.LianJi.model.LianJiModel")

 public:
  void ctor() { dtor(); }
  void dtor() override { record_ = core::Value::table(); }

  void set_lianji_data(const core::Value& rec);
  const core::Value& getDoubleHitData() const { return record_; }
  int64_t getDoubleHitLevel() const { return record_.get("level").asInt(); }

 private:
  core::Value record_ = core::Value::table();
};

}  // namespace game
