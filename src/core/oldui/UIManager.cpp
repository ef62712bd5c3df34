/*
 * Runs a stack of windows held in a State that belongs to the current runtime, while the table of
 * window factories is shared by the process. A window that is not yet open is attached to the
 * layer or a parent window, then gets onShow, then its mask. openUI windows survive closing and
 * are shown again later; addUI and addChildUI make a fresh one each time. Removal destroys a
 * window at once but leaves clearing its nodes to a scheduled sweep. Touches are offered from the
 * top of the stack downwards.
 */
#include "core/oldui/UIManager.h"

#include <algorithm>

#include "core/base/Event.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/oldui/Panel.h"
#include "platform/base/Error.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace oldui {

const std::map<std::string, int>& UIDefine::UI_SKIN_WEIGHT() {
  static const std::map<std::string, int> weights = {{"RichText", 2}, {"List", 3}, {"ScissorNode", 2}};
  return weights;
}

namespace {

struct Registration {
  std::string path;
  UIManager::Factory factory;
};
struct Registry {
  std::map<std::string, Registration> byName;
  std::map<std::string, std::string> nameByPath;
};
// A function-local static is built on first use, so window registrars that run as static objects
// in other source files find it ready whatever order they start in.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

struct UIManager::State {
  struct Open {
    std::string name;
    ControlPtr window;
    std::shared_ptr<LayerColor> mask;
    Control* parentWindow = nullptr;
  };
  core::DisplayObject* scene = nullptr;
  core::DisplayObject* layer = nullptr;
  std::vector<Open> open;
  std::map<std::string, ControlPtr> kept;
  std::vector<ControlPtr> graveyard;
  // Compared by address only; beganLife tells whether that control still exists, since a later one
  // could be given the same address.
  Control* began = nullptr;
  std::weak_ptr<int> beganLife;

  ~State() {
    // The pending sweep captures this object and must not run after it is gone.
    engine::Director::getInstance()->getScheduler()->unschedule("oldui.sweep", this);
    for (Open& o : open) {
      if (o.mask) o.mask->clear();
      kept.emplace(o.name, o.window);
    }
    open.clear();
    std::vector<ControlPtr> all = std::move(graveyard);
    for (auto& [n, w] : kept) all.push_back(w);
    kept.clear();
    // The runtime is going: only the nodes are let go (destruction hooks
    // would reach services that are being torn down).
    for (const ControlPtr& w : all) w->clear();
  }

  Open* find(const std::string& name) {
    for (Open& o : open)
      if (o.name == name) return &o;
    return nullptr;
  }
  Open* find(const Control* w) {
    for (Open& o : open)
      if (o.window.get() == w) return &o;
    return nullptr;
  }

  void sweepLater() {
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) {
          // Moved out first, so a removal reached from clear() adds to the graveyard without
          // disturbing the loop below.
          std::vector<ControlPtr> dead = std::move(graveyard);
          graveyard.clear();
          for (const ControlPtr& w : dead) w->clear();
        },
        this, 0, "oldui.sweep");
  }

  Control* attach(const std::string& name, const ControlPtr& w, Control* parentWindow) {
    core::DisplayObject* holder = parentWindow ? static_cast<core::DisplayObject*>(parentWindow) : layer;
    if (!holder || !holder->node()) platform::raise("no UI layer for the old windows (root scene not set)");
    // Steps of two leave a free level under each window for its mask: the first gets 100, the
    // second 102 with its mask at 101.
    const int z = BASE_Z + static_cast<int>(open.size()) * 2;
    const int effect = w->uiEffect();
    Open o{name, w, nullptr, parentWindow};
    holder->addChild(*w, z);
    if (auto* panel = dynamic_cast<Panel*>(w.get())) panel->initLayout();
    if (effect & UI_EFFECT::kScaleIn) {
      w->setScale(0.5);
      w->runAction(engine::ScaleTo::create(0.15f, 1.0f));
    }
    open.push_back(std::move(o));
    return w.get();
  }

  // Adds or drops the dimming mask as the window's effect asks now (a
  // window's effect may follow what it was shown with).
  void refreshEffect(Control* w) {
    Open* o = find(w);
    if (!o) return;
    const bool wantMask = (w->uiEffect() & UI_EFFECT::kGray) != 0;
    if (wantMask && !o->mask) {
      core::DisplayObject* holder = w->getParent();
      if (!holder || !holder->node()) return;
      core::Stage& stage = core::Stage::instance();
      o->mask = LayerColor::make("mask", engine::Color4B(0, 0, 0, 150), stage.width, stage.height);
      holder->addChild(*o->mask, w->getZOrder() - 1);
      // The mask is a child of the window's holder, so the screen corner is converted into the
      // holder's space; with an unscaled holder whose origin lies at (40, 20), the mask goes to
      // (-40, -20).
      engine::Vec2 origin = holder->node()->convertToNodeSpace(engine::Vec2(0, 0));
      o->mask->setPosition(origin.x, origin.y);
    } else if (!wantMask && o->mask) {
      o->mask->clear();
      o->mask = nullptr;
    }
  }

  void close(const std::string& name) {
    Open* o = find(name);
    if (!o) return;
    ControlPtr w = o->window;
    // Child windows go first.
    std::vector<std::string> children;
    for (const Open& c : open)
      if (c.parentWindow == w.get()) children.push_back(c.name);
    for (const std::string& c : children) close(c);
    // The nested closes shift entries, and a child's onHide may even have closed this window, so
    // the old pointer is not used again.
    o = find(name);
    if (!o) return;
    std::shared_ptr<LayerColor> mask = o->mask;
    open.erase(open.begin() + (o - open.data()));
    w->onHide();
    if (mask) mask->clear();
    w->removeFromParent(true);
  }
};

UIManager::State& UIManager::state() { return core::Runtime::current().get<State>(); }

void UIManager::registerWindow(const std::string& name, const std::string& path, Factory factory) {
  registry().byName[name] = Registration{path, std::move(factory)};
  if (!path.empty()) registry().nameByPath[path] = name;
}

void UIManager::setRoot(core::DisplayObject* scene, core::DisplayObject* layer) {
  state().scene = scene;
  state().layer = layer ? layer : scene;
}

core::DisplayObject* UIManager::currentScene() { return state().scene; }
core::DisplayObject* UIManager::uiLayer() { return state().layer; }

static ControlPtr makeWindow(const std::string& name, const std::vector<core::Value>& args) {
  auto it = registry().byName.find(name);
  if (it == registry().byName.end() || !it->second.factory) platform::raise("no old window named " + name);
  ControlPtr w = it->second.factory(args);
  if (!w) platform::raise("the old window " + name + " could not be made");
  return w;
}

// A window already open is shown again where it stands in the stack. The arguments go to onShow in
// each case, but the factory sees them only when the window is first made.
Control* UIManager::openUI(const std::string& name, const std::vector<core::Value>& args) {
  State& s = state();
  if (State::Open* o = s.find(name)) {
    ControlPtr w = o->window;
    w->onShow(args);
    s.refreshEffect(w.get());
    return w.get();
  }
  ControlPtr w;
  auto kept = s.kept.find(name);
  if (kept != s.kept.end())
    w = kept->second;
  else
    w = makeWindow(name, args);
  s.kept[name] = w;
  s.attach(name, w, nullptr);
  w->onShow(args);
  s.refreshEffect(w.get());
  return w.get();
}

void UIManager::closeUI(const std::string& name) { state().close(name); }

bool UIManager::isUIOnTopByName(const std::string& name) {
  const State& s = state();
  return !s.open.empty() && s.open.back().name == name;
}

Control* UIManager::getFrontUI() {
  const State& s = state();
  return s.open.empty() ? nullptr : s.open.back().window.get();
}

Control* UIManager::getCurrentUI() { return getFrontUI(); }

Control* UIManager::getCachedUI(const std::string& name) {
  const State& s = state();
  auto it = s.kept.find(name);
  return it == s.kept.end() ? nullptr : it->second.get();
}

Control* UIManager::getOpenedUI(const std::string& name) {
  State::Open* o = state().find(name);
  return o ? o->window.get() : nullptr;
}

static std::string nameOfPath(const std::string& path) {
  auto it = registry().nameByPath.find(path);
  return it == registry().nameByPath.end() ? path : it->second;
}

Control* UIManager::addUI(const std::string& path, const std::vector<core::Value>& args) {
  const std::string name = nameOfPath(path);
  if (Control* old = getOpenedUI(name)) removeUI(old);
  ControlPtr w = makeWindow(name, args);
  Control* made = state().attach(name, w, nullptr);
  w->onShow(args);
  state().refreshEffect(made);
  return made;
}

Control* UIManager::addChildUI(const std::string& path, const std::vector<core::Value>& args) {
  Control* current = getCurrentUI();
  if (!current) return addUI(path, args);
  const std::string name = nameOfPath(path);
  if (Control* old = getOpenedUI(name)) removeUI(old);
  // Asked again, since the window just removed may have been the front one. If none is left, the
  // new window goes on the layer.
  current = getCurrentUI();
  ControlPtr w = makeWindow(name, args);
  Control* made = state().attach(name, w, current);
  w->onShow(args);
  state().refreshEffect(made);
  return made;
}

void UIManager::removeUI(Control* window) {
  if (!window) return;
  State& s = state();
  State::Open* o = s.find(window);
  if (!o) return;
  const std::string name = o->name;
  ControlPtr keep = o->window;
  s.close(name);
  auto kept = s.kept.find(name);
  // addUI may have put a second window under a name that openUI keeps; the kept one is dropped
  // only if it is the very window being removed.
  if (kept != s.kept.end() && kept->second == keep) s.kept.erase(kept);
  // The window may be inside one of its own handlers: it is destroyed now and
  // cleared and freed after this frame's work.
  keep->destroy();
  s.graveyard.push_back(keep);
  s.sweepLater();
}

void UIManager::closeAll() {
  State& s = state();
  while (!s.open.empty()) s.close(s.open.back().name);
  for (auto& [n, w] : s.kept) {
    w->destroy();
    s.graveyard.push_back(w);
  }
  s.kept.clear();
  s.sweepLater();
}

core::DisplayObject* UIManager::maskOf(const std::string& name) {
  State::Open* o = state().find(name);
  return o ? o->mask.get() : nullptr;
}

namespace {

// The node must exist. The point is converted to the node's own space, so position and scale are
// accounted for. Edges count as inside: on a 100 by 50 node (100, 50) hits and (101, 50) misses.
bool contains(const Control& c, double x, double y) {
  engine::Node* n = c.node();
  engine::Vec2 p = n->convertToNodeSpace(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
  const engine::Size& s = n->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

Control* UIManager::hitTest(Control& c, double x, double y) {
  if (!c.node() || !c.node()->isVisible()) return nullptr;
  const auto& kids = c.childControls();
  // Later children are tried first, and before the control itself. The control's own rectangle is
  // not checked beforehand, so a child that sticks out of it can still be hit.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Control* hit = hitTest(**it, x, y)) return hit;
  return c.touchEnabled && contains(c, x, y) ? &c : nullptr;
}

void UIManager::touch(core::EventId phase, double x, double y) {
  State& s = state();
  if (s.open.empty()) return;
  // Strong references from top to bottom, so handlers may close or remove windows while this touch
  // is still being routed.
  std::vector<ControlPtr> windows;
  for (auto it = s.open.rbegin(); it != s.open.rend(); ++it) windows.push_back(it->window);
  const bool closeTop = (windows.front()->uiEffect() & UI_EFFECT::kTouchClose) != 0;
  const std::string topName = s.open.back().name;
  Control* hit = nullptr;
  for (const ControlPtr& w : windows) {
    hit = hitTest(*w, x, y);
    // A window that is not click-through ends the search even when nothing in it was hit, which
    // shields the windows below.
    if (hit || !w->isClickThrough) break;
  }
  if (phase == core::Event::Touch_began) {
    s.began = hit;
    s.beganLife = hit ? hit->life() : std::weak_ptr<int>();
  }
  if (hit) {
    std::weak_ptr<int> life = hit->life();
    hit->touchPhase(phase, x, y);
    // touchPhase may destroy the control, so its life is checked again before the click. Pressing
    // on A and releasing on B clicks neither.
    if (phase == core::Event::Touch_ended && !life.expired() && s.began == hit && !s.beganLife.expired()) hit->click();
  }
  if (phase == core::Event::Touch_ended) {
    s.began = nullptr;
    if (closeTop) {
      State::Open* top = s.find(topName);
      // A handler may have closed the window or put another under its name; only the one that was
      // on top at the start is closed.
      if (top && top->window == windows.front()) s.close(topName);
    }
  }
}

}  // namespace oldui
