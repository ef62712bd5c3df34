#include "platform/engine/FlatActions.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/base/Guard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"

namespace engine {

namespace {
// As in the action objects: clock values are sums of float frame times.
constexpr double kTimeEpsilon = 1e-6;

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
  float v = a + (static_cast<float>(b) - a) * t;
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

// Only the exact kinds: a subclass may step differently.
bool FlatActions::legOf(const Action* a, Leg& out) {
  if (!a) return false;
  const std::type_info& type = typeid(*a);
  const auto* f = dynamic_cast<const FiniteTimeAction*>(a);
  if (!f) return false;  // an action without a duration never runs flat
  out = Leg{Kind::Delay, 255, f->getDuration(), Vec2()};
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
  t.duration = static_cast<const FiniteTimeAction*>(round)->getDuration();
  t.roundEnd = t.duration * (1.0 - kTimeEpsilon);
  restart(t);
  std::uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
    track(id) = t;
  } else {
    id = count_++;
    if ((id >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Track[]>(kBlockSize));
    track(id) = t;
  }
  return id;
}

void FlatActions::startLeg(Track& t, const Leg& leg) {
  Node* n = t.target;
  Running& r = t.run;
  switch (leg.kind) {
    case Kind::MoveBy:
      r.previous = r.start = n->getPosition();
      r.delta = leg.param;
      break;
    case Kind::MoveTo:
      r.previous = r.start = n->getPosition();
      r.delta = leg.param - n->getPosition();
      break;
    case Kind::Fade:
      r.from = n->getOpacity();
      break;
    case Kind::ScaleTo:
      r.start = Vec2(n->getScaleX(), n->getScaleY());
      r.delta = Vec2(leg.param.x - r.start.x, leg.param.y - r.start.y);
      break;
    case Kind::ScaleBy:
      r.start = Vec2(n->getScaleX(), n->getScaleY());
      r.delta = Vec2(r.start.x * leg.param.x - r.start.x, r.start.y * leg.param.y - r.start.y);
      break;
    case Kind::RotateTo: {
      r.start.x = std::fmod(n->getRotation(), 360.0f);
      float diff = std::fmod(leg.param.x - r.start.x, 360.0f);
      if (diff > 180) diff -= 360;
      if (diff < -180) diff += 360;
      r.delta.x = diff;
      break;
    }
    case Kind::RotateBy:
      r.start.x = n->getRotation();
      r.delta.x = leg.param.x;
      break;
    case Kind::Delay:
      break;
  }
}

[[gnu::always_inline]] inline void FlatActions::updateLeg(Track& t, const Leg& leg, float progress) {
  Node* n = t.target;
  Running& r = t.run;
  switch (leg.kind) {
    case Kind::MoveBy:
    case Kind::MoveTo: {
      // Moves made by others meanwhile are kept (moves stack).
      Vec2 current = n->getPosition();
      r.start += current - r.previous;
      Vec2 next = r.start + r.delta * progress;
      n->setPosition(next);
      r.previous = next;
      break;
    }
    case Kind::Fade:
      n->setOpacity(lerpByte(r.from, leg.opacity, progress));
      break;
    case Kind::ScaleTo:
    case Kind::ScaleBy:
      n->setScaleX(r.start.x + r.delta.x * progress);
      n->setScaleY(r.start.y + r.delta.y * progress);
      break;
    case Kind::RotateTo:
    case Kind::RotateBy:
      n->setRotation(r.start.x + r.delta.x * progress);
      break;
    case Kind::Delay:
      break;
  }
}

// The bounds of a sequence's current leg, taken once when it begins.
void FlatActions::boundLeg(Track& t) {
  if (t.current >= t.legs) return;
  double end = t.legStart + static_cast<double>(t.leg[t.current].duration);
  t.legDue = end - kTimeEpsilon * std::max(1.0, end);
}

// A sequence's progress: the time left over when one leg ends goes to the
// next within the same frame.
[[gnu::always_inline]] inline void FlatActions::updateSequence(Track& t, float progress) {
  double now = static_cast<double>(progress) * t.duration;
  while (t.current < t.legs) {
    const Leg& leg = t.leg[t.current];
    if (!t.started) [[unlikely]] {
      startLeg(t, leg);
      t.started = true;
    }
    if (progress >= 1.0f || now >= t.legDue) [[unlikely]] {
      updateLeg(t, leg, 1.0f);
      t.started = false;
      t.legStart += static_cast<double>(leg.duration);  // where the leg ended
      ++t.current;
      boundLeg(t);
      continue;
    }
    double d = leg.duration;
    updateLeg(t, leg, static_cast<float>(d > 0 ? (now - t.legStart) / d : 1.0));
    return;
  }
}

// The round begins again: a lone action takes its start values at once, a
// sequence when its first leg runs.
void FlatActions::restart(Track& t) {
  t.elapsed = 0;
  t.done = false;
  t.current = 0;
  t.legStart = 0;
  t.started = false;
  if (t.sequence)
    boundLeg(t);
  else
    startLeg(t, t.leg[0]);
}

[[gnu::always_inline]] inline void FlatActions::stepRound(Track& t, float dt) {
  t.elapsed += dt;
  double progress = 1.0;
  if (t.duration > 0) progress = t.elapsed >= t.roundEnd ? 1.0 : std::max(0.0, t.elapsed / t.duration);
  if (progress >= 1.0) t.done = true;
  if (t.sequence)
    updateSequence(t, static_cast<float>(progress));
  else
    updateLeg(t, t.leg[0], static_cast<float>(progress));
}

namespace {
// One frame of a record: true when its action is finished.
[[gnu::always_inline]] inline bool stepTrack(auto& t, float dt, auto&& stepRound, auto&& restart) {
  stepRound(t, dt);
  if (!t.repeat) return t.done;
  if (t.done) [[unlikely]] {
    double over = t.elapsed - t.duration;
    restart(t);
    // A zero-length round runs once per frame, never in a tight loop.
    if (over > 0 && t.duration > 0) stepRound(t, static_cast<float>(over));
  }
  return false;
}
}  // namespace

bool FlatActions::step(std::uint32_t id, float dt) {
  return stepTrack(track(id), dt, stepRound, restart);
}

FlatActions::Run FlatActions::stepRun(const std::uint32_t* ids, float dt, const bool& stop, RefPtr<Node>& keep) {
  std::size_t stepped = 0;
  // A step that adds a record (which may move the block list) sets `stop`
  // before the next record is looked up, so the list is read once.
  const std::unique_ptr<Track[]>* const blocks = blocks_.data();
  for (const std::uint32_t* id = ids; *id != kNone; ++id) {
    Track& t = blocks[*id >> kBlockBits][*id & (kBlockSize - 1)];
    if (keep.get() != t.target) {
      keep = t.target;  // letting go of the last target may free it
      if (stop) [[unlikely]]
        return Run{stepped, false};
    }
    ++stepped;
    bool finished;
    try {
      finished = stepTrack(t, dt, stepRound, restart);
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
