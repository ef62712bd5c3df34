// The escort's tracking panel: the cart's grade and insurance, its health,
// the time left, the hand-in's rewards and the escort's controls (fly to the
// cart, call for help, hide, give up, automatic escort). It follows the
// escort record; a robbery shows the result with the grade and insurance
// held before it. The cart's automatic play it starts ends with the escort.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/fuben/view/mainBaseView.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

class mainYaBiaoPanel : public mainBaseView {
  CLIENT_CLASS(mainYaBiaoPanel, mainBaseView, "qvgame.yabiao.view.mainYaBiaoPanel")

 public:
  static constexpr double kHelpCycle = 30;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void onExit() override;
  void onUpdate(double dt) override;

  // The cart line of a grade (0 counts as 1) and insurance.
  static std::string cartLine(int64_t grade, bool insured);
  int64_t keptGrade() const { return grade_; }
  bool keptInsured() const { return insured_; }
  bool helpAllowed() const { return helpAllowed_; }
  // The hand-in's rewards shown, as "name×amount".
  std::vector<std::string> rewardTexts() const;
  static constexpr size_t kRewardRows = 2;

 private:
  void onRecord();
  void refreshFly();
  void refreshHp();
  void showHp(int64_t hp);
  void showRewards(int64_t grade);
  void onCartHp(const core::Value& e);
  void onFly(const qv::EventArgs&);
  void onHelp(const qv::EventArgs&);
  void onHide(const qv::EventArgs&);
  void onGiveUp(const qv::EventArgs&);
  void onAuto(const qv::EventArgs&);

  int64_t fullHp_ = 0;
  std::vector<yabiaoController::Award> rewards_;
  int64_t grade_ = 1;
  bool insured_ = false;
  double helpClock_ = 0;
  bool helpAllowed_ = true;
  core::TimerId flyTimer_ = core::kNoTimer;
};

}  // namespace game
