// Fight power and its panel with rolling values.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class FightPanel {
 public:
  static int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job = std::nullopt,
                               const Value& record = Value());
  static double getRandomNum(double lower, double upper);
  using FightOptions = core::FightOptions;
  // The standard fight-power panel on a widget; rising values roll.
  void updateFight(qv::Widget* parent, const std::vector<int64_t>& ids, float x = 0, float y = 0, bool noRoll = false,
                   std::optional<double> given = std::nullopt, float offx = 0, const FightOptions& options = {});

 private:
  TimerId startRoll(qv::Widget* label, std::map<const qv::Widget*, TimerId>& rolls, const qv::Widget* panel,
                    const std::string& prefix, double oldValue, double newValue, bool gain);
  std::map<const qv::Widget*, TimerId> valueRolls_, gainRolls_;
};

}  // namespace core
