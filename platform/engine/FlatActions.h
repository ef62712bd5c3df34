// The running state of actions of known kinds, kept as plain records in one
// store: moves, scales, rotations, fades and delays, alone, in a sequence of
// up to kMaxLegs of them, or repeated for ever. A frame steps such an action
// through its record, with no call into the action objects; the objects stay
// the handle that features keep (tags, removal, cloning). Stepping gives the
// very values the objects themselves would give.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Action;
class Node;

class FlatActions {
 public:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  static constexpr std::size_t kMaxLegs = 4;

  // A record for an action just started on `target`, or kNone when the
  // action is not of a known shape (it is then stepped as an object).
  std::uint32_t add(const Action* action, Node* target);
  // One frame; true when the action is finished.
  bool step(std::uint32_t id, float dt);
  // How far a run of steps got.
  struct Run {
    std::size_t stepped;  // records stepped, the last one included
    bool finished;        // the last one stepped is finished
  };
  // One frame of the records `ids` lists, in order, up to the first kNone.
  // `keep` holds the target of the records being stepped (a record's target
  // stays alive while it steps). The run ends after a record that finished,
  // after one whose step threw (the failure is reported), or as soon as
  // `stop` turns true (a step, or letting go of a target, changed the
  // running actions): the caller looks at the last record stepped and goes
  // on from there.
  Run stepRun(const std::uint32_t* ids, float dt, const bool& stop, RefPtr<Node>& keep);
  void release(std::uint32_t id) { free_.push_back(id); }
  std::size_t size() const { return count_ - free_.size(); }

 private:
  enum class Kind : std::uint8_t { MoveBy, MoveTo, Fade, ScaleTo, ScaleBy, RotateTo, RotateBy, Delay };
  struct Leg {
    Kind kind;
    std::uint8_t opacity;  // a fade's end
    float duration;
    Vec2 param;  // a move's delta or end, a scale's end, a rotation's degrees (x)
  };
  // The running leg's own state, as the action object keeps it.
  struct Running {
    Vec2 start, previous, delta;  // moves; scales use start and delta, rotations start.x and delta.x
    std::uint8_t from = 255;      // fades
  };
  // A record starts a cache line: a step reads its first two lines (the
  // clock, the running leg's state and the first legs).
  struct alignas(64) Track {
    Node* target = nullptr;
    double elapsed = 0;
    double roundEnd = 0;  // from here on a round's progress is 1
    double legStart = 0;  // when the current leg begins, in seconds of the round
    double legDue = 0;    // the round's clock from which it counts as ended
    float duration = 0;   // of one round
    std::uint8_t legs = 0;
    std::uint8_t current = 0;
    bool started = false;
    bool done = false;
    bool sequence = false;  // legs in a row (else one action alone)
    bool repeat = false;
    Running run;
    Leg leg[kMaxLegs];
  };

  static bool legOf(const Action* a, Leg& out);
  static void startLeg(Track& t, const Leg& leg);
  static void updateLeg(Track& t, const Leg& leg, float progress);
  static void updateSequence(Track& t, float progress);
  static void restart(Track& t);
  static void boundLeg(Track& t);
  static void stepRound(Track& t, float dt);

  // Records live in fixed blocks that stay put while others are added, so a
  // step holds its own, and a record is found by two shifts, not a division.
  static constexpr unsigned kBlockBits = 6;
  static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
  Track& track(std::uint32_t id) { return blocks_[id >> kBlockBits][id & (kBlockSize - 1)]; }
  std::vector<std::unique_ptr<Track[]>> blocks_;
  std::uint32_t count_ = 0;  // records made so far
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
