#include "platform/engine/FlatActions.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Sixteen bytes of a record in one load, for a step that takes several of
// its values from them: each is then taken from its lane, not loaded again.
[[gnu::always_inline]] inline __m128 loadedOnce(const void* at) {
  __m128 v = _mm_loadu_ps(static_cast<const float*>(at));
#if defined(__GNUC__)
  asm("" : "+x"(v));  // held as loaded: the compiler may not load it again for each lane
#endif
  return v;
}
// Lanes `low` and `high` of v as its two lowest, where scalar operations and
// two-lane sums take them.
template <int low, int high>
[[gnu::always_inline]] inline __m128 lanes(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(high, low, high, low)));
}
#endif

// A fade's opacity: as the action objects take it, from a + (b - a) * t in
// floats, held to a byte.
[[gnu::always_inline]] inline std::uint8_t opacityAt(float from, float span, float t) {
  const float v = from + span * t;
#if defined(__SSE2__) && defined(__GNUC__)
  // max(v, 0) then min(., 255) as the branches below take them: a NaN gives
  // 0. Written out, as the intrinsics would first clear the register's other
  // lanes, which nothing reads.
  float held = v;
  asm("maxss {%1, %0|%0, %1}\n\tminss {%2, %0|%0, %2}" : "+x"(held) : "x"(0.0f), "xm"(255.0f));
  return static_cast<std::uint8_t>(static_cast<int>(held));
#elif defined(__SSE2__)
  const __m128 held = _mm_min_ss(_mm_max_ss(_mm_set_ss(v), _mm_setzero_ps()), _mm_set_ss(255.0f));
  return static_cast<std::uint8_t>(_mm_cvttss_si32(held));
#else
  float c = v > 0.0f ? v : 0.0f;
  c = c < 255.0f ? c : 255.0f;
  return static_cast<std::uint8_t>(c);
#endif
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

namespace {
// What a step takes its progress from while a leg runs, besides the round's
// clock. As the action objects take it (`exact`): when the leg begins, in
// seconds of the round, and the round's and the leg's lengths. Where those
// lengths are powers of two (`scaled`, see Track::progressAt()): the
// reciprocal of the round's length, the round's length in lengths of the
// leg (at least 1) and when the leg begins in lengths of the leg, all exact.
struct ExactLengths {
  double offset;
  float round, leg;
};
struct ScaledLengths {
  double perRound;
  float leg, offset;
};
union Lengths {
  ExactLengths exact = {0, 0, 0};
  ScaledLengths scaled;
};
}  // namespace

// Each leg takes a line of its own, as does what the record keeps before
// its legs (see Cold): a leg change reads two lines of the cold part, not
// the three or four a leg lying across lines would take.
struct alignas(64) FlatActions::Leg {
  enum class Kind : std::uint8_t { MoveBy, MoveTo, Fade, ScaleTo, ScaleBy, RotateTo, RotateBy, Delay };
  Kind kind = Kind::Delay;
  std::uint8_t opacity = 255;  // a fade's end
  float duration = 0;
  Vec2 param;  // a move's delta or end, a scale's end, a rotation's degrees (x)
  // Taken once when the record is made: what a step takes its progress from
  // while this leg runs, and the bits of the record's tag it runs with (its
  // operation and whether its progress is scaled, see Track).
  Lengths lengths;
  std::uint8_t tag = 0;
  // When the leg begins, in seconds of the round (the lengths of the legs
  // before it summed in doubles from 0, as a sequence's step sums them), and
  // the round's clock from which it counts as ended.
  double start = 0;
  double due = 0;
};

namespace {
// What a step does to the target on the current leg: the setter it calls
// without dispatch, or (for a class with setters of its own) the general
// update.
enum class Op : std::uint8_t { None, Move, Fade, Scale, Rotate, Dispatched };

// Nodes start a cache line, so the low bits of a target's address are free:
// a record keeps there its current operation, whether it is a sequence, and
// whether its progress is taken by products (see Track::progressAt()).
static_assert(alignof(Node) >= 32);
constexpr std::uintptr_t kOpBits = 7;
constexpr std::uintptr_t kSequenceBit = 8;
constexpr std::uintptr_t kScaledBit = 16;
constexpr std::uintptr_t kTagBits = 31;

// A power of two well inside the range of normal floats: its reciprocal is
// one too, and a product by either only moves the exponent, so it gives the
// very value the matching division gives (both round the same number).
bool isPlainPowerOfTwo(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const auto exponent = static_cast<std::int64_t>(bits >> 52) - 1023;  // the sign bit makes it huge
  return (bits & ((std::uint64_t{1} << 52) - 1)) == 0 && exponent > -120 && exponent < 120;
}

// The larger of x and +0 as `0 < x ? x : 0` takes it (a NaN or -0 gives +0),
// in one instruction where the target has it.
[[gnu::always_inline]] inline double atLeastZero(double x) {
#if defined(__SSE2__) && defined(__GNUC__)
  // maxsd keeps x only when it is greater; written out, as the intrinsic
  // would first clear the register's other lane, which nothing reads.
  asm("maxsd {%1, %0|%0, %1}" : "+x"(x) : "x"(0.0));
  return x;
#elif defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(x), _mm_setzero_pd()));
#else
  return 0.0 < x ? x : 0.0;
#endif
}

// The round's clock from which a leg that ends at `end` counts as ended.
double dueAt(double end) { return end - kTimeEpsilon * std::max(1.0, end); }

// A sequence's clock is counted from the round's progress as a float times
// the round's length, which stays within 2^-23 of the round's own clock: a
// round clock below this bound puts the sequence's clock below `limit`.
double belowWithin(double limit) { return limit > 0 ? limit * (1.0 - 0x1p-21) : kNever; }
}  // namespace

// What a record keeps beside its running leg: read when a leg or a round
// begins or ends, and by the steps that have no fast form.
struct FlatActions::Cold {
  using Kind = Leg::Kind;
  double within = kNever;    // the round's end (as roundEnd) while it goes on, kNever once done
  // A sequence's clock below this: its current leg has begun, goes on, and
  // does not end on this step.
  double legRuns = kNever;
  double roundEnd = kNever;  // from here on a round's progress is 1 (at once without a duration)
  double legDue = 0;         // the round's clock from which the current leg counts as ended
  double legStart = 0;       // when the current leg begins, in seconds of the round
  std::uint8_t active = 0;   // the current leg (the last one begun)
  float duration = 0;        // of one round
  std::uint8_t legs = 0;
  std::uint8_t current = 0;
  bool started = false;
  bool sequence = false;  // legs in a row (else one action alone)
  bool plain = false;     // the target's class keeps Node's setters
  bool repeat = false;
  bool done = false;
  // Its action was let go of: a step under way ends where the objects' own
  // would (they look at their target after each leg).
  bool stopped = false;
  Leg leg[kMaxLegs];
};

// A record's running state, one cache line: a frame's step of a running leg
// reads and writes this line only (and the target's first line). The rest
// of the record lies in its block's cold part.
struct alignas(64) FlatActions::Track {
  using Kind = Leg::Kind;

  std::uintptr_t tagged = 0;  // the target, with the operation and the sequence bit
  double elapsed = 0;
  // The round's clock below this: the step is a plain one within the round
  // and, for a sequence, within its current leg (see bound()).
  double fastUntil = kNever;
  // What a step takes its progress from, besides the round's clock: the
  // scaled form where kScaledBit is set, else the exact one.
  Lengths lengths;
  // The running leg's own state, as the action object keeps it: moves use
  // all three, scales start and delta, rotations and fades start.x as their
  // start and start.y as their change (a fade's opacities as floats).
  Vec2 start, previous, delta;

  Node* target() const { return reinterpret_cast<Node*>(tagged & ~kTagBits); }
  Op op() const { return static_cast<Op>(tagged & kOpBits); }
  bool isSequence() const { return (tagged & kSequenceBit) != 0; }
  void setTarget(Node* n) {
    assert((reinterpret_cast<std::uintptr_t>(n) & kTagBits) == 0);
    tagged = reinterpret_cast<std::uintptr_t>(n) | (tagged & kTagBits);
  }
  void setOp(Op o) { tagged = (tagged & ~kOpBits) | static_cast<std::uintptr_t>(o); }
  void setSequence(bool on) { setBit(kSequenceBit, on); }
  void setBit(std::uintptr_t bit, bool on) { tagged = on ? tagged | bit : tagged & ~bit; }
  Cold& cold();

  bool step(double dt);
  bool stepWithin();
  // A plain step, one within a round that runs no code of others (the
  // target's class keeps Node's setters and a fade hands nothing on), is
  // taken by one of the two below; each is false, with nothing done, for
  // any other step.
  // A plain step below the fast bound, which calls no function.
  bool stepWithinPlainly(double dt);
  // A plain step at or past the fast bound (a leg or a round ends on
  // it): taken here when it runs no code of others and does not finish the
  // action, else false with nothing done.
  bool endsPlainly(double dt);
  [[gnu::noinline]] bool endPlainly(double clock);
  // The commonest such step, of a sequence: it ends the current leg and
  // lies within the next, in this round or (repeated) the next one, or it
  // ends a repeated round with no time left over. False, with nothing done,
  // for any other.
  [[gnu::always_inline]] bool nextLegDirectly(Cold& c);
  // The step after such a round's end: the first leg begins and goes on.
  bool firstLegDirectly(Cold& c);
  // The sequence's leg `c.current`, whose bounds are set, begins at the
  // sequence's clock `now` and goes on past it: for a leg whose operation
  // is `o`, a move or a fade, with no test of its kind beyond a move's; for
  // any other (`o` is then Op::Dispatched, which the general update covers)
  // through startLeg() and updateActive().
  template <Op o>
  void beginLeg(Cold& c, double now);
  // A leg's update for its operation `o` (see beginLeg()).
  template <Op o>
  void updateAs(float progress);
  // A plain step's update of the target for the operation `o`, at the
  // progress `progress()` gives: false, with nothing done, when it would
  // run code of others.
  template <class Progress>
  bool updatePlain(Node* n, Op o, Progress progress);
  // The progress of a step within a round, at the round's clock `clock`.
  float progressAt(double clock) const;
  // progressAt() for a scaled record: the round's progress, and a
  // sequence's leg's.
  float roundProgressAt(double clock) const;
  float scaledSequenceProgressAt(double clock) const;
  void moveOf(Node* n, float progress);
  void updateActive(float progress);
  [[gnu::noinline]] bool endRound();
  void advance(double dt);
  void advanceSlowly();
  void updateSequence(float progress);
  void restart();
  void bound();
  void boundIn(const Cold& c);  // bound(), given this record's cold part
  void boundLeg();
  void activate(Cold& c, std::uint8_t leg);
  void startLeg(const Leg& l);
  void startMove(const Leg& l);
  void startFade(const Leg& l);
  [[gnu::noinline]] void dispatched(float progress);
};

static_assert(sizeof(FlatActions::Track) == 64, "a step reads one line of its record");

// A block's running lines first, in one run, then their cold parts. Blocks
// are aligned to their first part, so a record finds its cold part from its
// own address.
struct FlatActions::Block {
  alignas(kBlockSize * sizeof(Track)) Track track[kBlockSize];
  Cold cold[kBlockSize];
};

FlatActions::Cold& FlatActions::Track::cold() {
  static_assert(offsetof(Cold, leg) == 64, "a record's state before its legs takes one line");
  constexpr std::uintptr_t span = kBlockSize * sizeof(Track);
  const auto at = reinterpret_cast<std::uintptr_t>(this);
  auto* block = reinterpret_cast<Block*>(at & ~(span - 1));
  return block->cold[(at & (span - 1)) / sizeof(Track)];
}

// Never stepped, never written: its fast bound stays below every clock.
FlatActions::Track FlatActions::noRecord_;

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
  Cold c;
  c.plain = keepsNodeSettersOf(*target);
  const Action* round = action;
  if (typeid(*action) == typeid(RepeatForever)) {
    c.repeat = true;
    round = static_cast<const RepeatForever*>(action)->getInnerAction();
    if (!round) return kNone;
  }
  if (typeid(*round) == typeid(Sequence)) {
    const auto* s = static_cast<const Sequence*>(round);
    if (s->actions_.empty() || s->actions_.size() > kMaxLegs) return kNone;
    for (const FiniteTimeAction* a : s->actions_)
      if (!legOf(a, c.leg[c.legs++])) return kNone;
    c.sequence = true;
  } else {
    if (!legOf(round, c.leg[0])) return kNone;
    c.legs = 1;
  }
  c.duration = static_cast<const FiniteTimeAction*>(round)->getDuration();
  if (c.duration > 0) c.roundEnd = c.duration * (1.0 - kTimeEpsilon);
  takeLengthsOfLegs(c);
  std::uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = count_++;
    if ((id >> kBlockBits) == blocks_.size()) blocks_.push_back(std::make_unique<Block>());
  }
  Track& t = *record(id);
  t = Track{};
  t.cold() = c;
  t.setTarget(target);
  t.setSequence(c.sequence);
  t.activate(t.cold(), 0);
  t.restart();
  return id;
}

[[gnu::always_inline]] inline void FlatActions::Track::startMove(const Leg& l) {
  Node* n = target();
  previous = start = n->getPosition();
  delta = l.kind == Kind::MoveBy ? l.param : l.param - n->getPosition();
}

[[gnu::always_inline]] inline void FlatActions::Track::startFade(const Leg& l) {
  start.x = target()->getOpacity();
  start.y = static_cast<float>(l.opacity) - start.x;
}

[[gnu::always_inline]] inline void FlatActions::Track::startLeg(const Leg& l) {
  Node* n = target();
  switch (l.kind) {
    case Kind::MoveBy:
    case Kind::MoveTo:
      startMove(l);
      break;
    case Kind::Fade:
      startFade(l);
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
      start.y = diff;
      break;
    }
    case Kind::RotateBy:
      start.x = n->getRotation();
      start.y = l.param.x;
      break;
    case Kind::Delay:
      break;
  }
}

// The current leg's update through the target's own setters.
void FlatActions::Track::dispatched(float progress) {
  Node* n = target();
  Cold& c = cold();
  switch (c.leg[c.active].kind) {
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
      n->setOpacity(opacityAt(start.x, start.y, progress));
      break;
    case Kind::ScaleTo:
    case Kind::ScaleBy:
      n->setScaleX(start.x + delta.x * progress);
      n->setScaleY(start.y + delta.y * progress);
      break;
    case Kind::RotateTo:
    case Kind::RotateBy:
      n->setRotation(start.x + start.y * progress);
      break;
    case Kind::Delay:
      break;
  }
}

// A move's update on a node of the engine's own kinds.
[[gnu::always_inline]] inline void FlatActions::Track::moveOf(Node* n, float progress) {
#if defined(__SSE2__)
  // The same sums, two lanes at a time: a step of a move is bound by its
  // loads and stores more than by its arithmetic, so the start and the
  // previous position, which lie side by side, come in one load and go out
  // in one store.
  static_assert(offsetof(Track, previous) == offsetof(Track, start) + sizeof(Vec2));
  const auto pair = [](const Vec2& v) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v)));
  };
  const __m128 both = loadedOnce(&start);  // start, then previous
  const __m128 from = _mm_add_ps(both, _mm_sub_ps(pair(n->getPosition()), lanes<2, 3>(both)));
  const __m128 next = _mm_add_ps(from, _mm_mul_ps(pair(delta), _mm_set1_ps(progress)));
  _mm_storeu_ps(&start.x, _mm_movelh_ps(from, next));
  Vec2 to;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(&to), _mm_castps_si128(next));
  n->Node::setPosition(to);
#else
  // Read first, then written: the node's fields and the record's do not
  // overlap, which the compiler cannot know.
  const Vec2 current = n->getPosition();
  const Vec2 from = start + (current - previous);
  const Vec2 next = from + delta * progress;
  start = from;
  previous = next;
  n->Node::setPosition(next);
#endif
}

template <Op o>
[[gnu::always_inline]] inline void FlatActions::Track::updateAs(float progress) {
  if constexpr (o == Op::Move)
    moveOf(target(), progress);
  else if constexpr (o == Op::Fade)
    target()->setOpacityAsNode(opacityAt(start.x, start.y, progress));
  else
    updateActive(progress);
}

// The current leg's update, the setters of Node's own kinds written out in
// place.
[[gnu::always_inline]] inline void FlatActions::Track::updateActive(float progress) {
  Node* n = target();
  const Op o = op();
  if (o == Op::Move) {
    moveOf(n, progress);
  } else if (o == Op::Fade) {
    n->setOpacityAsNode(opacityAt(start.x, start.y, progress));
  } else if (o == Op::Scale) {
    n->Node::setScaleX(start.x + delta.x * progress);
    n->Node::setScaleY(start.y + delta.y * progress);
  } else if (o == Op::Rotate) {
    n->Node::setRotation(start.x + start.y * progress);
  } else if (o == Op::Dispatched) {
    dispatched(progress);
  }
}

// The record's leg `leg` becomes the current one: its lengths and tag bits,
// worked out when the record was made, are taken as they are (`c` is this
// record's cold part).
void FlatActions::Track::activate(Cold& c, std::uint8_t leg) {
  c.active = leg;
  const Leg& l = c.leg[leg];
  lengths = l.lengths;
  tagged = (tagged & ~(kOpBits | kScaledBit)) | l.tag;
}

// Each leg's share of the above, from the round's length and where the leg
// begins: a sequence's legs begin where the leg before ends, counted as a
// sequence's step counts them (a sum of the lengths, in doubles, from 0).
void FlatActions::takeLengthsOfLegs(Cold& c) {
  using Kind = Leg::Kind;
  // The operation a leg runs with, on a target whose class keeps Node's
  // setters or not.
  const auto opOf = [plain = c.plain](Kind kind) {
    if (kind == Kind::Delay) return Op::None;
    if (!plain) return Op::Dispatched;
    if (kind == Kind::MoveBy || kind == Kind::MoveTo) return Op::Move;
    if (kind == Kind::Fade) return Op::Fade;
    if (kind == Kind::ScaleTo || kind == Kind::ScaleBy) return Op::Scale;
    return Op::Rotate;
  };
  const double length = c.duration;
  double legStart = 0;
  for (std::uint8_t i = 0; i < c.legs; ++i) {
    Leg& l = c.leg[i];
    const double active = l.duration;
    // A sequence's leg's progress is then taken in floats: exact where the
    // leg's share of the round is a float and the round's length scales a
    // progress up, never into the floats' lower range.
    const double share = legStart / active;
    const bool scaled =
        isPlainPowerOfTwo(length) &&
        (!c.sequence || (isPlainPowerOfTwo(active) && isPlainPowerOfTwo(length / active) && length >= active &&
                         static_cast<double>(static_cast<float>(share)) == share));
    if (scaled)
      l.lengths.scaled = {1.0 / length, static_cast<float>(length / active), static_cast<float>(share)};
    else
      l.lengths.exact = {legStart, c.duration, l.duration};
    l.tag = static_cast<std::uint8_t>(static_cast<std::uintptr_t>(opOf(l.kind)) | (scaled ? kScaledBit : 0));
    l.start = legStart;
    legStart += active;
    l.due = dueAt(legStart);
  }
}

// The fast step's bound, after the round's end or a sequence's leg moved:
// below it the round goes on and, for a sequence, so does its current leg.
// A step at or past it takes the long way, which gives the same values.
void FlatActions::Track::bound() { boundIn(cold()); }
inline void FlatActions::Track::boundIn(const Cold& c) {
  fastUntil = c.sequence ? std::min(c.within, belowWithin(c.legRuns)) : c.within;
}

// The bounds of a sequence's current leg, taken once when it begins.
void FlatActions::Track::boundLeg() {
  Cold& c = cold();
  if (c.current >= c.legs) return;
  c.legDue = c.leg[c.current].due;  // as the steps sum the lengths, from c.legStart
}

// A sequence's progress: the time left over when one leg ends goes to the
// next within the same frame.
void FlatActions::Track::updateSequence(float progress) {
  Cold& c = cold();
  double now = static_cast<double>(progress) * c.duration;
  while (c.current < c.legs) {
    const Leg& l = c.leg[c.current];
    if (!c.started) {
      startLeg(l);
      c.started = true;
      activate(c, c.current);
      if (l.duration > 0) c.legRuns = c.legDue;
    }
    // The leg begun is the current one (`active`).
    if (progress >= 1.0f || now >= c.legDue) {
      updateActive(1.0f);
      if (c.stopped) return;  // stopped from inside the leg's update
      c.started = false;
      c.legRuns = kNever;
      c.legStart += static_cast<double>(l.duration);  // where the leg ended
      ++c.current;
      boundLeg();
      continue;
    }
    double d = l.duration;
    updateActive(static_cast<float>(d > 0 ? (now - c.legStart) / d : 1.0));
    break;
  }
  bound();
}

// The round begins again: a lone action takes its start values at once, a
// sequence when its first leg runs.
void FlatActions::Track::restart() {
  Cold& c = cold();
  elapsed = 0;
  c.done = false;
  c.within = c.roundEnd;
  c.current = 0;
  c.legStart = 0;
  c.started = false;
  c.legRuns = kNever;
  if (c.sequence)
    boundLeg();
  else
    startLeg(c.leg[0]);
  bound();
}

// A step at a round's end, or one that has no fast form.
void FlatActions::Track::advanceSlowly() {
  Cold& c = cold();
  double progress = 1.0;
  if (c.duration > 0) progress = elapsed >= c.roundEnd ? 1.0 : std::max(0.0, elapsed / c.duration);
  if (progress >= 1.0) {
    c.done = true;
    c.within = kNever;
    bound();
  }
  if (c.sequence)
    updateSequence(static_cast<float>(progress));
  else
    updateActive(static_cast<float>(progress));
}

[[gnu::always_inline]] inline float FlatActions::Track::roundProgressAt(double clock) const {
  return static_cast<float>(atLeastZero(clock * lengths.scaled.perRound));
}

[[gnu::always_inline]] inline float FlatActions::Track::scaledSequenceProgressAt(double clock) const {
  // The product by a power of two of at least 1 is exact (it stays within
  // the round's length in legs), and the difference of two floats rounds
  // to the float it rounds to through a double: the very value the exact
  // form gives.
#if defined(__SSE2__)
  // The three lengths in one load: the same products and difference, one
  // memory operation in place of three.
  static_assert(sizeof(ScaledLengths) == 16 && offsetof(ScaledLengths, leg) == 8 &&
                offsetof(ScaledLengths, offset) == 12);
  const __m128 all = loadedOnce(&lengths.scaled);
  const auto round = static_cast<float>(atLeastZero(clock * _mm_cvtsd_f64(_mm_castps_pd(all))));
  return round * _mm_cvtss_f32(lanes<2, 2>(all)) - _mm_cvtss_f32(lanes<3, 3>(all));
#else
  return roundProgressAt(clock) * lengths.scaled.leg - lengths.scaled.offset;
#endif
}

// The progress of a step within a round (see stepWithin()).
// A length that is a power of two is divided by through its exact
// reciprocal, which gives the same quotient without the divider.
[[gnu::always_inline]] inline float FlatActions::Track::progressAt(double clock) const {
  if (tagged & kScaledBit) [[likely]] {
    // The products below are exact scalings of the quotients the division
    // takes, so each rounds to the same value.
    if (isSequence()) return scaledSequenceProgressAt(clock);
    return roundProgressAt(clock);
  }
  const ExactLengths& e = lengths.exact;
  const double length = e.round;
  const double q = clock / length;
  auto progress = static_cast<float>(atLeastZero(q));
  if (isSequence()) {
    const double now = static_cast<double>(progress) * length;
    progress = static_cast<float>((now - e.offset) / static_cast<double>(e.leg));
  }
  return progress;
}

// A step within a round, and within a sequence's leg that goes on: one
// division for the round's progress, one for the leg's, and the update.
// False when the step lies past the fast bound (the round or the leg ends
// on it, or its clock is not a number): that step takes the long way.
[[gnu::always_inline]] inline bool FlatActions::Track::stepWithin() {
  if (!(elapsed < fastUntil)) [[unlikely]]
    return false;
  updateActive(progressAt(elapsed));
  return true;
}

template <class Progress>
[[gnu::always_inline]] inline bool FlatActions::Track::updatePlain(Node* n, Op o, Progress progress) {
  if (o == Op::Move) {
    moveOf(n, progress());
  } else if (o == Op::Fade) {
    const auto fade = [&] { n->setOpacityAsNode(opacityAt(start.x, start.y, progress())); };
    // A node whose opacity stands alone, the common case, is told by one
    // look; handing the opacity on runs the children's code.
    if (n->opacityStandsAlone()) [[likely]]
      fade();
    else if (n->isCascadeOpacityEnabled())
      return false;
    else
      fade();
  } else if (o == Op::Dispatched) {
    return false;
  } else if (o != Op::None) {
    updateActive(progress());
  }
  return true;
}

[[gnu::always_inline]] inline bool FlatActions::Track::stepWithinPlainly(double dt) {
  const double clock = elapsed + dt;
  if (!(clock < fastUntil)) [[unlikely]]
    return false;
  // The commonest shapes, a move or a fade in a sequence whose lengths are
  // powers of two, are told apart by one look at the tag and step with no
  // further test of it: the tag of the shape taken off the word leaves the
  // target's address exactly when the record has that shape.
  constexpr std::uintptr_t kScaledSequence = kSequenceBit | kScaledBit;
  constexpr std::uintptr_t kScaledMove = kScaledSequence | static_cast<std::uintptr_t>(Op::Move);
  constexpr std::uintptr_t kScaledFade = kScaledSequence | static_cast<std::uintptr_t>(Op::Fade);
  const auto scaledSequence = [&] { return scaledSequenceProgressAt(clock); };
  const std::uintptr_t asMove = tagged ^ kScaledMove;
  const std::uintptr_t asFade = asMove ^ (kScaledMove ^ kScaledFade);
  bool stepped;
  if ((asMove & kTagBits) == 0)
    stepped = updatePlain(reinterpret_cast<Node*>(asMove), Op::Move, scaledSequence);
  else if ((asFade & kTagBits) == 0)
    stepped = updatePlain(reinterpret_cast<Node*>(asFade), Op::Fade, scaledSequence);
  else
    stepped = updatePlain(target(), op(), [&] { return progressAt(clock); });
  if (!stepped) return false;
  elapsed = clock;
  return true;
}

[[gnu::always_inline]] inline bool FlatActions::Track::endsPlainly(double dt) {
  const double clock = elapsed + dt;
  return !(clock < fastUntil) && endPlainly(clock);
}

bool FlatActions::Track::endPlainly(double clock) {
  Cold& c = cold();
  // The setters of the target's class are Node's, and a fade hands nothing
  // on to children: every update of every leg runs here.
  if (!c.plain || c.stopped || target()->isCascadeOpacityEnabled()) return false;
  // A last round that ends is the caller's to finish.
  if (!c.repeat && !(clock < c.roundEnd)) return false;
  elapsed = clock;
  if (!(c.sequence && (c.started ? nextLegDirectly(c) : firstLegDirectly(c)))) endRound();
  return true;
}

// What advanceSlowly(), updateSequence() and endRound() make of such a
// step, worked out before anything changes: the leg that ends has its last
// update, the next one begins where the round's clock puts it.
inline bool FlatActions::Track::nextLegDirectly(Cold& c) {
  double clock = elapsed;
  std::uint8_t next = c.current + 1;
  const bool roundEnds = next == c.legs;
  if (roundEnds) {
    // The round ends on this step (its progress is 1) and the time left
    // over goes to the next one, from a clock of 0.
    if (!c.repeat || !(c.duration > 0) || !(clock >= c.roundEnd)) return false;
    const double over = clock - c.duration;
    if (!(over > 0)) {
      // No time is left over: the next round begins from a clock of 0 and
      // its first leg on the next step (see firstLegDirectly()).
      updateActive(1.0f);
      restart();
      return true;
    }
    clock = static_cast<float>(over);
    next = 0;
  }
  if (!(clock < c.roundEnd)) return false;
  const auto progress = static_cast<float>(std::max(0.0, clock / c.duration));
  const double now = static_cast<double>(progress) * c.duration;
  if (!roundEnds && !(now >= c.legDue)) return false;  // the current leg goes on
  // The next leg begins where the current one ends (or the round does).
  const Leg& l = c.leg[next];
  if (!(l.duration > 0 && progress < 1.0f && now < l.due)) return false;
  elapsed = clock;
  // The commonest sequences run moves or fades only: the leg that ends and
  // the one that begins then take their operation's update directly.
  const auto change = [&]<Op o>() __attribute__((always_inline)) {
    updateAs<o>(1.0f);
    c.current = next;
    c.legStart = l.start;
    c.legDue = l.due;
    beginLeg<o>(c, now);
    return true;
  };
  const Op o = op();
  const bool same = static_cast<Op>(l.tag & kOpBits) == o;
  if (same && o == Op::Move) return change.template operator()<Op::Move>();
  if (same && o == Op::Fade) return change.template operator()<Op::Fade>();
  return change.template operator()<Op::Dispatched>();
}

// What advanceSlowly() and updateSequence() make of the first step of a
// round that began with no time left over: its first leg begins and goes
// on past this step. False, with nothing done, for any other step.
bool FlatActions::Track::firstLegDirectly(Cold& c) {
  const double clock = elapsed;
  if (c.current >= c.legs || !(c.duration > 0) || !(clock < c.roundEnd)) return false;
  const auto progress = static_cast<float>(std::max(0.0, clock / c.duration));
  const double now = static_cast<double>(progress) * c.duration;
  if (!(c.leg[c.current].duration > 0 && progress < 1.0f && now < c.legDue)) return false;
  beginLeg<Op::Dispatched>(c, now);
  return true;
}

template <Op o>
void FlatActions::Track::beginLeg(Cold& c, double now) {
  const Leg& l = c.leg[c.current];
  if constexpr (o == Op::Move)
    startMove(l);
  else if constexpr (o == Op::Fade)
    startFade(l);
  else
    startLeg(l);
  c.started = true;
  activate(c, c.current);
  c.legRuns = c.legDue;
  updateAs<o>(static_cast<float>((now - c.legStart) / static_cast<double>(l.duration)));
  boundIn(c);
}

void FlatActions::Track::advance(double dt) {
  elapsed += dt;
  if (!stepWithin()) advanceSlowly();
}

// The step a round ends on, and the next round's start.
bool FlatActions::Track::endRound() {
  advanceSlowly();
  Cold& c = cold();
  if (!c.repeat) return c.done;
  if (c.stopped) return false;  // no new round for an action let go of
  if (c.done) {
    double over = elapsed - c.duration;
    restart();
    // A zero-length round runs once per frame, never in a tight loop.
    if (over > 0 && c.duration > 0) advance(static_cast<float>(over));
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

namespace {
// The steps of a run below their fast bounds, from `next` on, up to the
// first record whose step is not one of them, which is returned: at the
// latest the noRecord() that ends the run, whose bound lies below every
// clock. Its own function, calling none, so that the frame time and the
// constants stay in registers from one step to the next. Each step first
// asks for the line of the record kRunLookAhead places on: a step's long
// run of dependent operations starts from its record's clock, and a record
// fetched ahead has it at hand.
[[gnu::noinline]] FlatActions::Track* const* stepWithinPlainly(FlatActions::Track* const* next, double frame) {
  for (;; ++next) {
    __builtin_prefetch(next[FlatActions::kRunLookAhead], 1);
    if (!(*next)->stepWithinPlainly(frame)) return next;
  }
}
}  // namespace

void FlatActions::stop(std::uint32_t id) { record(id)->cold().stopped = true; }

// Steps of records whose step may run code of others (or ends a round or a
// leg) hold their target, and the hold moves on from one target to the next
// as soon as the target changes; plain steps in between need none, as they
// can neither free a node nor change the running actions.
FlatActions::Run FlatActions::stepRun(Track* const* run, float dt, const bool& stop, RefPtr<Node>& keep) {
  const double frame = dt;
  Track* const* next = run;
  const auto ran = [&](bool finished) { return Run{static_cast<std::size_t>(next - run), finished}; };
  Track* t = *next;
  if (t == noRecord()) return ran(false);
  // The hold the caller kept is let go of before the first step, as always.
  if (keep.get() != t->target()) {
    keep = t->target();
    if (stop) [[unlikely]]
      return ran(false);
  }
  for (;;) {
    for (;;) {
      next = stepWithinPlainly(next, frame);
      t = *next;
      if (t == noRecord()) return ran(false);
      if (!t->endsPlainly(frame)) break;
      ++next;
    }
    Node* const target = t->target();
    if (keep.get() != target) keep = target;  // no code of others ran since the last hold
    do {
      ++next;
      bool finished = false;
      try {
        finished = t->step(frame);
      } catch (...) {
        platform::reportFailure(std::current_exception());
        return ran(false);
      }
      if (finished || stop) [[unlikely]]
        return ran(finished);
      t = *next;
      if (t == noRecord()) return ran(false);
    } while (t->target() == target);
    // Letting go of the last target may free it.
    keep = t->target();
    if (stop) [[unlikely]]
      return ran(false);
  }
}

}  // namespace engine
