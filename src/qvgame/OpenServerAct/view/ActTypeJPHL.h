// The best-gift page of the open-server event: three gifts unlocked by the
// player's whole recharge, the third a fashion set shown on the player's
// figure with its own skill. Each gift is claimed once by its row id.
#pragma once

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeJPHL : public BaseActView2 {
  CLIENT_CLASS(ActTypeJPHL, BaseActView2, "qvgame.ActManager.view.ActTypeJPHL")

 public:
  static constexpr int kGifts = 3;
  // The fashion set's own skill, and the figure pictures' base (plus the sex code).
  static constexpr int64_t kSetSkill = 1000108, kFigureBase = 2019980;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeJPHL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;

  // The whole recharge in cents, as the family counts it.
  static int64_t recharge();
  // Whether the recharge reaches the row's threshold (cents).
  static bool judge_is_can_get(const core::Value& row);
  // The progress text of a recharge and a threshold, both in cents.
  static std::string progressText(int64_t recharge, int64_t threshold);

 private:
  void drawGift(int i);
};

}  // namespace game
