// The mine's two windows: the miner choice for a mining spot (a grade starts
// the mining there), the reward of a finished mining (taken at once) and
// the robbery of another player's miner.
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

// The robbery of another player's miner: whose miner, its grade, the share
// of its reward a robbery takes and the robberies left today; the button
// asks the server, which judges the robbery.
class wkRobView : public BaseView {
  CLIENT_CLASS(wkRobView, BaseView, "qvgame.wanfa.view.wkRobView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  // "<owner>的<grade>" and the share of the grade's rewards a robbery takes.
  static std::string robText(const core::Value& miner);
  static constexpr int64_t kSharePercent = 30;

 private:
  int64_t objectId_ = 0;
};

}  // namespace game
