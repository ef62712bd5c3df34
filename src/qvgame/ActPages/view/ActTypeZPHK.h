// The premium reward rebate: six rewards, one of them the server's current
// reward (a marker points at it). Once the event's recharge reaches the
// threshold the current reward is taken free, once; until then ingots
// refresh it. A refresh spends ingots: it names its cost and asks first.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeZPHK : public BaseActView2 {
  CLIENT_CLASS(ActTypeZPHK, BaseActView2, "qvgame.ActPages.view.ActTypeZPHK")

 public:
  static constexpr int kRewards = 6;
  static constexpr int64_t kRefreshIndex = 1, kClaimIndex = 2;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeZPHK.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // 1 below the threshold, 2 claimable, 3 taken.
  int state() const;
  // The refresh's question, naming its cost.
  static std::string refreshQuestion(int64_t ingots);
  void onClaim();
  void onRefresh();

 private:
  core::Value record_;
  bool setUp_ = false;
};

}  // namespace game
