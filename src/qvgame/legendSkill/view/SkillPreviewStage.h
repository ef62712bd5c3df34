// The skill preview of the job-change page: a copy of the player, a row of
// practice monsters and the skill recast on them every second. The stage
// keeps its actors itself, with ids of its own, and draws them into the
// page's widget; it never adds to or removes from the world's scene, so a
// real actor sharing a number with a stage actor is never moved, re-dressed
// or deleted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/uiutil/EffectShows.h"

namespace qv {
class Widget;
}

namespace game {

class SkillPreviewStage {
 public:
  enum class Kind { Player, Monster };
  struct Actor {
    int64_t id = 0;
    Kind kind = Kind::Monster;
    float x = 0, y = 0;
  };
  static constexpr int kMonsters = 5;
  // The stage's own numbers: its player copy, and its first target.
  static constexpr int64_t kPlayerId = 1, kFirstMonsterId = 11;
  // Where a target stands when a skill has no use for it: off the stage.
  static constexpr float kAway = 10000;


  // Builds the stage in `holder` for a skill: the player's copy on the
  // left, the monsters on the right. A running preview is stopped first.
  void start(qv::Widget* holder, int64_t skillId, int64_t level = 1);
  // One cast of the skill (the page calls it every second while running):
  // the player copy and the targets take their places for the skill first.
  void cast();
  // Removes the stage's actors, and only them.
  void stop();

  bool running() const { return holder_ != nullptr; }
  int64_t skill() const { return skill_; }
  int casts() const { return casts_; }
  const std::map<int64_t, Actor>& actors() const { return actors_; }
  // The looping effects the stage keeps across casts: the fire walls (four
  // while their skill is cast) and the shield's effect id (0 for none).
  size_t fireWalls() const { return fireWalls_.size(); }
  int64_t shield() const { return shield_ ? shieldId_ : 0; }
  // How often the five-direction strike's own effect played on the player copy.
  int strikes() const { return strikes_; }

 private:
  int64_t add(int64_t id, Kind kind, float x, float y);
  void place(int64_t id, float x, float y);
  qv::Widget* holder_ = nullptr;
  int64_t skill_ = 0, level_ = 1;
  std::vector<core::EffectShows::EffectPtr> fireWalls_;
  core::EffectShows::EffectPtr shield_;
  int64_t shieldId_ = 0;
  void dropFireWalls();
  void dropShield();
  int casts_ = 0;
  int strikes_ = 0;
  std::map<int64_t, Actor> actors_;
  std::vector<qv::Widget*> drawn_;
};

}  // namespace game
