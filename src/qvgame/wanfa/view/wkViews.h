// The mine's two windows: the miner choice for a mining spot (a grade starts
// the mining there) and the reward of a finished mining (taken at once).
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class wkMinerView : public BaseView {
  CLIENT_CLASS(wkMinerView, BaseView, "qvgame.wanfa.view.wkMinerView")

 public:
  static constexpr int kGrades = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  int64_t spot() const { return spot_; }

 private:
  int64_t spot_ = 0;
};

class wkAwardView : public BaseView {
  CLIENT_CLASS(wkAwardView, BaseView, "qvgame.wanfa.view.wkAwardView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // "<grade>满载而归" and the grade's rewards.
  static std::string rewardText(int64_t grade);

 private:
  bool sent_ = false;
};

}  // namespace game
