/*
 * Runs the life of a view, from loading its widget tree to releasing everything it registered. The
 * constructor registers the view with its controller and parent, loads the UI file, then binds
 * widget and game-wide events. Connections, bus keys, timers and async tasks are each recorded in
 * a list, and dtor() works through these lists before it frees the widgets. Deferred callbacks
 * hold weak pointers where the view is shared, and schedulerLife_ tells whether the timer manager
 * still exists.
 */
#include "qvgame/mvc/BaseView.h"

#include "core/UI.h"
#include "core/GameHost.h"
#include "core/UIDefine.h"
#include "core/base/Logging.h"
#include "core/managers/Profiler.h"
#include "core/utils/Color.h"
#include "platform/engine/TextureCache.h"
#include "platform/qv/Actions.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

namespace {
// Shared by fadeIn() and fadeOut(), so starting one stops the other on the same widget.
constexpr int kFadeTag = 55;

std::map<std::string, ViewClass>& viewClasses() {
  // A static inside the function is built on first use, so views can register during static
  // initialisation whatever the order of the source files.
  static std::map<std::string, ViewClass> m;
  return m;
}
}  // namespace

void ViewRegistry::add(const std::string& path, ViewClass cls) { viewClasses()[path] = std::move(cls); }
const ViewClass* ViewRegistry::find(const std::string& path) {
  auto it = viewClasses().find(path);
  return it == viewClasses().end() ? nullptr : &it->second;
}
const std::map<std::string, ViewClass>& ViewRegistry::all() { return viewClasses(); }

void ButtonStyle::apply(qv::Widget* button) const {
  if (!button) return;
  button->setPicture(picture);
  button->setSize(width, height);
  qv::Widget* label = button->getChildAtIndex(0);
  // A first child with font size 0 is not taken as the label; the second child is tried instead.
  if (label && label->getFontSize() == 0) label = button->getChildAtIndex(1);
  if (label) {
    label->setFontSize(fontSize);
    label->setTextAlign("center");
  }
}

void BaseView::ctor(const ViewOptions& o) {
  name_ = o.name;
  ctrl_ = o.ctrl;
  style_ = o.style;
  allwayAlive_ = o.allwayAlive;
  disableMasterUI_ = o.disableMasterUI;
  BaseView* parent = o.parent;
  // Taken before anything is registered, because teardown checks this token before it touches the
  // timer manager or the bus.
  schedulerLife_ = core::TimerManager::instance().lifeToken();
  if (ctrl_) ctrl_->setView(name_, weak_from_this());
  attachToParent(parent);
  // Loading must come before bindAllEvents(), which does nothing while ui_ is null.
  load();
  bindAllEvents();
  addAllGlobalEventHandler();
}

std::string BaseView::uiFilename() const { return core::ownClassValue(classInfo(), "UI_FILENAME").asString(); }

void BaseView::load() {
  if (ui_) return;
  std::string file = uiFilename();
  if (file.empty()) platform::raise("view " + std::string(classInfo().name) + " declares no UI_FILENAME");
  auto& wm = qv::WidgetManager::getSingleton();
  qv::UIWidget* holder = qv::UIWidget::create(file);
  wm.getRootWidget()->addChildWidget(holder);
  if (disableMasterUI_) holder->setMasterPageEnabled(false);
  try {
    holder->load(file);
  } catch (...) {
    // The holder already hangs under the root widget, so a failed load has to destroy it. ui_ is
    // set only after success and stays null here.
    holder->destroy();
    throw;
  }
  holder->adaptScreen();
  ui_ = holder;
  if (style_ != core::UI_STYLE::NONE) {
    ui_->setTouchEnabled(true);
    rootClick_ = ui_->subscribeEvent("Clicked", [this](const qv::EventArgs& a) {
      // Only a click whose sender is the root itself closes the view; one sent by a child widget
      // does not.
      if (a.sender == ui_ && isNeedClose()) close();
    });
  } else {
    ui_->setTouchEnabled(false);
  }
}

void BaseView::unload() {
  if (!ui_) return;
  // Disconnected while the root widget still exists. Clearing ui_ at the end makes a second
  // unload() a no-op and lets load() build the tree again.
  rootClick_.disconnect();
  ui_->unload();
  ui_->destroy();
  ui_ = nullptr;
  if (!keepsTexturesOnUnload()) engine::TextureCache::getInstance()->removeUnusedTextures();
}

qv::Widget* BaseView::widget(const std::string& name) const { return ui_ ? ui_->getChild(name) : nullptr; }

qv::Widget* BaseView::widgetAt(const std::string& path) const { return ui_ ? ui_->getChildByPath(path) : nullptr; }

void BaseView::bindAllEvents() {
  if (!ui_) return;
  const ViewBindings* rows = core::ownClassTyped<ViewBindings>(classInfo(), "EVENT_BINDINGS");
  if (!rows) return;
  for (const ViewBinding& b : *rows) {
    qv::Widget* w = ui_->getChild(b.widget);
    // A row whose widget is not in the loaded file is skipped without an error. An empty event
    // name in a row means "Clicked".
    if (!w) continue;
    bindEvent(w, b.event.empty() ? "Clicked" : b.event, b.method, b.restyle, b.longTouch);
  }
}

void BaseView::bindEvent(qv::Widget* widget, const std::string& event, ViewBinding::Callback callback, bool restyle,
                         bool longTouch) {
  if (!widget || !callback) {
    core::log_info("the widget or callback is nil!");
    return;
  }
  // A long touch adds three bindings beside the requested one: pressing starts a timer that runs
  // the callback every TOUCH_TIME, and leaving or releasing stops it. The requested event must
  // differ from these three, since binding the same widget and event again replaces the earlier
  // handler.
  if (longTouch) {
    auto cb = callback;
    bindEvent(widget, "TouchBegan", [widget, cb](BaseView& v, const qv::EventArgs&) {
      auto it = v.autoTimes.find(widget);
      core::TimerId old = it == v.autoTimes.end() ? core::kNoTimer : it->second;
      BaseView* self = &v;
      // The timer holds a plain pointer to the view. Its id is kept in autoTimes so that
      // clearTimer() can remove it before the view is gone.
      v.autoTimes[widget] = core::TimerManager::instance().safeAddTimer(
          old, [self, cb](double) { cb(*self, qv::EventArgs{}); }, GameConsts::TOUCH_TIME);
    });
    auto stop = [widget](BaseView& v, const qv::EventArgs&) {
      auto it = v.autoTimes.find(widget);
      if (it == v.autoTimes.end()) return;
      core::TimerManager::instance().removeTimer(it->second);
      v.autoTimes.erase(it);
    };
    bindEvent(widget, "TouchLeaved", stop);
    bindEvent(widget, "TouchEnded", stop);
    if (qv::Widget* parent = widget->getParentWidget()) {
      engine::Vec2 at = widget->getPosition();
      // Makes room for the hint: a button at y 100 moves to 108, and the label is placed at 65,
      // measured from the old position.
      widget->setPosition(engine::Vec2(at.x, at.y + 8));
      qv::Widget* tips = parent->createChild("longtips", "Label");
      tips->setText("长按按钮可连续升级");
      tips->setTextColour(core::Color::GRAY);
      tips->setTextAlign("center");
      tips->setFontSize(16);
      tips->setPosition(engine::Vec2(at.x, at.y - 35));
      tips->setOrder(999);
    }
  }
  if (restyle) STANDARD_BUTTON.apply(widget);
  // Keeps at most one connection per widget and event, so binding twice does not run two callbacks
  // for one click.
  unbindEvent(widget, event);
  qv::EventConnection conn = widget->subscribeEvent(
      event, [this, callback, section = widget->getName() + " " + event](const qv::EventArgs& a) {
        core::Profiler::timed(section, [&] { callback(*this, a); });
      });
  eventConnects_.push_back({widget, event, conn});
}

BaseView::TypingOverlay& BaseView::typingOverlay() {
  // One overlay slot serves all views. While it is empty, a tap on a bound text field does
  // nothing.
  static TypingOverlay overlay;
  return overlay;
}

void BaseView::bindTextField(qv::EditBox* field, ViewBinding::Callback onChange) {
  if (!field) return;
  bindEvent(field, "Clicked", [field, onChange](BaseView& v, const qv::EventArgs&) {
    if (const TypingOverlay& open = typingOverlay()) open(field, &v, onChange);
  });
}

void BaseView::unbindEvent(qv::Widget* widget, const std::string& event) {
  for (auto it = eventConnects_.begin(); it != eventConnects_.end(); ++it) {
    // The first match is enough, because bindEvent() removes the old entry before it adds a new
    // one.
    if (it->widget == widget && it->name == event) {
      it->conn.disconnect();
      eventConnects_.erase(it);
      return;
    }
  }
}

void BaseView::bindWidgetEvent(qv::Widget* widget, const std::string& event,
                               std::function<void(const qv::EventArgs&)> callback) {
  // An empty function is passed on as null so that bindEvent() logs and rejects it; wrapped in the
  // lambda below it would look valid and fail when called.
  if (!callback) return bindEvent(widget, event, nullptr);
  bindEvent(widget, event, [callback = std::move(callback)](BaseView&, const qv::EventArgs& a) { callback(a); });
}

void BaseView::releaseFromController() {
  if (ctrl_) ctrl_->clearView(name_);
}

void BaseView::unbindAllEvents() {
  for (auto& c : eventConnects_) c.conn.disconnect();
  eventConnects_.clear();
}

void BaseView::addGlobalEventHandler(core::EventId id, std::function<void(const core::Value&)> callback) {
  // A std::function cannot be compared with another, so a unique key is made to find this listener
  // again at removal.
  core::HandlerKey key = core::HandlerKey::unique();
  core::EventBus::instance().addEventListener(
      id, key, [cb = std::move(callback)](void*, const core::Value& e, core::EventDispatcher&) { cb(e); }, this);
  globalEvents_.emplace_back(id, key);
}

void BaseView::removeAllGlobalEventHandler() {
  for (const auto& [id, key] : globalEvents_) core::EventBus::instance().removeEventListener(id, key);
  globalEvents_.clear();
}

void BaseView::enableUpdate(bool on) {
  // Repeated calls with the same value change nothing, so a view has at most one frame callback.
  if (on == updateEnabled_) return;
  updateEnabled_ = on;
  auto& tm = core::TimerManager::instance();
  if (on) {
    std::weak_ptr<BaseView> self = weak_from_this();
    // False when no shared pointer manages the view. The callback then uses the plain pointer and
    // relies on removal by id; otherwise it locks the weak pointer on each frame and removes
    // itself once the view is gone.
    const bool owned = !self.expired();
    updateId_ = tm.addEachFrame([this, self, owned](double dt) {
      if (!owned) {
        onUpdate(dt);
        return core::FrameResult::Keep;
      }
      auto alive = self.lock();
      if (!alive) return core::FrameResult::Remove;
      alive->onUpdate(dt);
      return core::FrameResult::Keep;
    });
  } else {
    tm.removeEachFrame(updateId_);
    updateId_ = core::kNoTimer;
  }
}

core::TimerId BaseView::setTimer(double interval, TimerCallback callback) {
  // Zero and negative intervals fall back to the manager's default.
  if (interval <= 0) interval = core::TimerManager::kDefaultInterval;
  // A view its owner has let go of is not called any more, even where its
  // timer outlived it (a page dropped with its window without its teardown).
  std::weak_ptr<BaseView> self = weak_from_this();
  const bool owned = !self.expired();
  core::TimerId id = core::TimerManager::instance().addTimer(
      [this, self, owned, cb = std::move(callback)](double dt) {
        if (!owned) return cb(*this, dt);
        if (auto alive = self.lock()) cb(*alive, dt);
      },
      interval);
  timers_.push_back({id, interval});
  return id;
}

void BaseView::killTimer(core::TimerId id) {
  // The record is dropped even if the timer manager is gone; only the call into the manager needs
  // it alive.
  if (!schedulerLife_.expired()) core::TimerManager::instance().removeTimer(id);
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->id == id) {
      timers_.erase(it);
      break;
    }
  }
}

void BaseView::clearTimer() {
  bool live = !schedulerLife_.expired();
  for (const auto& t : timers_)
    if (live) core::TimerManager::instance().removeTimer(t.id);
  timers_.clear();
  // Long-touch timers are kept apart from timers_, so they need their own pass.
  for (const auto& [w, id] : autoTimes)
    if (live) core::TimerManager::instance().removeTimer(id);
  autoTimes.clear();
}

namespace {
bool rowShowsMoney(const std::string& name) {
  const core::UIRow* row = core::UIDefine::instance().row(name);
  // A name without a registry row counts as showing no money.
  return row && row->showMoney;
}
}  // namespace

void BaseView::openMoneyView() {
  if (!rowShowsMoney(name_)) return;
  ViewHooks::openMoneyView()();
}

void BaseView::closeMoneyView() {
  if (!rowShowsMoney(name_)) return;
  ViewHooks::closeMoneyView()();
}

void BaseView::active(const ViewArgs&) {
  if (!rowShowsMoney(name_)) return;
  std::weak_ptr<BaseView> self = weak_from_this();
  // The money view opens one frame later; the weak pointer skips it if this view has been freed by
  // then.
  core::TimerManager::instance().delayToNextFrame([self](double) {
    if (auto v = self.lock()) v->openMoneyView();
  });
}

void BaseView::onShow() {
  isShow_ = true;
  if (ui_) ui_->setVisible(true);
  // The state passes down the whole tree of children, so a child hidden on its own is shown again
  // with its parent.
  for (BaseView* c : children_) c->onShow();
}

void BaseView::onHide() {
  isShow_ = false;
  if (ui_) ui_->setVisible(false);
  for (BaseView* c : children_) c->onHide();
}

void BaseView::show() { core::UI::instance().show(name_); }
void BaseView::hide() { core::UI::instance().hide(name_); }
void BaseView::close() { core::UI::instance().close(name_); }

BaseModel* BaseView::getModuleModel() const { return ctrl_ ? ctrl_->getModel() : nullptr; }
bool BaseView::isFullScreen() const { return style_ == core::UI_STYLE::FULLSCREEN; }
bool BaseView::isModal() const { return style_ == core::UI_STYLE::MODAL; }
bool BaseView::isProp() const { return style_ == core::UI_STYLE::PROP; }
// Depends on the order of the UI_STYLE values: MODAL itself is excluded, CLOSE is included.
bool BaseView::isNeedClose() const { return style_ > core::UI_STYLE::MODAL && style_ <= core::UI_STYLE::CLOSE; }

void BaseView::setOrder(int order) {
  if (ui_) ui_->setOrder(order);
}
int BaseView::getOrder() const { return ui_ ? ui_->getOrder() : 0; }

void BaseView::setMaskColor(const qv::ColourValue& colour, bool enabled) {
  if (!ui_) return;
  ui_->setMaskColour(colour);
  ui_->setMaskEnabled(enabled);
}

void BaseView::attachToParent(BaseView* parent) {
  if (!parent) return;
  parent_ = parent;
  parent->children_.push_back(this);
}

void BaseView::detachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  // The parent keeps plain pointers, so a child must leave this list before it is freed, or
  // onShow(), onHide() and the fades would reach a dead view.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

void BaseView::fadeIn(double seconds, qv::Widget* w) {
  if (!w) w = ui_;
  if (!w) return;
  w->setVisible(true);
  w->setAlpha(0);
  // Any running fade is stopped first, or two actions would set the alpha against each other.
  w->stopActionByTag(kFadeTag);
  auto a = qv::FadeTo::create(static_cast<float>(seconds), 1.0f);
  a->setTag(kFadeTag);
  w->runAction(a);
  // Children fade their own root widget even when w names a single widget here; hidden children
  // are left alone.
  for (BaseView* c : children_)
    if (c->isShow()) c->fadeIn(seconds);
}

void BaseView::fadeOut(double seconds, qv::Widget* w) {
  if (!w) w = ui_;
  if (!w) return;
  w->setAlpha(1);
  w->stopActionByTag(kFadeTag);
  // The widget is hidden only after the fade has run. The tag sits on the whole sequence, so a
  // fadeIn() that starts midway also cancels the hiding.
  auto a = qv::Sequence::create({qv::FadeTo::create(static_cast<float>(seconds), 0.0f), qv::Show::create(false)});
  a->setTag(kFadeTag);
  w->runAction(a);
  for (BaseView* c : children_)
    if (c->isShow()) c->fadeOut(seconds);
}

void BaseView::setWidgetEnabled(qv::Widget* w, bool enabled) {
  if (!w) return;
  w->setEnabled(enabled, false);
  w->setGrey(!enabled, false);
}

void BaseView::UIdelyaClose() {
  // The captured shared pointer keeps the view alive until the timer fires 0.01 seconds later. The
  // view must be owned by a shared pointer, or shared_from_this() throws.
  auto self = shared_from_this();
  closeUI_ = core::TimerManager::instance().safeDelayToTime(
      closeUI_, [self](double) { self->destroy(); }, 0.01);
}

BaseView::~BaseView() {
  // Catches a view freed without dtor(). After a normal dtor() the lists are already empty and
  // this does nothing more.
  if (schedulerLife_.expired()) return;
  if (updateEnabled_) core::TimerManager::instance().removeEachFrame(updateId_);
  updateEnabled_ = false;
  // Named with its class because overrides in derived views can no longer be reached from a base
  // destructor.
  BaseView::clearTimer();
  removeAllGlobalEventHandler();
}

const core::UIRow* BaseView::getUIDefine() const { return core::UIDefine::instance().row(name_); }

namespace {
core::Async* runner() { return core::GameHost::current().async(); }
}  // namespace

std::shared_ptr<core::AsyncTask> BaseView::runAsync(core::Async::TaskFunction func) {
  core::Async* async = runner();
  if (!async || !func) return nullptr;
  // Finished tasks are swept out at each start, so the list does not grow over a long-lived view.
  std::erase_if(cos_, [](const auto& t) { return !t || t->finished(); });
  auto task = async->run(std::move(func));
  // A task that ends within run() is returned but not recorded, as there is nothing left to stop.
  if (task && !task->finished()) cos_.push_back(task);
  return task;
}

core::Async::Pause BaseView::pauseAsync() { return runner()->pause(); }

core::Async::Pause BaseView::waitTimeAsync(core::AsyncTask& task, double seconds) {
  return runner()->waitTime(task, seconds);
}

core::Async::Pause BaseView::waitConditionAsync(core::AsyncTask& task, std::function<core::Value()> condition) {
  return runner()->waitCondition(task, std::move(condition));
}

void BaseView::stopAsync(const std::shared_ptr<core::AsyncTask>& task) {
  if (!task) return;
  if (core::Async* async = runner()) async->stop(*task);
  // The record goes even when no runner exists to stop the task.
  std::erase(cos_, task);
}

void BaseView::clearAsync() {
  core::Async* async = runner();
  for (const auto& task : cos_)
    if (async && task) async->stop(*task);
  cos_.clear();
}

void BaseView::dtor() {
  isnil_ = true;
  if (updateEnabled_ && ui_ && !schedulerLife_.expired()) core::TimerManager::instance().removeEachFrame(updateId_);
  updateEnabled_ = false;
  // Leaves the parent first, then stops tasks and timers while the widgets they may use still
  // exist. Connections are cut before unload() destroys the widgets they belong to.
  detachFromParent();
  clearAsync();
  clearTimer();
  if (!schedulerLife_.expired()) removeAllGlobalEventHandler();
  unbindAllEvents();
  unload();
  if (!schedulerLife_.expired()) closeMoneyView();
}

}  // namespace game
