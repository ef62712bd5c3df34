// The merge windows' boss pages: the merge boss of the day (its state on the
// only button, a tap closes the merge windows and teleports to the boss) and
// the welfare boss (today's challenge score against its cap, the score left
// against a challenge's cost, the boss's rewards, and the challenge).
#pragma once

#include <string>

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHFBOSS : public BaseActView2 {
  CLIENT_CLASS(ActTypeHFBOSS, BaseActView2, "qvgame.ActManager.view.ActTypeHFBOSS")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHFBOSS.ui"); }
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void onJump();
  static const char* stateText(int64_t state);
};

class ActTypeFLBOSS : public BaseActView2 {
  CLIENT_CLASS(ActTypeFLBOSS, BaseActView2, "qvgame.ActManager.view.ActTypeFLBOSS")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeFLBOSS.ui"); }
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void onChallenge();
  const std::string& closes() const { return curViewName_; }

 private:
  core::Value mix_;
  std::string curViewName_ = "ThirdMergeActView";
  bool firstDraw_ = true;
};

}  // namespace game
