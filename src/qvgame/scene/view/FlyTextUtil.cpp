/*
 * Floats short-lived labels and nodes over the scene and drives them frame by frame. A combat call
 * picks a style, borrows a label from NodePool, places it above the actor and adds it to one list;
 * update then moves, fades and finally releases the entries. List and host callbacks share one
 * state object, so the host must be installed before a combat text can show.
 */
#include "qvgame/scene/view/FlyTextUtil.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace FlyTextUtil {

namespace {

struct Flying {
  engine::RefPtr<engine::Node> node;
  core::Point from;
  double age = 0, life = kLife, rise = kRise;
  // True for labels borrowed from NodePool, which go back there; false for a node handed in
  // through createTurn, which is only detached.
  bool pooled = true;
};

struct State {
  Host host;
  std::vector<Flying> texts;
  // The runtime the texts were launched in. A restart drops the scene they
  // float over without leaving the map first: its texts go with it.
  int generation = 0;
};

void release(Flying& f);

State& state() {
  static State s;
  if (s.generation != core::Runtime::generation()) {
    // Entries of an earlier generation are released here, on the first access after a restart. The
    // host is kept.
    for (Flying& f : s.texts) release(f);
    s.texts.clear();
    s.generation = core::Runtime::generation();
  }
  return s;
}

struct Style {
  std::string text;
  engine::Color3B colour;
  float size;
};

Style styleOf(long long damage, int kind, bool onMainPlayer) {
  using namespace BattleConsts;
  switch (kind) {
    case DAMAGE_CRIT: return {"暴击 " + std::to_string(damage), {255, 200, 40}, 30};
    case DAMAGE_MISS: return {"闪避", {200, 200, 200}, 22};
    case DAMAGE_HEAL: return {"+" + std::to_string(damage), {80, 230, 90}, 22};
    case DAMAGE_WUDI: return {"无敌", {255, 240, 160}, 26};
    case DAMAGE_MOSHEN: return {"魔神附体", {200, 80, 255}, 26};
    case DAMAGE_SLAUGHTER: return {"杀戮", {255, 60, 60}, 28};
    default:
      // A plain hit of 120 reads "-120", red on the main player and white on others; the special
      // kinds ignore onMainPlayer.
      return {"-" + std::to_string(damage), onMainPlayer ? engine::Color3B(255, 70, 70) : engine::Color3B(255, 255, 255),
              22};
  }
}

void launch(engine::Node* node, core::Point from, bool pooled, engine::Node* parent) {
  State& s = state();
  if (!parent && s.host.textLayer) parent = s.host.textLayer();
  if (parent) parent->addChild(node);
  node->setPosition(static_cast<float>(from.x), static_cast<float>(from.y));
  // The entry's reference keeps the node alive even when no parent was found; it then ages unseen
  // and is released like the others.
  s.texts.push_back({node, from, 0, kLife, kRise, pooled});
}

void show(int64_t actorId, const Style& style, engine::Node* parent) {
  State& s = state();
  if (!s.host.actorPosition) return;
  const auto at = s.host.actorPosition(actorId);
  if (!at) return;  // the actor has left the scene: nothing to show
  engine::Label* label = NodePool::allocLabel();
  label->setString(style.text);
  label->setSystemFontSize(style.size);
  label->setColor(style.colour);
  label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  launch(label, {at->x, at->y + 80}, true, parent);
}

void release(Flying& f) {
  if (f.pooled)
    NodePool::free(f.node.get());
  else
    f.node->removeFromParent();
  // A null node marks the entry finished; update erases such entries after its loop, so the list
  // does not change while it is walked.
  f.node = nullptr;
}

}  // namespace

void setHost(Host host) { state().host = std::move(host); }
const Host& host() { return state().host; }

void createPlayerFlyText(int64_t attackerId, core::Point attackerPos, int64_t targetId, long long damage, int kind,
                         engine::Node* parent) {
  (void)attackerId, (void)attackerPos;
  const bool onMain = state().host.mainPlayerId && state().host.mainPlayerId() == targetId;
  show(targetId, styleOf(damage, kind, onMain), parent);
}

void createFlyPassiveText(int64_t actorId, int kind) { show(actorId, styleOf(0, kind, false), nullptr); }

void createTurn(engine::Node* node, core::Point at) {
  if (!node) return;
  // removeFromParent may drop the last reference, so one is held until launch has stored its own.
  engine::RefPtr<engine::Node> keep(node);
  node->removeFromParent();
  launch(node, {at.x - 80, at.y + 80}, false, nullptr);
}

void update(double dt) {
  auto& texts = state().texts;
  for (Flying& f : texts) {
    f.age += dt;
    // Rise and fade both follow t: after 0.75 s of the 1 s life the text stands 45 px up at
    // opacity 191.
    const double t = std::min(1.0, f.age / f.life);
    f.node->setPosition(static_cast<float>(f.from.x), static_cast<float>(f.from.y + f.rise * t));
    // Full for the first two thirds, then fading out.
    f.node->setOpacity(static_cast<std::uint8_t>(t < 2.0 / 3 ? 255 : 255 * (1 - t) * 3));
    if (f.age >= f.life) release(f);
  }
  std::erase_if(texts, [](const Flying& f) { return !f.node; });
}

void clear() {
  for (Flying& f : state().texts) release(f);
  state().texts.clear();
}

size_t count() { return state().texts.size(); }

}  // namespace FlyTextUtil
