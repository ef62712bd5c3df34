// The base of the main screen's sub-views: plain objects (not views of the
// view manager) that take over one container widget of the main view's skin.
// A sub-view binds its class's own EVENT_BINDINGS by widget name, looking
// first in its container and then in the whole main skin; it subscribes its
// game-wide events through addGlobalEventHandler and may run a per-frame
// update. Destroying it (core::Object::destroy) runs the subclass's dtor,
// then the base's: every subscription, connection and the update end; the
// widgets belong to the main view and stay.
//
//   class HudExpView : public HudMainNewBase {
//     CLIENT_CLASS(HudExpView, HudMainNewBase, "qvgame.hud.view.HudExpView")
//    public:
//     static void declareClassValues(core::ClassValues& v) {
//       v.set("UI_FILENAME", "ui/hudExpView.ui");
//       v.setTyped("EVENT_BINDINGS", HudBindings{{"btnLayout", bind(&HudExpView::onLayout)}});
//     }
//     void onLayout(const qv::EventArgs&);
//   };
//   CLIENT_REGISTER_HUD_SUBVIEW("HudExpView", HudExpView);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Class.h"
#include "core/base/EventBus.h"
#include "core/managers/TimerManager.h"
#include "platform/qv/WidgetEvents.h"
#include "platform/qv/Widget.h"

namespace game {

class HudController;
class HudMainNew;
class HudMainNewBase;

// One row of a sub-view's EVENT_BINDINGS: widget name, handler, event name
// ("Clicked" when empty). The restyle and long-touch flags of full views are
// accepted and ignored.
struct HudBinding {
  using Callback = std::function<void(HudMainNewBase&, const qv::EventArgs&)>;
  std::string widget;
  Callback method{};
  std::string event{};
  bool restyle = false;
  bool longTouch = false;
};
using HudBindings = std::vector<HudBinding>;

class HudMainNewBase : public core::Object {
  CLIENT_CLASS(HudMainNewBase, core::Object, "qvgame.hud.view.HudMainNewBase")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", ""); }
  void ctor() {}
  void dtor();

  // Takes over `widget` of the controller's main view.
  virtual void initUI(HudController& ctrl, qv::Widget* widget);
  virtual void initOtherUIs() {}
  virtual void addAllGlobalEventHandler() {}
  virtual void onUpdate(double dt) { (void)dt; }
  virtual void active() {}
  virtual void deactive() {}

  void bindAllEvents();
  void bindEvent(qv::Widget* widget, const std::string& event, HudBinding::Callback handler);
  void unbindEvent(qv::Widget* widget, const std::string& event);
  void unbindAllEvents();
  void clearInvalidEvents();
  size_t bindingCount() const { return eventConnects_.size(); }

  void enableUpdate(bool enabled);
  bool isUpdateEnabled() const { return updateEnabled_; }
  void addGlobalEventHandler(core::EventId id, std::function<void(const core::Value&)> handler);
  void removeAllGlobalEventHandler();
  void setWidgetEnabled(qv::Widget* widget, bool enabled);

  virtual void close();
  virtual void show();
  bool showState() const { return ishow_; }
  bool isnil() const { return isnil_; }

  qv::Widget* container() const { return ui_; }
  qv::Widget* allUI() const { return allui_; }
  HudController* controller() const { return ctrl_; }
  HudMainNew* parentClass() const { return parentClass_; }

  template <class V>
  static HudBinding::Callback bind(void (V::*m)(const qv::EventArgs&)) {
    return [m](HudMainNewBase& v, const qv::EventArgs& a) { (static_cast<V&>(v).*m)(a); };
  }

  // Moves the widgets of a sub-view's own skin file into its container, unless
  // the container already holds them (the first widget of the skin by name).
  // A skin that cannot be read is logged and leaves the container as it is.
  static void fillContainer(qv::Widget* container, const std::string& skinFile);

  // Sub-view classes by their field name on the controller ("HudSkillView" ...).
  using Factory = std::function<std::shared_ptr<HudMainNewBase>()>;
  static void registerClass(const std::string& field, Factory f);
  static const Factory* factory(const std::string& field);

 protected:
  HudController* ctrl_ = nullptr;
  HudMainNew* parentClass_ = nullptr;
  qv::Widget* ui_ = nullptr;
  qv::Widget* allui_ = nullptr;
  struct Connection {
    qv::Widget* widget;
    std::string name;
    qv::EventConnection conn;
  };
  std::vector<Connection> eventConnects_;
  std::vector<std::pair<core::EventId, core::HandlerKey>> globalEventHandler_;
  std::vector<qv::Widget*> otherUIs_;
  bool updateEnabled_ = false;
  core::TimerId updateId_ = core::kNoTimer;
  bool ishow_ = true;
  bool isnil_ = false;
  // The scheduler and bus of the runtime the sub-view was made in; a sub-view
  // destroyed after that runtime went touches neither.
  std::weak_ptr<void> schedulerLife_;
};

namespace detail {
struct HudSubViewRegistrar {
  HudSubViewRegistrar(const std::string& field, HudMainNewBase::Factory f) {
    HudMainNewBase::registerClass(field, std::move(f));
  }
};
}  // namespace detail

}  // namespace game

#define CLIENT_HUD_CAT2(a, b) a##b
#define CLIENT_HUD_CAT(a, b) CLIENT_HUD_CAT2(a, b)
#define CLIENT_REGISTER_HUD_SUBVIEW(field, Cls)                                       \
  static ::game::detail::HudSubViewRegistrar CLIENT_HUD_CAT(hudSubView_, __LINE__)( \
      field, [] { return std::static_pointer_cast<::game::HudMainNewBase>(::core::create<Cls>()); })
