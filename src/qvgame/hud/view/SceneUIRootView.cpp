#include "qvgame/hud/view/SceneUIRootView.h"

#include "core/UIDefine.h"
#include "platform/qv/Widget.h"

namespace game {

void SceneUIRootView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/sceneUIRoot.ui"); }

void SceneUIRootView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Templates are only ever cloned; they are never drawn themselves.
  if (qv::Widget* t = templates()) t->setVisible(false);
  if (qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr) {
    root->setAnchorPoint(engine::Vec2(0, 0));
    root->setPosition(0, 0);
  }
}

void SceneUIRootView::setPosition(double x, double y) {
  if (qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr)
    root->setPosition(static_cast<float>(x), static_cast<float>(y));
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.SceneUIRootView", SceneUIRootView);
// Below every window: the scene-UI layer belongs to the map, not to a screen.
CLIENT_REGISTER_UI(SceneUIRootView::kUIName, {.filename = "qvgame.hud.view.SceneUIRootView", .ctrl = "HudController",
                                              .order = core::UI_ORDER_MAIN - 10, .style = core::UI_STYLE::NONE,
                                              .sys_id = std::nullopt});

}  // namespace game
