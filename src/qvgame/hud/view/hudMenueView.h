// The merged menu of a map-corner button that groups several features: a
// row of feature icons beside the button; a tap opens the feature (when it
// is open) and closes the menu.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class hudMenueView : public BaseView {
  CLIENT_CLASS(hudMenueView, BaseView, "qvgame.hud.view.hudMenueView")

 public:
  static constexpr int kMenuFeature = 2200;
  static constexpr float kGap = 13;
  // An icon's badge row: its feature's badge id plus this base.
  static constexpr int kMenuBadgeBase = 90000;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override { BaseView::deactive(); }

  // `info`: keys of the menu children to show; `wpos`: the grouping button's world position.
  void showMenu(const std::vector<std::string>& info, const engine::Vec2& wpos);
  const std::vector<qv::Widget*>& icons() const { return icons_; }

 private:
  void onIcon(const std::string& viewName, int sysId);
  std::vector<qv::Widget*> icons_;
};

}  // namespace game
