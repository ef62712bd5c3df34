/*
 * Builds a row of feature icons beside the button that was tapped and opens the chosen feature.
 * showMenu drops the icons of the previous call, looks the given keys up in
 * HudDefine::RightTopMenuChild and clones one icon per entry found. A tap goes to onIcon, which
 * asks the feature gate, opens the window and closes the menu.
 */
#include "qvgame/hud/view/hudMenueView.h"

#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"

namespace game {

void hudMenueView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudMenueView.ui"); }

void hudMenueView::ctor(const ViewOptions&) {
  if (qv::Widget* templ = widget("iconBase")) templ->setVisible(false);
}

void hudMenueView::showMenu(const std::vector<std::string>& info, const engine::Vec2& wpos) {
  // The old icons go before the widgets are checked, so a skin without its parts leaves an empty
  // menu and no stale pointers in icons_.
  for (qv::Widget* w : icons_) w->destroy();
  icons_.clear();
  qv::Widget* holder = widget("s_bgNode");
  qv::Widget* bg = widget("s_bgImg");
  qv::Widget* templ = widget("iconBase");
  if (!holder || !bg || !templ) return;
  // setPosition works in the parent's space, so the world position is converted there first.
  const engine::Vec2 local =
      holder->getParent() ? holder->getParent()->convertToNodeSpace(wpos) : wpos;
  const bool menuOpen = TransportUtil::instance().is_open_sys(core::Value(int64_t{kMenuFeature}));
  holder->setPosition(engine::Vec2(local.x - holder->getWidth() + (menuOpen ? 0 : 125), local.y - holder->getHeight()));
  const float w = templ->getWidth();
  std::vector<const HudDefine::MenuChild*> rows;
  // A key without an entry is skipped and leaves no gap, since positions count the rows found.
  for (const std::string& key : info)
    if (auto it = HudDefine::RightTopMenuChild().find(key); it != HudDefine::RightTopMenuChild().end())
      rows.push_back(&it->second);
  const float n = static_cast<float>(rows.size());
  // Three icons 60 wide need 180 + 2 * 13 + 20 = 226. The max keeps the gap term at 0 when no row
  // was found.
  bg->setSize(n * w + kGap * std::max(0.0f, n - 1) + 20, bg->getHeight());
  for (size_t i = 0; i < rows.size(); ++i) {
    const HudDefine::MenuChild& row = *rows[i];
    qv::Widget* icon = templ->clone("menuIcon" + std::to_string(i + 1));
    icon->setVisible(true);
    icon->setPicture(row.icon);
    icon->setStringParam("viewName", row.viewName);
    icon->setIntParam("sys_id", row.sys_id);
    icon->setIntParam("redDot", row.red_id);
    if (qv::Widget* parent = templ->getParentWidget()) parent->addChildWidget(icon);
    // Each icon carries its feature's badge, through the menu's own row for it.
    if (row.red_id > 0) core::NodeBindRedDot(kMenuBadgeBase + row.red_id, icon);
    // With icons 60 wide the x positions are 40, 113 and 186; the 10 in front is half of the 20
    // added to the background.
    icon->setPosition(engine::Vec2(static_cast<float>(i) * (w + kGap) + 10 + w / 2, templ->getPosition().y));
    const std::string view = row.viewName;
    const int sys = row.sys_id;
    bindEvent(icon, "Clicked", [view, sys](BaseView& v, const qv::EventArgs&) {
      static_cast<hudMenueView&>(v).onIcon(view, sys);
    });
    icons_.push_back(icon);
  }
}

void hudMenueView::onIcon(const std::string& viewName, int sysId) {
  // A sys_id of 0 means that the entry has no gate.
  const bool open = sysId == 0 || TransportUtil::instance().is_open_sys(core::Value(int64_t{sysId}), true);
  if (open && core::UIDefine::instance().row(viewName)) core::UI::instance().open(viewName);
  // The controller closes the menu when there is one; this happens even if the feature did not
  // open.
  if (auto* hud = HudController::instance())
    hud->closeMenuView();
  else
    close();
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudMenueView", hudMenueView);
CLIENT_REGISTER_UI("hudMenueView", {.filename = "qvgame.hud.view.hudMenueView", .ctrl = "HudController",
                                    .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::PROP,
                                    .sys_id = std::nullopt});

}  // namespace game
