/*
 * Gives sub-views their shared life: creation by field name, a container filled from a skin, event
 * wiring and teardown. initUI stores the widgets and the controller first, because the binding
 * steps after it depend on them. Widget connections, game-wide subscriptions and the frame
 * callback are each recorded here, since their handlers can hold a pointer to this object and must
 * end with it.
 */
#include "qvgame/hud/view/HudMainNewBase.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/managers/Profiler.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudMainNew.h"

namespace game {

namespace {
// A local static is built on first use, so registrars in other source files can run during static
// initialization in any order.
std::map<std::string, HudMainNewBase::Factory>& classes() {
  static std::map<std::string, HudMainNewBase::Factory> m;
  return m;
}
}  // namespace

void HudMainNewBase::registerClass(const std::string& field, Factory f) { classes()[field] = std::move(f); }

const HudMainNewBase::Factory* HudMainNewBase::factory(const std::string& field) {
  auto it = classes().find(field);
  return it == classes().end() ? nullptr : &it->second;
}

void HudMainNewBase::fillContainer(qv::Widget* container, const std::string& skinFile) {
  if (!container || skinFile.empty()) return;
  qv::Widget* skin = nullptr;
  try {
    skin = qv::WidgetManager::getSingleton().buildSkin(skinFile);
  } catch (const std::exception& e) {
    core::log_error(std::string("hud: ") + e.what());
    return;
  }
  std::vector<qv::Widget*> children = skin->getChildWidgets();
  // A first widget already present by name means the container was filled before. An unnamed first
  // widget can't be recognised, so such a skin is added on every call.
  if (children.empty() || (!children.front()->getName().empty() && container->getChild(children.front()->getName()))) {
    qv::WidgetManager::getSingleton().destroyWidget(skin);
    return;
  }
  for (qv::Widget* child : children) {
    // Holds a reference while the child has no parent; otherwise removing it could free it before
    // it is added to the container.
    engine::RefPtr<qv::Widget> keep(child);
    child->removeFromParent();
    container->addChildWidget(child);
  }
  qv::WidgetManager::getSingleton().destroyWidget(skin);
}

void HudMainNewBase::initUI(HudController& ctrl, qv::Widget* widget) {
  ctrl_ = &ctrl;
  schedulerLife_ = core::TimerManager::instance().lifeToken();
  parentClass_ = ctrl.mainView();
  ui_ = widget;
  allui_ = parentClass_ ? parentClass_->ui() : nullptr;
  bindAllEvents();
  addAllGlobalEventHandler();
  initOtherUIs();
}

void HudMainNewBase::bindAllEvents() {
  if (!ui_) return;
  const HudBindings* rows = core::ownClassTyped<HudBindings>(classInfo(), "EVENT_BINDINGS");
  if (!rows) return;
  for (const HudBinding& row : *rows) {
    qv::Widget* w = ui_->getChild(row.widget);
    // The container wins over the main skin when both hold the name. A row whose widget is in
    // neither is skipped.
    if (!w && allui_) w = allui_->getChild(row.widget);
    if (!w) continue;
    bindEvent(w, row.event.empty() ? "Clicked" : row.event, row.method);
  }
}

void HudMainNewBase::bindEvent(qv::Widget* widget, const std::string& event, HudBinding::Callback handler) {
  if (!widget || !handler) {
    core::log_info("the widget or callback is nil!");
    return;
  }
  // Keeps one handler per widget and event: when two rows name the same pair, the later one
  // replaces the earlier.
  unbindEvent(widget, event);
  qv::EventConnection conn =
      widget->subscribeEvent(event, [this, handler, section = widget->getName() + " " + event](const qv::EventArgs& args) {
        core::Profiler::timed(section, [&] { handler(*this, args); });
      });
  eventConnects_.push_back({widget, event, conn});
}

void HudMainNewBase::unbindEvent(qv::Widget* widget, const std::string& event) {
  for (auto it = eventConnects_.begin(); it != eventConnects_.end();) {
    if (it->widget == widget && it->name == event) {
      it->conn.disconnect();
      it = eventConnects_.erase(it);
    } else {
      ++it;
    }
  }
}

void HudMainNewBase::unbindAllEvents() {
  for (auto& c : eventConnects_) c.conn.disconnect();
  eventConnects_.clear();
}

void HudMainNewBase::clearInvalidEvents() {
  eventConnects_.erase(std::remove_if(eventConnects_.begin(), eventConnects_.end(),
                                      [](const Connection& c) { return !c.conn.connected(); }),
                       eventConnects_.end());
}

void HudMainNewBase::enableUpdate(bool enabled) {
  // A repeated call must not register a second frame callback, as updateId_ can hold only one id
  // for removal.
  if (enabled == updateEnabled_) return;
  updateEnabled_ = enabled;
  auto& tm = core::TimerManager::instance();
  if (enabled) {
    updateId_ = tm.addEachFrame([this](double dt) {
      onUpdate(dt);
      return core::FrameResult::Keep;
    });
  } else {
    tm.removeEachFrame(updateId_);
    updateId_ = core::kNoTimer;
  }
}

void HudMainNewBase::addGlobalEventHandler(core::EventId id, std::function<void(const core::Value&)> handler) {
  // Each subscription gets its own key, so removing it leaves other listeners of the same event
  // alone.
  core::HandlerKey key = core::HandlerKey::unique();
  core::EventBus::instance().addEventListener(id, key, std::move(handler));
  globalEventHandler_.emplace_back(id, key);
}

void HudMainNewBase::removeAllGlobalEventHandler() {
  for (const auto& [id, key] : globalEventHandler_) core::EventBus::instance().removeEventListener(id, key);
  globalEventHandler_.clear();
}

void HudMainNewBase::setWidgetEnabled(qv::Widget* widget, bool enabled) {
  if (parentClass_) parentClass_->setWidgetEnabled(widget, enabled);
}

// Hides the widgets only; subscriptions and the frame update keep running while the sub-view is
// closed.
void HudMainNewBase::close() {
  if (ui_) ui_->setVisible(false);
  for (qv::Widget* w : otherUIs_) w->setVisible(false);
  ishow_ = false;
}

void HudMainNewBase::show() {
  if (ui_) ui_->setVisible(true);
  for (qv::Widget* w : otherUIs_) w->setVisible(true);
  ishow_ = true;
}

void HudMainNewBase::dtor() {
  isnil_ = true;
  // The token also counts as expired if initUI never ran. In either case the bus and the scheduler
  // are left alone and only the local records are cleared below.
  if (!schedulerLife_.expired()) {
    removeAllGlobalEventHandler();
    if (updateEnabled_) enableUpdate(false);
  }
  globalEventHandler_.clear();
  updateEnabled_ = false;
  unbindAllEvents();
}

}  // namespace game
