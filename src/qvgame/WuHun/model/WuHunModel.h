// What the server pushes about the martial souls alone: the incubation slots
// (each with the soul that ripens and the server time it is ripe) and the
// artifact levels, the player's own and the last received of other players.
// The reset empties all of it, so a relogin shows only the new role's list.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "qvgame/mvc/BaseModel.h"

namespace game {

class WuHunModel : public BaseModel {
  CLIENT_CLASS(WuHunModel, BaseModel, "qvgame.WuHun.model.WuHunModel")

 public:
  struct Incubation {
    int64_t item_type = 0;
    double endTime = 0;  // server seconds
  };

  void ctor() { dtor(); }
  void dtor() override;

  // A new incubation list replaces the old one: slot ids[i] holds types[i], ripe at ends[i].
  void setPregnant(const std::vector<int64_t>& ids, const std::vector<int64_t>& types, const std::vector<int64_t>& ends);
  std::optional<Incubation> pregnant(int64_t slot) const;
  const std::map<int64_t, Incubation>& pregnantAll() const { return pregnant_; }

  // The player's own artifact levels: listed types change, the others keep theirs.
  void mergeOwnArtifacts(const std::map<int64_t, int64_t>& levels);
  int64_t ownArtifact(int64_t type) const;
  // Another player's artifact levels, replaced whole.
  void setOtherArtifacts(int64_t roleId, std::map<int64_t, int64_t> levels) { others_[roleId] = std::move(levels); }
  std::optional<std::map<int64_t, int64_t>> otherArtifacts(int64_t roleId) const;

 private:
  std::map<int64_t, Incubation> pregnant_;
  std::map<int64_t, int64_t> own_;
  std::map<int64_t, std::map<int64_t, int64_t>> others_;
};

}  // namespace game
