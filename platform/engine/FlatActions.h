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
  FlatActions();
  ~FlatActions();
  FlatActions(const FlatActions&) = delete;
  FlatActions& operator=(const FlatActions&) = delete;

  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  static constexpr std::size_t kMaxLegs = 4;

  // A record for an action just started on `target`, or kNone when the
  // action is not of a known shape (it is then stepped as an object).
  std::uint32_t add(const Action* action, Node* target);
  // One frame; true when the action is finished.
  bool step(std::uint32_t id, float dt);
  // A record as a frame steps it: it stays where it is while it lives.
  struct Track;
  Track* record(std::uint32_t id);
  // What stands in the lists stepRun() walks for a step that has no record
  // to run from, and after the last one: no step is ever taken from it.
  static Track* noRecord() { return &noRecord_; }
  // How far a run of steps got.
  struct Run {
    std::size_t stepped;  // records stepped, the last one included
    bool finished;        // the last one stepped is finished
  };
  // A run's list goes on for this many entries past the noRecord() that
  // ends it (noRecord() will do for them): a step reaches for the record
  // that many places ahead, so that it is at hand when its turn comes.
  static constexpr std::size_t kRunLookAhead = 16;
  // One frame of the records `run` lists, in order, up to the first
  // noRecord().
  // `keep` holds the target of a record whose step may run code of others
  // (so that target stays alive while it steps), and is let go of once the
  // run moves past that target; a step that runs none needs no hold. The
  // run ends after a record that finished,
  // after one whose step threw (the failure is reported), or as soon as
  // `stop` turns true (a step, or letting go of a target, changed the
  // running actions): the caller looks at the last record stepped and goes
  // on from there.
  Run stepRun(Track* const* run, float dt, const bool& stop, RefPtr<Node>& keep);
  // The action of a record is let go of, perhaps from inside its own step:
  // what is left of that step is skipped, as the action objects skip it.
  void stop(std::uint32_t id);
  void release(std::uint32_t id) { free_.push_back(id); }
  std::size_t size() const { return count_ - free_.size(); }

 private:
  // Records live in fixed blocks that stay put while others are added, so a
  // record's address holds while it lives, and a record is found by two
  // shifts, not a division. A block keeps the lines a frame steps side by
  // side and the rest of its records after them. What a record holds is the
  // stepping code's own business.
  static constexpr unsigned kBlockBits = 6;
  static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
  struct Leg;
  struct Cold;
  struct Block;
  static bool legOf(const Action* a, Leg& out);
  static void takeLengthsOfLegs(Cold& c);
  static Track noRecord_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::uint32_t count_ = 0;  // records made so far
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
