// The base of every view. A view binds one UI name to one skin of the widget
// manager, to the controller that owns it, and to the widget events,
// game-wide events and timers it uses; everything it subscribed is released
// when it is destroyed. Views are opened and closed only by the view manager
// (core::UI); show(), hide() and close() here forward to it.
//
// A view class declares its skin and bindings as its own class values and
// defines its own active() and deactive():
//
//   class BagView : public game::BaseView {
//     CLIENT_CLASS(BagView, game::BaseView, "qvgame.bag.view.BagView")
//    public:
//     static void declareClassValues(core::ClassValues& v) {
//       v.set("UI_FILENAME", "ui/bagView.ui");
//       v.setTyped("EVENT_BINDINGS", game::ViewBindings{{"btnClose", bind(&BagView::onClose)}});
//     }
//     void active(const game::ViewArgs& args) override { BaseView::active(args); }
//     void deactive() override { BaseView::deactive(); }
//     void onClose(const qv::EventArgs&) { close(); }
//   };
//   CLIENT_REGISTER_VIEW("qvgame.bag.view.BagView", BagView);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/View.h"
#include "core/base/Class.h"
#include "core/base/EventBus.h"
#include "core/managers/Async.h"
#include "core/managers/TimerManager.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/WidgetEvents.h"
#include "platform/qv/Widgets.h"

namespace core {
struct UIRow;
}

namespace game {

class BaseController;
class BaseModel;
class BaseView;

using ViewArgs = core::ViewArgs;

// What a view is made with: its UI name, its controller, and its row's
// options in the UI list.
struct ViewOptions {
  std::string name;
  BaseController* ctrl = nullptr;
  bool disableMasterUI = false;  // the skin's master page stays off
  int style = 0;                 // a core::UI_STYLE value
  bool allwayAlive = false;
  BaseView* parent = nullptr;
};

// The one look of the standard button that bindings ask for with `restyle`.
struct ButtonStyle {
  const char* picture = "button_b_16.png";
  float width = 130, height = 56;
  int fontSize = 24;
  // Gives the button this look (its label is the first child with a font size).
  void apply(qv::Widget* button) const;
};
inline constexpr ButtonStyle STANDARD_BUTTON{};

// One row of a view's EVENT_BINDINGS.
struct ViewBinding {
  using Callback = std::function<void(BaseView&, const qv::EventArgs&)>;
  std::string widget;
  Callback method{};      // empty: the view lacks the method
  std::string event{};    // empty: "Clicked"
  bool restyle = false;
  bool longTouch = false;
};
using ViewBindings = std::vector<ViewBinding>;

// How a tile shows its item (every field optional; the defaults draw the
// icon, the frame and the count, and bind the tap to baseItemClick).
struct ItemShowParam {
  bool showName = false;               // the name, in its quality's colour
  std::optional<int64_t> value;        // rarity mark: 0 none, 1 "wyx.png", else "xy.png"
  bool unbind = false;                 // leave the tap alone
  bool isSelect = false;               // the selection frame
  std::string bgPath = "item_a1.png";  // the quality frame's picture
  std::optional<int64_t> jjlv, tl_lv, starLv, superLv;  // levels, over the record's own
  std::optional<int64_t> lucky;
  std::optional<int64_t> swStar;       // top-grade rune attributes (a rune's attrs by default)
  std::optional<std::string> fzSuiteStr;
  bool hidItemEffect = false;          // no quality frame effect
  bool showUp = false;                 // the upgrade mark
  ViewBinding::Callback onClickFunc{};  // the tap (BaseView::baseItemClick by default)
  bool not_showJob = false;
};

class BaseView : public core::View, public std::enable_shared_from_this<BaseView> {
  CLIENT_CLASS(BaseView, core::View, "qvgame.mvc.BaseView")

 public:
  using TimerCallback = std::function<void(BaseView&, double dt)>;

  void ctor(const ViewOptions& options);
  void dtor();
  // A view freed without its teardown (a page dropped with its window) leaves
  // no timer, frame callback or global handler that would call into it.
  ~BaseView() override;

  // --- the view contract ---
  void active(const ViewArgs& args) override;
  void deactive() override {}
  virtual void addAllGlobalEventHandler() {}
  virtual void bindAllEvents();
  virtual void onShow();
  virtual void onHide();
  virtual void onUpdate(double dt) { (void)dt; }
  void close() override;
  virtual void clearTimer();

  void show();
  void hide();

  // --- reading ---
  const std::string& getName() const override { return name_; }
  BaseView* getParent() const { return parent_; }
  const std::vector<BaseView*>& children() const { return children_; }
  BaseController* getController() const { return ctrl_; }
  BaseModel* getModuleModel() const;
  // The view's row of the UI list (nullptr when the list has none).
  const core::UIRow* getUIDefine() const;
  int getStyle() const { return style_; }
  bool isFullScreen() const override;
  bool isModal() const;
  bool isProp() const;
  bool isNeedClose() const;
  bool isAllwayAlive() const { return allwayAlive_; }
  bool isShow() const override { return isShow_; }
  bool isCached() const override { return false; }
  bool isnil() const { return isnil_; }
  bool isnull() const { return isnull_; }
  // The root widget of the skin (the holder), or nullptr.
  qv::UIWidget* ui() const override { return ui_; }
  // A widget of the skin by name (any depth), or nullptr.
  qv::Widget* widget(const std::string& name) const override;
  // A widget of the skin by a path of names ("panel/label": each step at any
  // depth below the last), or nullptr.
  qv::Widget* widgetAt(const std::string& path) const;
  std::string uiFilename() const;

  void setOrder(int order) override;
  int getOrder() const override;
  void setMaskColor(const qv::ColourValue& colour, bool enabled) override;

  void attachToParent(BaseView* parent);
  void detachFromParent();

  // --- bindings ---
  void bindEvent(qv::Widget* widget, const std::string& event, ViewBinding::Callback callback, bool restyle = false,
                 bool longTouch = false);
  void unbindEvent(qv::Widget* widget, const std::string& event);
  void unbindAllEvents();
  size_t bindingCount() const { return eventConnects_.size(); }

  // Binds a text field as every view does: where no native edit box is
  // made, a touch on the field opens the typing overlay that mirrors it (the
  // one the game installs as typingOverlay), and `onChange` hears each
  // change while the overlay shows.
  void bindTextField(qv::EditBox* field, ViewBinding::Callback onChange = {});
  using TypingOverlay = std::function<void(qv::EditBox* field, BaseView* listener, ViewBinding::Callback onChange)>;
  static TypingOverlay& typingOverlay();

  // Subscribes a game-wide event with this view as listener (one entry per view).
  void addGlobalEventHandler(core::EventId id, std::function<void(const core::Value&)> callback);
  void removeAllGlobalEventHandler();

  // --- frame work ---
  void enableUpdate(bool on);
  bool isUpdateEnabled() const { return updateEnabled_; }
  core::TimerId setTimer(double interval, TimerCallback callback);
  core::TimerId setTimer(TimerCallback callback) { return setTimer(core::TimerManager::kDefaultInterval, std::move(callback)); }
  void killTimer(core::TimerId id);
  size_t timerCount() const { return timers_.size(); }

  // --- coroutines, on the game object's task runner ---
  // Starts a task and keeps it with the view (nullptr without a runner); the
  // view's destruction stops what still runs.
  std::shared_ptr<core::AsyncTask> runAsync(core::Async::TaskFunction func);
  core::Async::Pause pauseAsync();
  core::Async::Pause waitTimeAsync(core::AsyncTask& task, double seconds);
  core::Async::Pause waitConditionAsync(core::AsyncTask& task, std::function<core::Value()> condition);
  // Stops the task and forgets it.
  void stopAsync(const std::shared_ptr<core::AsyncTask>& task);
  // Stops every task the view started.
  void clearAsync();
  size_t asyncCount() const { return cos_.size(); }

  void fadeIn(double seconds, qv::Widget* widget = nullptr);
  void fadeOut(double seconds, qv::Widget* widget = nullptr);
  void setWidgetEnabled(qv::Widget* widget, bool enabled);

  // The money bar, for views whose row has showMoney (through the HUD).
  void openMoneyView();
  void closeMoneyView();

  // --- item tiles ---
  using ItemShowParam = game::ItemShowParam;
  // Draws an item (a bag record or an award record {item_type, item_num})
  // into a tile: only the children the tile has are set. Raises when the
  // item data is not a record.
  void updateTheItemShowByParam(qv::Widget* tile, const core::Value& itemData, const ItemShowParam& param = {});
  void updateTheItemShow(qv::Widget* tile, const core::Value& itemData, bool showName = false,
                         std::optional<int64_t> value = std::nullopt, bool unbind = false, bool isSelect = false,
                         const std::string& bgPath = "", std::optional<int64_t> jjlv = std::nullopt,
                         ViewBinding::Callback onClickFunc = {}, bool not_showJob = false);
  // The tap on a tile drawn above: the bag's item at the tile's package and
  // grid (a double tap wears or uses it in the bag and the guild
  // warehouse), or the item tip from the tile's parameters.
  virtual void baseItemClick(qv::Widget* tile);
  // One tap on a bag item: two on the same item within the double-tap window
  // wear, martial-soul-equip or use it; any other count shows its tip.
  void doubleClick(const core::Value& bagItem, int64_t packageType);
  // The double-tap window's state (taps counted, the pending item's id).
  int pendingTaps() const { return m_clickTimes; }

  // --- for the view manager ---
  std::shared_ptr<core::View> viewRef() override { return shared_from_this(); }
  core::View* parentView() const override { return parent_; }
  std::vector<core::View*> childViews() const override { return {children_.begin(), children_.end()}; }
  void UIdelyaClose() override;
  void setNull() override { isnil_ = isnull_ = true; }
  void notifyShow() override { onShow(); }
  void notifyHide() override { onHide(); }
  void releaseFromController() override;
  void bindWidgetEvent(qv::Widget* widget, const std::string& event,
                       std::function<void(const qv::EventArgs&)> callback) override;
  void unbindWidgetEvent(qv::Widget* widget, const std::string& event) override { unbindEvent(widget, event); }

  // A binding callback from a member function of a view class.
  template <class V>
  static ViewBinding::Callback bind(void (V::*m)(const qv::EventArgs&)) {
    return [m](BaseView& v, const qv::EventArgs& a) { (static_cast<V&>(v).*m)(a); };
  }

 protected:
  void load();
  void unload();
  // Whether closing the view keeps the textures nothing uses any more (a
  // view that opens and closes often keeps them for its next opening).
  virtual bool keepsTexturesOnUnload() const { return false; }

  std::string name_;
  BaseController* ctrl_ = nullptr;
  int style_ = 0;
  bool allwayAlive_ = false;
  bool disableMasterUI_ = false;
  qv::UIWidget* ui_ = nullptr;
  struct TimerRecord {
    core::TimerId id;
    double time;
  };
  std::vector<TimerRecord> timers_;
  struct Connection {
    qv::Widget* widget;
    std::string name;
    qv::EventConnection conn;
  };
  std::vector<Connection> eventConnects_;
  std::vector<core::HandlerKey> globalEventHandler_;
  std::vector<std::pair<core::EventId, core::HandlerKey>> globalEvents_;
  std::vector<BaseView*> children_;
  BaseView* parent_ = nullptr;
  bool updateEnabled_ = false;
  core::TimerId updateId_ = core::kNoTimer;
  bool isShow_ = false;
  bool isnil_ = false;
  bool isnull_ = false;
  core::TimerId closeUI_ = core::kNoTimer;
  std::map<qv::Widget*, core::TimerId> autoTimes;
  std::vector<std::shared_ptr<core::AsyncTask>> cos_;
  int m_clickTimes = 0;
  int64_t lastItemId = 0;
  core::TimerId m_delayFun = core::kNoTimer;
  qv::EventConnection rootClick_;
  std::weak_ptr<void> schedulerLife_;
};

// The view classes by module path, filled by CLIENT_REGISTER_VIEW.
struct ViewClass {
  using Factory = std::function<std::shared_ptr<BaseView>(const ViewOptions& options)>;
  Factory create;
  bool ownActive = false;
  bool ownDeactive = false;
  const core::ClassInfo* cls = nullptr;
};

class ViewRegistry {
 public:
  static void add(const std::string& path, ViewClass cls);
  static const ViewClass* find(const std::string& path);
  static const std::map<std::string, ViewClass>& all();
};

namespace detail {
template <class C, class M>
constexpr bool ownMember(M) {
  return std::is_same_v<typename core::detail::MemberOwner<M>::type, C>;
}
struct ViewRegistrar {
  ViewRegistrar(const std::string& path, ViewClass cls) { ViewRegistry::add(path, std::move(cls)); }
};
}  // namespace detail

}  // namespace game

#define CLIENT_VIEW_CAT2(a, b) a##b
#define CLIENT_VIEW_CAT(a, b) CLIENT_VIEW_CAT2(a, b)
#define CLIENT_REGISTER_VIEW(path, Cls)                                                                      \
  static ::game::detail::ViewRegistrar CLIENT_VIEW_CAT(viewClass_, __LINE__)(                               \
      path, ::game::ViewClass{[](const ::game::ViewOptions& o) -> std::shared_ptr<::game::BaseView> {         \
                                return ::core::create<Cls>(o);                                               \
                              },                                                                             \
                              ::game::detail::ownMember<Cls>(&Cls::active),                                  \
                              ::game::detail::ownMember<Cls>(&Cls::deactive), &Cls::staticClass()})
