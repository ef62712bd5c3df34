// The hot update's screen: the backdrop, the title with its glow animations,
// a progress bar that grows from the middle to both sides and one text line.
// The controller drives it through HotUpdateViewPort; until it sends a
// maximum the bar fills once every ten seconds as a sign of activity.
#pragma once

#include <array>
#include <string>

#include "qvgame/hotupdate/HotUpdateController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class HotUpdateView : public BaseView, public HotUpdateViewPort {
  CLIENT_CLASS(HotUpdateView, BaseView, "qvgame.hotupdate.view.HotUpdateView")

 public:
  static constexpr const char* kWaitTip = "当前网络状况可能不佳，正在尝试重连";
  static constexpr const char* kRetryTip = "重试获取版本信息";
  static constexpr double kIdleMaximum = 10000;
  static constexpr float kBarWidth = 995;
  static constexpr float kBarGap = 50;
  static constexpr float kGlowTravel = 465;
  static constexpr const char* kEffectSheet = "effect/99908/99908.csprite";

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hotUpdate.ui"); }

  void active(const ViewArgs& args) override;
  void deactive() override;
  void onShow() override;
  void onUpdate(double dt) override;

  // --- what the controller sends ---
  void setTips(const std::string& text) override;
  void setMaximumValue(double value) override;
  void setFull() override;
  void setDownLoadSize(double bytes) override;
  void stopChceck() override;
  void setValue(double value);

  // --- reading ---
  double maximum() const { return maximum_; }
  const std::string& tip() const { return tip_; }
  bool idleRunning() const { return idle_; }
  // The centre, left and right animation of the title (nullptr before they exist).
  qv::SpriteWidget* animation(int index) const { return anims_[index]; }

 private:
  void stopIdle();
  void createSideAnimations();
  void setSideAnimations(bool visible, int opacity);
  void drawBar(double value);
  // The bar parts wait for the store review's answer on iOS.
  void showBarParts();
  bool reviewPending();
  void setLine(const std::string& text);

  double maximum_ = kIdleMaximum;
  std::string tip_ = kWaitTip;
  double counter_ = 0;
  bool idle_ = false;
  std::array<qv::SpriteWidget*, 3> anims_{};
  float barCentre_ = 0, glowStart1_ = 0, glowStart2_ = 0;
  bool placed_ = false;
};

}  // namespace game
