/*
 * Helpers that work on widgets passed in by the caller: a two-level list menu, timed progress
 * bars, clipping and placement, and a debug label. The menu and the running animations keep state
 * beyond the call: the menu's state is held by its list view, the animations by the current
 * Runtime in a map keyed by bar. Menu clicks and timer ticks arrive later, so they reach their
 * targets through weak references and leave a widget that is gone alone. The section helpers
 * expect their ends in ascending order.
 */
#include "core/uiutil/WidgetKit.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// ------------------------------------------------------ two-level list menu

namespace {

struct ListMenuState {
  std::weak_ptr<View> view;
  // Tells a menu made without a view from one whose view has since gone; for the latter bind and
  // unbind do nothing.
  bool hasView = false;
  engine::Weak<qv::ListView> list;
  std::vector<engine::Weak<qv::Widget>> first;                // by first id - 1
  std::vector<std::vector<engine::RefPtr<qv::Widget>>> second;  // kept while out of the list
  std::function<void(View*, int, qv::Widget*, bool)> clickMenu_1;
  std::function<void(View*, int, qv::Widget*)> clickMenu_2;
  std::vector<engine::Weak<qv::Widget>> shown;  // second-level widgets in the list now
  std::map<const qv::Widget*, qv::EventConnection> own;  // bindings made without a view
  // First-level id last opened, back to 0 when choosing it again closes it.
  int expanded = 0;
  std::optional<int> preferred;
  // False while createListMenu opens the first group, so selectFirst does not choose a second
  // entry there; createListMenu chooses it itself.
  bool created = false;

  View* viewPtr() const { return view.lock().get(); }

  void bind(qv::Widget* w, std::function<void()> fn) {
    if (!w) return;
    if (hasView) {
      if (auto v = view.lock()) v->bindWidgetEvent(w, "Clicked", [fn](const qv::EventArgs&) { fn(); });
      return;
    }
    unbind(w);
    own[w] = w->subscribeEvent("Clicked", [fn](const qv::EventArgs&) { fn(); });
  }
  void unbind(qv::Widget* w) {
    if (!w) return;
    if (hasView) {
      if (auto v = view.lock()) v->unbindWidgetEvent(w, "Clicked");
      return;
    }
    auto it = own.find(w);
    if (it == own.end()) return;
    it->second.disconnect();
    own.erase(it);
  }
};

void showSelect(qv::Widget* w, bool on) {
  if (!w) return;
  if (qv::Widget* mark = w->getChild("select")) mark->setVisible(on);
}

// Walks the shown widgets to the end so the previous mark is cleared. clickMenu_2 runs even when
// no shown widget has the id, with a null target.
void selectSecond(const std::shared_ptr<ListMenuState>& s, int id) {
  qv::Widget* target = nullptr;
  for (auto& weak : s->shown) {
    qv::Widget* w = weak.get();
    if (!w) continue;
    const bool on = w->getIntParam("index") == id;
    showSelect(w, on);
    if (on && !target) target = w;
  }
  if (s->clickMenu_2) s->clickMenu_2(s->viewPtr(), id, target);
}

// Closes whatever group is shown, then opens group i; choosing the open group again only closes it
// and reports false to clickMenu_1. An id outside 1 to the number of entries leaves the list
// without second-level widgets and calls nothing.
void selectFirst(const std::shared_ptr<ListMenuState>& s, int i) {
  qv::ListView* list = s->list.get();
  if (!list) return;
  for (auto& weak : s->shown) {
    qv::Widget* w = weak.get();
    if (!w) continue;
    s->unbind(w);
    // The index is looked up anew for each widget because a removal shifts those behind it.
    list->removeItem(list->getIndex(w));
  }
  s->shown.clear();
  if (i < 1 || i > static_cast<int>(s->first.size())) return;
  qv::Widget* item = s->first[i - 1].get();
  if (i == s->expanded) {
    s->expanded = 0;
    if (s->clickMenu_1) s->clickMenu_1(s->viewPtr(), i, item, false);
    return;
  }
  for (size_t k = 0; k < s->first.size(); ++k) showSelect(s->first[k].get(), static_cast<int>(k) + 1 == i);
  // The group goes right after its first-level item; if that widget is gone, i serves as the
  // position.
  int at = item ? list->getIndex(item) + 1 : i;
  int j = 0;
  std::weak_ptr<ListMenuState> weakState = s;
  for (auto& sw : s->second[i - 1]) {
    qv::Widget* w = sw.get();
    ++j;
    // Entry 3 with its second widget gives 302, the form of id that initSecondMenuId and
    // setPreferredSecond take.
    const int id = i * 100 + j;
    list->insertCustomItem(w, at++);
    w->setIntParam("index", id);
    w->setVisible(true);
    // A strong reference here could form a ring: the state holds the widget, whose handler would
    // hold the state.
    s->bind(w, [weakState, id] {
      if (auto st = weakState.lock()) selectSecond(st, id);
    });
    s->shown.emplace_back(w);
  }
  const bool inserted = j > 0;
  // Runs before the second entry is chosen, so the callback can still change the choice through
  // setPreferredSecond.
  if (s->clickMenu_1) s->clickMenu_1(s->viewPtr(), i, item, inserted);
  if (s->created && inserted) selectSecond(s, s->preferred.value_or(i * 100 + 1));
  s->expanded = i;
}

}  // namespace

WidgetKit::ListMenuOps WidgetKit::createListMenu(const ListMenu& d) {
  auto* list = dynamic_cast<qv::ListView*>(d.listObject);
  if (!list) platform::raise("createListMenu: listObject is not a list view");
  auto s = std::make_shared<ListMenuState>();
  if (d.viewObject) {
    s->view = d.viewObject->viewRef();
    s->hasView = true;
  }
  s->list = list;
  s->clickMenu_1 = d.clickMenu_1;
  s->clickMenu_2 = d.clickMenu_2;
  // The list keeps the menu: the second-level widgets live while it does.
  list->setUserValue("UIUtil.listMenu", std::shared_ptr<ListMenuState>(s));

  list->setScrollBarEnabled(false);
  list->setItemGap(d.lineGap);
  std::weak_ptr<ListMenuState> weakState = s;
  int i = 0;
  // A null item keeps its number, so ids follow the position in firstMenuData; null second widgets
  // are dropped and the later ones move up.
  for (const auto& entry : d.firstMenuData) {
    ++i;
    s->first.emplace_back(entry.item);
    auto& seconds = s->second.emplace_back();
    for (qv::Widget* w : entry.secondMenuData)
      if (w) seconds.emplace_back(w);
    if (!entry.item) continue;
    list->pushBackCustomItem(entry.item);
    entry.item->setIntParam("index", i);
    s->bind(entry.item, [weakState, i] {
      if (auto st = weakState.lock()) selectFirst(st, i);
    });
  }
  if (!d.hideSecondItem) selectFirst(s, d.initFirstMenuId);
  selectSecond(s, d.initSecondMenuId);
  s->created = true;

  ListMenuOps ops;
  // The returned functions do not keep the menu alive and do nothing once the list has dropped it.
  ops.setPreferredSecond = [weakState](int id) {
    if (auto st = weakState.lock()) st->preferred = id;
  };
  ops.selectFirst = [weakState](int id) {
    if (auto st = weakState.lock()) selectFirst(st, id);
  };
  return ops;
}

// ------------------------------------------------------ progress animations

namespace {

struct ProAnimation {
  TimerId timer = kNoTimer;
  qv::EventConnection onDestroy;
};

struct ProAnimations {
  std::map<const qv::Widget*, ProAnimation> running;
  // Expires with this runtime: a bar that outlives it stops nothing of the next one.
  std::shared_ptr<int> life = std::make_shared<int>(0);

  void stop(const qv::Widget* bar) {
    auto it = running.find(bar);
    if (it == running.end()) return;
    TimerManager::instance().removeTimer(it->second.timer);
    it->second.onDestroy.disconnect();
    running.erase(it);
  }
};

ProAnimations& proAnimations() { return Runtime::current().get<ProAnimations>(); }

std::string proText(double value, double maximum) { return Value(value).toText() + "/" + Value(maximum).toText(); }

}  // namespace

bool WidgetKit::isProEffectRunning(const qv::Widget* bar) { return bar && proAnimations().running.count(bar) != 0; }

// Fills the bar laps times and then runs up to target, adding a share of maximum on each tick.
// With maximum 100, step 0.25, laps 1, start 0 and target 50, four ticks make the lap and two more
// reach the target. target must not exceed maximum and the steps must be above 0, otherwise the
// end may never be reached. Calling it again for the same bar drops the earlier animation and its
// done.
void WidgetKit::playProEffect(qv::Widget* bar, int laps, double target, double maximum, double step,
                           std::function<void()> done, std::optional<double> lapStep, qv::Widget* label,
                           double start) {
  auto* pro = dynamic_cast<qv::ProgressBar*>(bar);
  if (!pro || pro->isDestroyed()) return;
  auto& anims = proAnimations();
  anims.stop(pro);
  pro->setValue(start);
  pro->setMaxValue(maximum);

  struct Run {
    engine::Weak<qv::ProgressBar> bar;
    engine::Weak<qv::Widget> label;
    int laps, lapsDone = 0;
    double target, maximum, step, lapStep, current;
    std::function<void()> done;
  };
  auto run = std::make_shared<Run>(Run{pro, label, laps, 0, target, maximum, step, lapStep.value_or(step),
                                       pro->getValue(), std::move(done)});
  // The address serves only as a map key, so the entry can be found after the bar is gone.
  const qv::Widget* key = pro;
  ProAnimation a;
  a.timer = TimerManager::instance().addTimer(
      [run, key](double) {
        qv::ProgressBar* b = run->bar.get();
        if (!b) {
          proAnimations().stop(key);
          return;
        }
        auto show = [&] {
          b->setValue(run->current);
          if (qv::Widget* l = run->label.get()) l->setText(proText(run->current, run->maximum));
        };
        if (run->lapsDone < run->laps) {
          run->current = std::min(run->maximum, run->current + run->maximum * run->lapStep);
          if (run->current >= run->maximum) {
            // The step's excess over maximum is dropped, and the bar shows 0 at the end of a lap.
            ++run->lapsDone;
            run->current = 0;
          }
        } else {
          run->current = std::min(run->maximum, run->current + run->maximum * run->step);
          if (run->current >= run->target) {
            // The last step may overshoot, so the value is set to the target exactly.
            run->current = run->target;
            show();
            // Stopped before the callback, which may start the next animation.
            auto finish = run->done;
            // finish is a copy, because removing the timer may free this closure and with it the
            // last hold on run.
            proAnimations().stop(key);
            if (finish) finish();
            return;
          }
        }
        show();
      },
      0.01);
  a.onDestroy = pro->subscribeEvent("Destroy", [key, life = std::weak_ptr<int>(anims.life)](const qv::EventArgs&) {
    if (!life.expired()) proAnimations().stop(key);
  });
  anims.running[key] = std::move(a);
}

// Maps x to the filled share of the whole bar. With ends {100, 300}, shares {0.4, 0.6} and x =
// 200, the first section gives 0.4 and half of the second 0.3, so 0.7. Missing shares count as 0;
// an x at or past the last end, or an empty list of ends, gives 1.
double WidgetKit::sectionShare(const std::vector<double>& ends, const std::vector<double>& shares, double x) {
  double h = 0;
  const size_t n = ends.size();
  auto share = [&](size_t i) { return i < shares.size() ? shares[i] : 0.0; };
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) h += share(i - 1);
    if (ends[i] > x) {
      const double from = i > 0 ? ends[i - 1] : 0;
      const double span = ends[i] - from;
      if (span > 0) h += (x - from) / span * share(i);
      return h;
    }
  }
  return 1;
}

TimerId WidgetKit::setSectionPro(const SectionPro& p) {
  // The share is fixed now and callFunc runs at once; the bar changes only when the timer ticks,
  // for example to 70 for a share of 0.7.
  const double h = sectionShare(p.proValues, p.proRate, p.curValue);
  if (p.callFunc) p.callFunc();
  engine::Weak<qv::ProgressBar> bar = dynamic_cast<qv::ProgressBar*>(p.proBar);
  return TimerManager::instance().addTimer(
      [bar, h](double) {
        if (qv::ProgressBar* b = bar.get()) b->setValue(h * 100);
      },
      0.2, 10);
}

void WidgetKit::setSectionProValue(const SectionProValue& p) {
  const double x = p.curValue;
  for (size_t i = 0; i < p.proBars.size() && i < p.proValue.size(); ++i) {
    auto* bar = dynamic_cast<qv::ProgressBar*>(p.proBars[i]);
    if (!bar) continue;
    // Each bar covers one section: with ends 100 and 300 and curValue 150, the first shows 100 of
    // 100 and the second 50 of 200. Bars of later sections get 0.
    const double from = i > 0 ? p.proValue[i - 1] : 0;
    const double width = p.proValue[i] - from;
    bar->setValue(std::min(width, std::max(x - from, 0.0)));
    bar->setMaxValue(width);
    bar->setVisible(true);
  }
}

// ------------------------------------------------ clipping and placement

void WidgetKit::getScissorsImg(qv::Widget* widget, const std::string& picture, int points, float rx, float ry) {
  if (!widget) return;
  auto* stencil = engine::DrawNode::create();
  std::vector<engine::Vec2> outline;
  // A negative count would turn into a huge size for reserve.
  outline.reserve(std::max(points, 0));
  for (int k = 1; k <= points; ++k) {
    // One outline point per degree, so 360 points close the ellipse and 90 cover a quarter.
    const double rad = k * M_PI / 180.0;
    outline.emplace_back(static_cast<float>(std::cos(rad) * rx), static_cast<float>(std::sin(rad) * ry));
  }
  stencil->drawPolygon(outline, engine::Color4F(0, 1, 0, 1), 1);
  auto* clip = qv::ClippingNode::create(stencil);
  clip->setPosition(0, 0);
  auto* pic = qv::Picturebox::create();
  pic->setPicture(picture);
  pic->sizeToPicture();
  pic->setScale(0.75f);
  clip->addChild(pic);
  widget->addChild(clip);
}

namespace {

engine::Vec2 worldPositionOf(const engine::Node* n) {
  const engine::Node* parent = n->getParent();
  return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

void setWorldPosition(engine::Node* n, const engine::Vec2& world) {
  const engine::Node* parent = n->getParent();
  n->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

double rootSceneScale() {
  return UIGameData::current().sceneScale();
}

}  // namespace

void WidgetKit::converToNodePos(const NodePos& p) {
  if (!p.parent || !p.child) return;
  // Offsets here grow with the scene scale: at 0.5 an offx of 40 moves 20 world units.
  // converToWorldPos takes its offsets unscaled.
  const double scale = rootSceneScale();
  const engine::Vec2 at = worldPositionOf(p.parent);
  setWorldPosition(p.child, engine::Vec2(static_cast<float>(at.x + p.offx * scale),
                                         static_cast<float>(at.y + p.offy * scale)));
}

void WidgetKit::converToWorldPos(const WorldPos& p) {
  if (!p.parent || !p.setNode) return;
  // Starts from the parent's own local origin, while converToNodePos starts from the parent's
  // position.
  const engine::Vec2 at = p.parent->convertToWorldSpace(engine::Vec2::ZERO);
  setWorldPosition(p.setNode, engine::Vec2(at.x + p.offx, at.y + p.offy));
}

engine::Node* WidgetKit::createClipNode(qv::Widget* widget, std::function<void()> onClick,
                                     const std::string& stencilPicture) {
  if (!widget) platform::raise("createClipNode: no widget");
  qv::Widget* clipHost = widget->getChild("clip");
  qv::Widget* rect = widget->getChild("rect");
  if (!clipHost || !rect) platform::raise("createClipNode: the widget needs the children \"clip\" and \"rect\"");

  auto* cover = qv::Picturebox::create();
  cover->setSize(widget->getWidth(), widget->getHeight());
  cover->setPosition(widget->getWidth() / 2, widget->getHeight() / 2);
  cover->setTouchEnabled(true);
  if (onClick) cover->subscribeEvent("Clicked", [onClick](const qv::EventArgs&) { onClick(); });
  widget->addChildWidget(cover);

  auto* clip = qv::ClippingNode::create();
  // Inverted, the clip draws the dim layer outside the stencil and leaves a hole over "rect".
  clip->setInverted(true);
  if (!stencilPicture.empty()) clip->setAlphaThreshold(0.5f);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), win.width, win.height);
  // Puts the layer at the world origin wherever clipHost stands, so that it covers the window.
  dim->setPosition(clipHost->convertToNodeSpace(engine::Vec2::ZERO));
  clip->addChild(dim);

  auto* stencil = qv::Picturebox::create();
  stencil->setPicture(stencilPicture.empty() ? "images/vipselect.png" : stencilPicture);
  stencil->setSize(rect->getWidth(), rect->getHeight());
  stencil->setPosition(clipHost->convertToNodeSpace(rect->getWorldCenter()));
  clip->setStencil(stencil);
  clipHost->addChild(clip);
  return stencil;
}

// ------------------------------------------------------------ debug overlay

namespace {

struct SceneCounts {
  long long nodes = 0;
  long long widgetActions = 0;
};

void countNodes(const engine::Node* n, SceneCounts& c) {
  ++c.nodes;
  if (const auto* w = dynamic_cast<const qv::Widget*>(n)) c.widgetActions += w->getNumberOfRunningWidgetActions();
  for (const engine::Node* child : n->getChildren()) countNodes(child, c);
}

std::string printfText(const char* fmt, double v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

void WidgetKit::showMemUsage(engine::Node* node) {
  if (!node) return;
  // Found by name, so repeated calls on the same node update one label.
  auto* label = dynamic_cast<engine::Label*>(node->getChildByName("memory"));
  if (!label) {
    label = engine::Label::createWithSystemFont("", "", 22);
    label->setAnchorPoint(engine::Vec2(1, 0));
    label->setPosition(static_cast<float>(Stage::instance().width - 10), 10);
    node->addChild(label, 90000, "memory");
  }
  auto* director = engine::Director::getInstance();
  SceneCounts counts;
  if (const engine::Node* scene = director->getRunningScene()) countNodes(scene, counts);
  const auto engineActions = static_cast<long long>(director->getActionManager()->getNumberOfRunningActions());

  // An estimate at 4 bytes a pixel, whatever the texture's real format: 1024 x 512 counts 2097152
  // bytes.
  double textureBytes = 0;
  auto* cache = engine::TextureCache::getInstance();
  for (const std::string& key : cache->getKeys()) {
    if (const engine::Texture2D* t = cache->getTextureForKey(key))
      textureBytes += static_cast<double>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
  }
  const double heapKb = static_cast<double>(mallinfo2().uordblks) / 1024.0;

  std::string text;
  if (!UIGameData::current().isAndroid()) {
    text += printfText("mem:%.3f", sdk::SdkUtil::getUsedMemory()) + "\n";
  }
  // The engine's own count comes first, then the sum with the widget actions: 12 and 5 give 12|17.
  text += "action:" + std::to_string(engineActions) + "|" + std::to_string(engineActions + counts.widgetActions);
  // Nodes of the running scene, then the live Ref objects, which need not be nodes or in the
  // scene.
  text += "\nnode:" + std::to_string(counts.nodes) + "|" + std::to_string(engine::Ref::liveCount());
  text += "\n" + printfText("gmen:%.3f", textureBytes / (1204.0 * 1024.0));
  text += "\n" + printfText("%.3f", heapKb / 1000.0);
  label->setString(text);
}

}  // namespace core
