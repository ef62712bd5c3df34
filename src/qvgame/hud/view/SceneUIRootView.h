// The main screen's scene-UI layer: the widgets drawn over the map at the
// place of a scene object (head-top titles, speech bubbles). Its skin keeps
// the templates hidden under "templates"; the HUD clones them into "layer".
// The skin's root stands with its bottom-left corner where the map's origin
// is on the screen: the scene view moves it together with the map.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class SceneUIRootView : public BaseView {
  CLIENT_CLASS(SceneUIRootView, BaseView, "qvgame.hud.view.SceneUIRootView")
 public:
  static constexpr const char* kUIName = "sceneUIRoot";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}

  // The holder of the named templates, and the layer the clones stand in.
  qv::Widget* templates() const { return widget("templates"); }
  qv::Widget* layer() const { return widget("layer"); }
  // Puts the root's bottom-left corner at (x, y) of the screen.
  void setPosition(double x, double y);
};

}  // namespace game
