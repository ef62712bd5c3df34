#include "platform/engine/FlatActions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <typeinfo>

#include "platform/base/Guard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace engine {

namespace {
// As in the action objects: clock values are sums of float frame times.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kNever = -std::numeric_limits<double>::infinity();

// A fade's opacity: as the action objects take it, from a + (b - a) * t in
// floats, held to a byte.
std::uint8_t opacityAt(float from, float span, float t) {
  float v = from + span * t;
  v = v > 0.0f ? v : 0.0f;
  v = v < 255.0f ? v : 255.0f;
  return static_cast<std::uint8_t>(v);
}

// A class keeps Node's setters when it declares none of its own: each name
// then still means Node's member.
template <class T>
constexpr bool keepsNodeSetters = requires {
  static_cast<void (Node::*)(const Vec2&)>(&T::setPosition);
  static_cast<void (Node::*)(std::uint8_t)>(&T::setOpacity);
  static_cast<void (Node::*)(std::uint8_t)>(&T::updateDisplayedOpacity);
  static_cast<void (Node::*)(float)>(&T::setScaleX);
  static_cast<void (Node::*)(float)>(&T::setScaleY);
  static_cast<void (Node::*)(float)>(&T::setRotation);
};
static_assert(keepsNodeSetters<Node>);

template <class... T>
bool isOneOfKeepingNodeSetters(const std::type_info& type) {
  return ((keepsNodeSetters<T> && type == typeid(T)) || ...);
}

// The engine's own kinds: a class made elsewhere may override a setter
// without the engine knowing.
bool keepsNodeSettersOf(const Node& node) {
  return isOneOfKeepingNodeSetters<Node, Sprite, Label, Layer, LayerColor, Scene, DrawNode, ClippingRectangleNode>(
      typeid(node));
}
}  // namespace

struct FlatActions::Leg {
  enum class Kind : std::uint8_t { MoveBy, MoveTo, Fade, ScaleTo, ScaleBy, RotateTo, RotateBy, Delay };
  Kind kind = Kind::Delay;
  std::uint8_t opacity = 255;  // a fade's end
  float duration = 0;
  Vec2 param;  // a move's delta or end, a scale's end, a rotation's degrees (x)
};

// A record starts a pair of cache lines, and a frame's step of a running leg
// reads those two only: the clock and the current leg in the first, the
// leg's running state in the second. The legs of a sequence follow, read
// when a leg begins.
struct alignas(128) FlatActions::Track {
  using Kind = Leg::Kind;
  // What a step does to the target on the current leg: the setter it calls
  // without dispatch, or (for a class with setters of its own) the general
  // update.
  enum class Op : std::uint8_t { None, Move, Fade, Scale, Rotate, Dispatched };

  Node* target = nullptr;
  double elapsed = 0;
  double within = kNever;  // the round's end (as roundEnd) while it goes on, kNever once done
  double length = 0;       // of one round, as a step divides by it
  double legStart = 0;     // when the current leg begins, in seconds of the round
  // A sequence's clock below this: its current leg has begun, goes on, and
  // does not end on this step.
  double legRuns = kNever;
  double activeLength = 0;  // the current leg's duration, as a step divides by it
  Op op = Op::None;
  bool sequence = false;  // legs in a row (else one action alone)
  bool plain = false;     // the target's class keeps Node's setters
  bool repeat = false;
  bool done = false;

  // The running leg's own state, as the action object keeps it: moves use
  // all three, scales start and delta, rotations and fades start.x and
  // delta.x (a fade's opacities as floats).
  Vec2 start, previous, delta;
  Leg active;  // the current leg
  double roundEnd = kNever;  // from here on a round's progress is 1 (at once without a duration)
  double legDue = 0;         // the round's clock from which the current leg counts as ended
  float duration = 0;        // of one round
  std::uint8_t legs = 0;
  std::uint8_t current = 0;
  bool started = false;

  Leg leg[kMaxLegs];

  bool step(double dt);
  bool stepWithin();
  void updateActive(float progress);
  [[gnu::noinline]] bool endRound();
  void advance(double dt);
  void advanceSlowly();
  [[gnu::noinline]] void updateSequence(float progress);
  void restart();
  void boundLeg();
  void activate(const Leg& l);
  void startLeg(const Leg& l);
  [[gnu::noinline]] void dispatched(float progress);
};

static_assert(offsetof(FlatActions::Track, leg) <= 128, "a step reads the first two lines of its record");

struct FlatActions::Block {
  Track track[kBlockSize];
};

FlatActions::FlatActions() = default;
FlatActions::~FlatActions() = default;

FlatActions::Track* FlatActions::record(std::uint32_t id) {
  return &blocks_[id >> kBlockBits]->track[id & (kBlockSize - 1)];
}

// Only the exact kinds: a subclass may step differently.
bool FlatActions::legOf(const Action* a, Leg& out) {
  using Kind = Leg::Kind;
  if (!a) return false;
  const std::type_info& type = typeid(*a);
  const auto* f = dynamic_cast<const FiniteTimeAction*>(a);
  if (!f) return false;  // an action without a duration never runs flat
  out = Leg{};
  out.duration = f->getDuration();
  if (type == typeid(MoveBy)) {
    out.kind = Kind::MoveBy;
    out.param = static_cast<const MoveBy*>(a)->delta_;
  } else if (type == typeid(MoveTo)) {
    out.kind = Kind::MoveTo;
    out.param = static_cast<const MoveTo*>(a)->end_;
  } else if (type == typeid(FadeTo) || type == typeid(FadeIn) || type == typeid(FadeOut)) {
    out.kind = Kind::Fade;
    out.opacity = static_cast<const FadeTo*>(a)->to_;
  } else if (type == typeid(ScaleTo) || type == typeid(ScaleBy)) {
    const auto* s = static_cast<const ScaleTo*>(a);
    out.kind = type == typeid(ScaleTo) ? Kind::ScaleTo : Kind::ScaleBy;
    out.param = Vec2(s->endX_, s->endY_);
  } else if (type == typeid(RotateTo)) {
    out.kind = Kind::RotateTo;
    out.param.x = static_cast<const RotateTo*>(a)->end_;
  } else if (type == typeid(RotateBy)) {
    out.kind = Kind::RotateBy;
    out.param.x = static_cast<const RotateBy*>(a)->delta_;
  } else if (type != typeid(DelayTime)) {
    return false;
  }
  return true;
}

std::uint32_t FlatActions::add(const Action* action, Node* target) {
  if (!action || !target) return kNone;
  Track t;
  t.target = target;
  t.plain = keepsNodeSettersOf(*target);
  const Action* round = action;
  if (typeid(*action) == typeid(RepeatForever)) {
    t.repeat = true;
    round = static_cast<const RepeatForever*>(action)->getInnerAction();
    if (!round) return kNone;
  }
  if (typeid(*round) == typeid(Sequence)) {
    const auto* s = static_cast<const Sequence*>(round);
    if (s->actions_.empty() || s->actions_.size() > kMaxLegs) return kNone;
    for (const FiniteTimeAction* a : s->actions_)
      if (!legOf(a, t.leg[t.legs++])) return kNone;
    t.sequence = true;
  } else {
    if (!legOf(round, t.leg[0])) return kNone;
    t.legs = 1;
  }
  t.activate(t.leg[0]);
  t.duration = static_cast<const FiniteTimeAction*>(round)->getDuration();
  t.length = t.duration;
  if (t.duration > 0) t.roundEnd = t.duration * (1.0 - kTimeEpsilon);
  t.restart();
  std::uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = count_++;
    if ((id >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Block>());
  }
  *record(id) = t;
  return id;
}

void FlatActions::Track::startLeg(const Leg& l) {
  Node* n = target;
  switch (l.kind) {
    case Kind::MoveBy:
      previous = start = n->getPosition();
      delta = l.param;
      break;
    case Kind::MoveTo:
      previous = start = n->getPosition();
      delta = l.param - n->getPosition();
      break;
    case Kind::Fade:
      start.x = n->getOpacity();
      delta.x = static_cast<float>(l.opacity) - start.x;
      break;
    case Kind::ScaleTo:
      start = Vec2(n->getScaleX(), n->getScaleY());
      delta = Vec2(l.param.x - start.x, l.param.y - start.y);
      break;
    case Kind::ScaleBy:
      start = Vec2(n->getScaleX(), n->getScaleY());
      delta = Vec2(start.x * l.param.x - start.x, start.y * l.param.y - start.y);
      break;
    case Kind::RotateTo: {
      start.x = std::fmod(n->getRotation(), 360.0f);
      float diff = std::fmod(l.param.x - start.x, 360.0f);
      if (diff > 180) diff -= 360;
      if (diff < -180) diff += 360;
      delta.x = diff;
      break;
    }
    case Kind::RotateBy:
      start.x = n->getRotation();
      delta.x = l.param.x;
      break;
    case Kind::Delay:
      break;
  }
}

// The current leg's update through the target's own setters.
void FlatActions::Track::dispatched(float progress) {
  Node* n = target;
  switch (active.kind) {
    case Kind::MoveBy:
    case Kind::MoveTo: {
      // Moves made by others meanwhile are kept (moves stack).
      Vec2 current = n->getPosition();
      start += current - previous;
      Vec2 next = start + delta * progress;
      n->setPosition(next);
      previous = next;
      break;
    }
    case Kind::Fade:
      n->setOpacity(opacityAt(start.x, delta.x, progress));
      break;
    case Kind::ScaleTo:
    case Kind::ScaleBy:
      n->setScaleX(start.x + delta.x * progress);
      n->setScaleY(start.y + delta.y * progress);
      break;
    case Kind::RotateTo:
    case Kind::RotateBy:
      n->setRotation(start.x + delta.x * progress);
      break;
    case Kind::Delay:
      break;
  }
}

// The current leg's update, the setters of Node's own kinds written out in
// place.
[[gnu::always_inline]] inline void FlatActions::Track::updateActive(float progress) {
  Node* n = target;
  if (op == Op::Move) {
    // Read first, then written: the node's fields and the record's do not
    // overlap, which the compiler cannot know.
    const Vec2 current = n->getPosition();
    const Vec2 from = start + (current - previous);
    const Vec2 next = from + delta * progress;
    start = from;
    previous = next;
    n->Node::setPosition(next);
  } else if (op == Op::Fade) {
    n->setOpacityAsNode(opacityAt(start.x, delta.x, progress));
  } else if (op == Op::Scale) {
    n->Node::setScaleX(start.x + delta.x * progress);
    n->Node::setScaleY(start.y + delta.y * progress);
  } else if (op == Op::Rotate) {
    n->Node::setRotation(start.x + delta.x * progress);
  } else if (op == Op::Dispatched) {
    dispatched(progress);
  }
}

void FlatActions::Track::activate(const Leg& l) {
  active = l;
  activeLength = l.duration;
  if (l.kind == Kind::Delay)
    op = Op::None;
  else if (!plain)
    op = Op::Dispatched;
  else if (l.kind == Kind::MoveBy || l.kind == Kind::MoveTo)
    op = Op::Move;
  else if (l.kind == Kind::Fade)
    op = Op::Fade;
  else if (l.kind == Kind::ScaleTo || l.kind == Kind::ScaleBy)
    op = Op::Scale;
  else
    op = Op::Rotate;
}

// The bounds of a sequence's current leg, taken once when it begins.
void FlatActions::Track::boundLeg() {
  if (current >= legs) return;
  double end = legStart + static_cast<double>(leg[current].duration);
  legDue = end - kTimeEpsilon * std::max(1.0, end);
}

// A sequence's progress: the time left over when one leg ends goes to the
// next within the same frame.
void FlatActions::Track::updateSequence(float progress) {
  double now = static_cast<double>(progress) * duration;
  while (current < legs) {
    const Leg& l = leg[current];
    if (!started) {
      startLeg(l);
      started = true;
      activate(l);
      if (l.duration > 0) legRuns = legDue;
    }
    // The leg begun is the current one (`active`).
    if (progress >= 1.0f || now >= legDue) {
      updateActive(1.0f);
      started = false;
      legRuns = kNever;
      legStart += static_cast<double>(l.duration);  // where the leg ended
      ++current;
      boundLeg();
      continue;
    }
    double d = l.duration;
    updateActive(static_cast<float>(d > 0 ? (now - legStart) / d : 1.0));
    return;
  }
}

// The round begins again: a lone action takes its start values at once, a
// sequence when its first leg runs.
void FlatActions::Track::restart() {
  elapsed = 0;
  done = false;
  within = roundEnd;
  current = 0;
  legStart = 0;
  started = false;
  legRuns = kNever;
  if (sequence)
    boundLeg();
  else
    startLeg(leg[0]);
}

// A step at a round's end, or one that has no fast form.
void FlatActions::Track::advanceSlowly() {
  double progress = 1.0;
  if (duration > 0) progress = elapsed >= roundEnd ? 1.0 : std::max(0.0, elapsed / duration);
  if (progress >= 1.0) {
    done = true;
    within = kNever;
  }
  if (sequence)
    updateSequence(static_cast<float>(progress));
  else
    updateActive(static_cast<float>(progress));
}

// A step within a round, and within a sequence's leg that goes on: one
// division for the round's progress, one for the leg's, and the update.
// False when the round ends on this step (or its clock is not a number):
// that step takes the long way.
[[gnu::always_inline]] inline bool FlatActions::Track::stepWithin() {
  if (!(elapsed < within)) [[unlikely]]
    return false;
  const double q = elapsed / length;
  auto progress = static_cast<float>(0.0 < q ? q : 0.0);
  if (sequence) {
    const double now = static_cast<double>(progress) * length;
    if (!(now < legRuns)) [[unlikely]] {
      updateSequence(progress);
      return true;
    }
    progress = static_cast<float>((now - legStart) / activeLength);
  }
  updateActive(progress);
  return true;
}

void FlatActions::Track::advance(double dt) {
  elapsed += dt;
  if (!stepWithin()) advanceSlowly();
}

// The step a round ends on, and the next round's start.
bool FlatActions::Track::endRound() {
  advanceSlowly();
  if (!repeat) return done;
  if (done) {
    double over = elapsed - duration;
    restart();
    // A zero-length round runs once per frame, never in a tight loop.
    if (over > 0 && duration > 0) advance(static_cast<float>(over));
  }
  return false;
}

// One frame of a record: true when its action is finished.
[[gnu::always_inline]] inline bool FlatActions::Track::step(double dt) {
  elapsed += dt;
  if (stepWithin()) [[likely]]
    return false;
  return endRound();
}

bool FlatActions::step(std::uint32_t id, float dt) { return record(id)->step(dt); }

FlatActions::Run FlatActions::stepRun(Track* const* run, float dt, const bool& stop, RefPtr<Node>& keep) {
  std::size_t stepped = 0;
  const double frame = dt;
  for (Track* const* next = run; *next; ++next) {
    Track& t = **next;
    if (keep.get() != t.target) {
      keep = t.target;  // letting go of the last target may free it
      if (stop) [[unlikely]]
        return Run{stepped, false};
    }
    ++stepped;
    bool finished;
    try {
      finished = t.step(frame);
    } catch (...) {
      platform::reportFailure(std::current_exception());
      return Run{stepped, false};
    }
    if (finished || stop) [[unlikely]]
      return Run{stepped, finished};
  }
  return Run{stepped, false};
}

}  // namespace engine
