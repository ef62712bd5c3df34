// The in-game main screen: one view holding every widget of the heads-up
// display in the skin "ui/hudMainView.ui". The view itself sizes its five
// layers to the screen, keeps the sub-view containers at their screen edges
// on any screen ratio, shows the frame rate, the network signal and the
// battery, and shows or hides the chat box; everything else is done by the
// sub-views the HUD controller creates on its containers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

class HudMainNew : public BaseView {
  CLIENT_CLASS(HudMainNew, BaseView, "qvgame.hud.view.HudMainNew")

 public:
  // The skin's design size; containers keep their distance to the edge their
  // "dockX" / "dockY" parameter names (0 left or bottom, 1 right or top,
  // 2 centre) when the screen is larger.
  static constexpr float kDesignWidth = 1280;
  static constexpr float kDesignHeight = 720;
  // The frame-rate window, milliseconds of the server clock (strictly more closes it).
  static constexpr int64_t kFpsWindowMs = 500;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void onUpdate(double dt) override;

  int getFPS() const { return lastFramCont_; }
  void setShowWifi(std::optional<int> level);
  void setBattery(double value);
  void setTheChatShow(bool visible);
  // The layer that hosts the badge effects drawn outside their widgets.
  qv::Widget* redLayer() const { return widget("redLay"); }

  // The platform's notifications (numeric text); nothing while the main view is not open.
  static void onWifiChange(const std::string& level);
  static void onBatteryChange(const std::string& powerRate);

 private:
  void dockContainers();
  int framCont_ = 0;
  int lastFramCont_ = 0;
  int64_t lastTime_ = 0;
};

}  // namespace game
