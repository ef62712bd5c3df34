#include "core/UI.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/UIOrder.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/Profiler.h"
#include "core/settings/Config.h"
#include "platform/base/Error.h"

namespace core {

namespace {
constexpr qv::ColourValue kClearMask{0, 0, 0, 0};

bool maskedStyle(const UIRow* row) {
  int s = row && row->style ? *row->style : UI_STYLE::NONE;
  return s == UI_STYLE::MODAL || s == UI_STYLE::PROP;
}

Value sysIdValue(const UIRow& row) { return row.sys_id ? Value(*row.sys_id) : Value(); }
}  // namespace

UI& UI::instance() { return Runtime::current().get<UI>(); }

UI::UI() = default;

namespace {
std::shared_ptr<ViewMaker>& makerSlot() {
  static std::shared_ptr<ViewMaker> m;
  return m;
}
}  // namespace

void UI::installViewMaker(std::shared_ptr<ViewMaker> maker) { makerSlot() = std::move(maker); }
ViewMaker* UI::viewMaker() { return makerSlot().get(); }

int openingOrder(const UIRow& row, const View* parent) {
  if (row.order) return *row.order;
  if (parent) return parent->getOrder() + static_cast<int>(parent->childViews().size()) + 1;
  return UI_ORDER_FRAME;
}

std::shared_ptr<View> UI::open(const std::string& name, View* parent, const ViewArgs& args) {
  log_info("open UI : " + name);
  if (open_lock_) log_error("can not open ui at opening. name : " + name);
  open_lock_ = true;
  UIRow* row = UIDefine::instance().row(name);
  if (!row) {
    log_error("ui is not exists : " + name);
    open_lock_ = false;
    return nullptr;
  }
  if (row->sys_id && isOpenSys && !isOpenSys(*row->sys_id, true)) {
    open_lock_ = false;
    return nullptr;
  }
  if (auto it = uis_.find(name); it != uis_.end()) {
    log_error("ui is opened : " + name);
    open_lock_ = false;
    std::shared_ptr<View> view = it->second;
    if (!view->isShow()) show(name);
    return view;
  }
  ViewMaker* maker = viewMaker();
  if (!maker) platform::raise("no view maker is installed");
  maker->check(*row);
  if (row->order && *row->order == UI_ORDER_FULLSCREEN) {
    row->style = UI_STYLE::PROP;
    if (cur_fullscreen_ui_) close(*cur_fullscreen_ui_);
    cur_fullscreen_ui_ = name;
  }
  std::shared_ptr<View> view = maker->make(name, *row, parent);
  // A page stands where its window was moved to; the row keeps the order
  // the window's own order gives it.
  const int moved = parent ? movedBy(*parent) : 0;
  if (!row->order) row->order = openingOrder(*row, parent) - moved;
  view->setOrder(*row->order + moved);
  if (!parent) sinkBeneath(*view, *row->order);
  uis_[name] = view;
  if (!parent) top_uis_.push_back(view.get());
  open_lock_ = false;
  view->active(args);
  show(name);
  // Timed as its own section, named after the view, so a slow listener of
  // one window's opening shows which window it was.
  const Value opened = Value::table({{"ui", Value(view)}, {"sys_id", sysIdValue(*row)}, {"name", name}});
  if (Config::instance().profiling()) {
    Profiler::instance().beginFrame("GlobalEvent : UIOpen " + name);
    EventBus::instance().dispatchEvent(Event::UIOpen, opened, true);
    Profiler::instance().endFrame();
  } else {
    EventBus::instance().dispatchEvent(Event::UIOpen, opened);
  }
  if (!(row->order && *row->order == UI_ORDER_MAIN) && playUISound) playUISound(1);
  return view;
}

View* UI::show(const std::string& name) {
  UIRow* row = UIDefine::instance().row(name);
  View* view = getOpenedUI(name);
  if (view) {
    EventBus::instance().dispatchEvent(Event::UIShow, Value(view->viewRef()));
    view->notifyShow();
  }
  if (maskedStyle(row)) {
    if (!modal_uis_.empty()) clearMask(modal_uis_.back());
    if (view) {
      modal_uis_.push_back(view);
      view->setMaskColor(mask_color_, true);
    }
  }
  log_info("show UI : " + name);
  return view;
}

void UI::hide(const std::string& name) {
  log_info("hide UI : " + name);
  UIRow* row = UIDefine::instance().row(name);
  View* view = getOpenedUI(name);
  if (view) {
    EventBus::instance().dispatchEvent(Event::UIHide, Value(view->viewRef()));
    view->notifyHide();
  }
  if (maskedStyle(row) && !modal_uis_.empty()) {
    if (view) {
      clearMask(view);
      removeEarliest(view);
    }
    if (!modal_uis_.empty()) modal_uis_.back()->setMaskColor(mask_color_, true);
  }
}

void UI::clearMask(View* v) { v->setMaskColor(kClearMask, false); }

namespace {
// The order groups' lower bounds: a window moved beneath others of its group
// stays above the group below.
constexpr int kOrderGroups[] = {UI_ORDER_MAIN,   UI_ORDER_FULLSCREEN,   UI_ORDER_TASK_SUBMIT, UI_ORDER_FRAMEVIEW,
                                UI_ORDER_FRAME,  UI_ORDER_FRAME_CHILD,  UI_ORDER_DIALOG,      UI_ORDER_DIALOG_CHILD,
                                UI_ORDER_FLYEXP, UI_LOGIN,              UI_ORDER_WAIT,        UI_ORDER_TIP,
                                UI_ORDER_MAX,    UI_ORDER_GUIDEARROW,   UI_DISCONNECT};

int groupBelow(int order) {
  int below = 0;
  for (int g : kOrderGroups)
    if (g < order) below = g;
  return below;
}

}  // namespace

int orderGroup(int order) { return groupBelow(order + 1); }

namespace {
void collect(View& v, std::vector<View*>& out) {
  out.push_back(&v);
  for (View* c : v.childViews()) collect(*c, out);
}
}  // namespace

int UI::movedBy(const View& v) const {
  const View* top = &v;
  while (const View* p = top->parentView()) top = p;
  const UIRow* row = UIDefine::instance().row(top->getName());
  return row && row->order ? top->getOrder() - *row->order : 0;
}

// A window opened over shown windows of its own order group stands above
// them with every page they hold (a page's order is above its window's), not
// only above their frames: were an older window's page above the new window,
// that page would be drawn over it and take the taps meant for it. The older
// windows move down with their pages, keeping their own layering and staying
// above the group below. A window of the group set a little above the others
// by its order (the legend window over the character window) sinks too when
// a window is opened after it (the first charge its button opens): the window
// the player opened last is the one on top. On the main screen's own group,
// what stands above the new window by its order (the wear offer over the
// HUD) stays there.
void UI::sinkBeneath(const View& opened, int order) {
  const int group = groupBelow(order + 1), floor = groupBelow(group);
  for (View* t : top_uis_) {
    if (t == &opened || !t->isShow()) continue;
    const UIRow* row = UIDefine::instance().row(t->getName());
    if (!row || !row->order || *row->order < group || groupBelow(*row->order + 1) != group) continue;
    if (*row->order > order && group <= UI_ORDER_FULLSCREEN) continue;
    std::vector<View*> group;
    collect(*t, group);
    int top = t->getOrder(), bottom = t->getOrder();
    for (const View* v : group) {
      top = std::max(top, v->getOrder());
      bottom = std::min(bottom, v->getOrder());
    }
    const int by = std::min(top - order + 1, bottom - floor - 1);
    if (by <= 0) continue;
    for (View* v : group) v->setOrder(v->getOrder() - by);
  }
}

void UI::removeEarliest(View* v) {
  auto it = std::find(modal_uis_.begin(), modal_uis_.end(), v);
  if (it != modal_uis_.end()) modal_uis_.erase(it);
}

void UI::close(const std::string& name) {
  log_info("close UI : " + name);
  UIRow* row = UIDefine::instance().row(name);
  auto it = uis_.find(name);
  if (it == uis_.end()) return;
  std::shared_ptr<View> view = it->second;
  std::vector<View*> children = view->childViews();
  for (View* c : children) c->close();
  hide(name);
  EventBus::instance().dispatchEvent(Event::UIClose,
                                     Value::table({{"ui", Value(view)}, {"sys_id", row ? sysIdValue(*row) : Value()}}));
  if (!view->parentView()) top_uis_.erase(std::remove(top_uis_.begin(), top_uis_.end(), view.get()), top_uis_.end());
  // A view shown twice may still stand on the stack; a closed view leaves it.
  size_t before = modal_uis_.size();
  modal_uis_.erase(std::remove(modal_uis_.begin(), modal_uis_.end(), view.get()), modal_uis_.end());
  if (modal_uis_.size() != before && !modal_uis_.empty()) modal_uis_.back()->setMaskColor(mask_color_, true);
  view->deactive();
  view->setNull();
  view->UIdelyaClose();
  if (playUISound) playUISound(2);
  view->releaseFromController();
  uis_.erase(name);
  if (row && row->order && *row->order == UI_ORDER_FULLSCREEN) cur_fullscreen_ui_.reset();
}

void UI::closeAllTopUI() {
  std::vector<View*> copy = top_uis_;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
    std::string name = (*it)->getName();
    if (name != "LoadingView") close(name);
  }
}

bool UI::isOpened(const std::string& name) const {
  View* v = getOpenedUI(name);
  return v && v->isShow();
}

View* UI::getOpenedUI(const std::string& name) const {
  auto it = uis_.find(name);
  return it == uis_.end() ? nullptr : it->second.get();
}

bool UI::isCached(const std::string& name) const {
  View* v = getOpenedUI(name);
  return v && v->isCached();
}

bool UI::isFullScreenOpened() const {
  for (const auto& [n, v] : uis_)
    if (v->isShow() && v->isFullScreen()) return true;
  return false;
}

}  // namespace core
