// Today's goals, a tab of the today's-goal window: the day's eight goals
// (their reward, progress and a way to reach them), each claimed goal
// lighting one of eight picture parts, and the completion prize once all
// eight are claimed; a countdown to midnight.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeJRMB : public BaseActView2 {
  CLIENT_CLASS(ActTypeJRMB, BaseActView2, "qvgame.ActManager.view.ActTypeJRMB")

 public:
  static constexpr int kGoals = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeJRMB.ui"); }
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // "(%d/%d)", or "(%d万/%d万)" once the target reaches 10000.
  static std::string progressText(int64_t current, int64_t target);
  // Flag i (1-9) of the day's claimed goals.
  static bool claimedFlag(int64_t word, int i);
  // Sizes a goal's label to its text, keeping its outer edge (the right one when `keepRight`).
  static void fitToText(qv::Widget* label, bool keepRight);
  void claim(int goal);
  void claimAll();
  void followGoal(const std::string& link);

 private:
  void refreshRows();
  void drawRow(int goal, qv::Widget* row);
  void drawParts();
  int64_t flags() const;
  core::Value rows_;
  bool built_ = false;
  core::TimerId clock_ = core::kNoTimer;
};

}  // namespace game
