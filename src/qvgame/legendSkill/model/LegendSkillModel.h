// The talents as the server last sent them: talent types, the level of each
// type and the points not yet spent. Nothing is held before the first
// record, and nothing after a reset.
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class LegendSkillModel : public BaseModel {
  CLIENT_CLASS(LegendSkillModel, BaseModel, "qvgame.legendSkill.model.LegendSkillModel")

 public:
  void ctor() { dtor(); }
  void dtor() override { giftInfo_.reset(); }

  void setGiftInfo(core::Value record) { giftInfo_ = std::move(record); }
  const std::optional<core::Value>& giftInfo() const { return giftInfo_; }
  // The level of talent type `type` (0 when absent or before a record).
  int64_t talentLevel(int64_t type) const;
  // The points not yet spent (0 when absent).
  int64_t points() const;

 private:
  std::optional<core::Value> giftInfo_;
};

}  // namespace game
