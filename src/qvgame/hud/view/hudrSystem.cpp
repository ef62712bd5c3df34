/*
 * Keeps the rows of feature buttons in step with what the player has unlocked. checkOpen compares
 * each configured entry with havaOpen_, adds or removes the buttons that differ and lays out just
 * the rows that changed. It runs when the view becomes active and on level, day and
 * activation-code events. sysData_ holds the placed buttons by row and havaOpen_ their ids;
 * addButton and removeButton must change both together.
 */
#include "qvgame/hud/view/hudrSystem.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/Logging.h"
#include "platform/qv/Actions.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"

namespace game {

namespace {
using core::Value;
constexpr int kGuild = 1300;
}  // namespace

void hudrSystem::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudrSystem.ui"); }

void hudrSystem::active(const ViewArgs& args) {
  BaseView::active(args);
  dock();
  checkOpen();
}

// The skin's root spans the screen; its corner holder goes to the
// bottom-right corner, so the menu keeps to that edge on any screen ratio.
void hudrSystem::dock() {
  qv::Widget* root = ui() ? ui()->getSkinRoot() : nullptr;
  qv::Widget* corner = widget("corner");
  if (!root || !corner) return;
  // A root without a width falls back to the screen's width.
  const float width = root->getWidth() > 0 ? root->getWidth() : qv::WidgetManager::getSingleton().getScreenSize().width;
  corner->setPosition(width, 0);
}

void hudrSystem::addAllGlobalEventHandler() {
  // Other player attributes are ignored, since a pass asks the gate about the whole table.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_LEVEL || key == AttributeConsts::_ROLEATTRIB_METEM_LEVEL) checkOpen();
  });
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { checkOpen(); });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_TAKE_ACTIVE_CODE) checkOpen();
  });
}

void hudrSystem::checkOpen() {
  const auto& config = HudDefine::SystemConfig();
  // The list grows to the size of the table and never shrinks, so buttons already placed keep
  // their row.
  sysData_.resize(std::max(sysData_.size(), config.size()));
  for (size_t r = 0; r < config.size(); ++r)
    if (checkRow(r)) layoutRow(r);
}

// Brings one row in line with the gate and tells whether its set of buttons changed, which is what
// makes checkOpen lay it out again.
bool hudrSystem::checkRow(size_t r) {
  bool changed = false;
  for (const HudDefine::SystemEntry& e : HudDefine::SystemConfig()[r]) {
    // An entry with id 0 gets no button.
    if (e.id == 0) continue;
    const bool open = TransportUtil::instance().is_open_sys(Value(int64_t{e.sys_id}), false, e.notCheckLv) && !entryDone(e);
    // The set is shared by all rows, so an id must be unique in the whole table: a second entry
    // with the same id would count as already placed.
    const bool placed = havaOpen_.count(e.id) != 0;
    if (open && !placed) {
      addButton(r, e);
      changed = true;
    } else if (!open && placed) {
      removeButton(r, e.id);
      changed = true;
    }
  }
  return changed;
}

// An entry whose feature is done with leaves the menu: the download screen
// once its gift is taken. So does one that leads nowhere (no window of this
// client, and not the guild, which follows its link): its button would do
// nothing.
bool hudrSystem::entryDone(const HudDefine::SystemEntry& e) {
  // The equipment collection's entry stands only while its feature tells the HUD it is shown.
  if (e.sys_id == HudDefine::TJ_SYS_ID) {
    // Without a HUD controller the entry counts as done and stays out of the menu.
    const HudController* hud = HudController::instance();
    if (!hud || !hud->tjIsVisible()) return true;
  }
  if (e.sys_id != kGuild && (e.viewName.empty() || !core::UIDefine::instance().row(e.viewName))) return true;
  if (e.viewName != "downView") return false;
  return HudHooks::downloadRewardTaken()();
}

void hudrSystem::addButton(size_t r, const HudDefine::SystemEntry& e) {
  qv::Widget* templ = widget("iconBase");
  qv::Widget* panel = widget("wt1");
  // Nothing is recorded when the skin lacks its parts, so the next checkOpen tries the entry
  // again.
  if (!templ || !panel) return;
  qv::Widget* btn = templ->clone("sysBtn" + std::to_string(e.id));
  if (qv::Widget* name = btn->getChild("name")) name->destroy();
  btn->setVisible(true);
  btn->setPicture(e.icon);
  panel->addChildWidget(btn);
  if (e.red_id > 0) core::NodeBindRedDot(e.red_id, btn);
  btn->setStringParam("viewName", e.viewName);
  btn->setIntParam("sys_id", e.sys_id);
  btn->setIntParam("id", e.id);
  // The handler keeps the raw button pointer; removeButton therefore unbinds it before destroying
  // the button.
  bindEvent(btn, "Clicked", [btn](BaseView& self, const qv::EventArgs&) { static_cast<hudrSystem&>(self).onTap(btn); });
  // The new button goes to the end of the row and gets its place in layoutRow, which checkOpen
  // calls after the row has been checked.
  sysData_[r].push_back({e.id, btn, e.u_pos});
  havaOpen_.insert(e.id);
}

void hudrSystem::removeButton(size_t r, int id) {
  auto& row = sysData_[r];
  auto it = std::find_if(row.begin(), row.end(), [id](const Placed& p) { return p.id == id; });
  if (it != row.end()) {
    unbindEvent(it->item, "Clicked");
    it->item->destroy();
    row.erase(it);
  }
  havaOpen_.erase(id);
}

// Sorts by falling u_pos and hands out cells from the right: values 10, 30 and 20 become 30, 20,
// 10 at x 622, 539 and 456. Equal values keep the order in which they were added. In the fourth
// row (r = 3) the first button takes cell 4, at x 373 and y 285.
void hudrSystem::layoutRow(size_t r) {
  ++layouts_;
  auto& row = sysData_[r];
  std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.pos > b.pos; });
  // Rows above the third reach the height of the map corner's buttons: they begin left of them.
  const int first = r >= 3 ? kCornerCells : 0;
  for (size_t i = 0; i < row.size(); ++i)
    row[i].item->setPosition(cellX(first + static_cast<int>(i) + 1), rowY(static_cast<int>(r) + 1));
}

void hudrSystem::onTap(qv::Widget* btn) {
  const int sysId = static_cast<int>(btn->getIntParam("sys_id"));
  // The gate is asked again, because the button reflects the state at the last checkOpen.
  if (!TransportUtil::instance().is_open_sys(Value(int64_t{sysId}), true)) return;
  // The guild is handled before the window lookup, since its entry may have no window of its own.
  if (sysId == kGuild) {
    TransportUtil::instance().split_event_by_str("@use,3,1300,1");
    return;
  }
  const std::string view = btn->getStringParam("viewName");
  if (view.empty() || !core::UIDefine::instance().row(view)) {
    core::log_info("the system menu asked for a window this client does not have:", view);
    return;
  }
  core::UI::instance().open(view);
}

void hudrSystem::setShowState(bool show) {
  qv::Widget* panel = widget("wt1");
  // Asking for the state already shown does nothing, so a repeated call does not restart the
  // slide.
  if (!panel || panel->isVisible() == show) return;
  panel->setVisible(show);
  if (!show) return;
  // A slide left from an earlier showing is stopped first, or it would move the panel along with
  // the new one. The panel then starts at y 356 - 708 = -352 and rises to 356.
  panel->stopAllActions();
  panel->setPosition(kShownX, kShownY - kHeight);
  panel->runAction(qv::MoveTo::create(kSlideSeconds, kShownX, kShownY));
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudrSystem", hudrSystem);
CLIENT_REGISTER_UI(hudrSystem::kUIName, {.filename = "qvgame.hud.view.hudrSystem", .ctrl = "HudController",
                                         .order = core::UI_ORDER_MAIN + 1, .style = core::UI_STYLE::NONE,
                                         .sys_id = std::nullopt});

}  // namespace game
