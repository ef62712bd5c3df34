// The experience bar of the main screen with its text of current and needed
// experience, the HP and MP globes, the anger gauge with the combo-strike
// button, and the fill animation when experience grows (a large gain first
// flies an experience ball into the bar, HudFlyExp). It follows the player's
// attributes as the server sends them.
#pragma once

#include <cstdint>
#include <memory>

#include "core/uiutil/EffectShows.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"
#include "qvgame/hud/view/hudflyexpview.h"

namespace game {

class HudExpView : public HudMainNewBase, public HudExpViewApi {
  CLIENT_CLASS(HudExpView, HudMainNewBase, "qvgame.hud.view.HudExpView")

 public:
  static constexpr int64_t kFlyGain = 100000;      // a larger gain flies a ball first
  static constexpr int64_t kAwardGain = 1000000;   // a larger gain plays the award effect
  static constexpr double kFillStep = 0.018;
  static constexpr int64_t kAwardTypeExp = 7;

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();

  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void setValue(int64_t value);
  void setMaxValue(int64_t level);
  void updateExp();
  void onLianJiClicked();
  void onLianJi(const qv::EventArgs&) { onLianJiClicked(); }
  void onModeSwitch(const qv::EventArgs&);
  void onHb(const qv::EventArgs&);
  void setTheShowState(bool pk) override;
  void checkBainQing() override;
  void refreshComboButton() override { refreshCombo(); }

  // --- state read by tests ---
  int64_t shownExp() const { return exp_; }
  int64_t neededExp() const { return maxExp_; }
  int64_t baseExp() const { return baseExp_; }
  bool animating() const { return isplay_; }
  bool comboLearned() const { return showLJ_; }
  bool releaseShown() const;
  int flights() const { return flights_; }
  HudFlyExp& flight() { return fly_; }

 private:
  void onAttr(const core::Value& e);
  void drawGlobes();
  void setAnger(double anger);
  void refreshCombo();
  void startAnimation(int64_t from, int levels);

  qv::Widget* bar_ = nullptr;
  qv::Widget* text_ = nullptr;
  qv::Widget* hpClip_ = nullptr;
  qv::Widget* mpClip_ = nullptr;
  qv::Widget* angClip_ = nullptr;
  qv::Widget* midBlood_ = nullptr;
  qv::Widget* ljBtn_ = nullptr;
  qv::Widget* ljIcon_ = nullptr;
  core::EffectShows::EffectShow release_{nullptr, nullptr};
  float hpFull_ = 100, mpFull_ = 100, angFull_ = 100;

  int64_t exp_ = 0, maxExp_ = 0, baseExp_ = 0, baseLevel_ = 0;
  bool isplay_ = false;
  double hp_ = 0, maxHp_ = 0, mp_ = 0, maxMp_ = 0, anger_ = 0;
  bool showLJ_ = false;
  int flights_ = 0;
  HudFlyExp fly_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
