// The martial souls' rules over plain values, shared by the controller, its
// pages and the stand-in server: reading a soul's item type, the stage and
// star of a soul level, the wear search, quality comparisons, the star-up
// and artifact gates, the recycling picks and batches, and incubation times.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game::WuHunRules {

// Soul kind (1 attack, 2 defence), quality digit and element of a soul item type.
inline constexpr int64_t kindOf(int64_t itemType) { return itemType / 10000 % 10; }
inline constexpr int64_t qualityDigit(int64_t itemType) { return itemType / 100 % 10; }
inline constexpr int64_t elementOf(int64_t itemType) { return itemType % 10; }

// Stage ceil(level / 10) and star (level mod 10, 10 for a full stage) of a soul level.
std::pair<int64_t, int64_t> stageAndStar(int64_t level);

// A soul as the rules see it.
struct Soul {
  int64_t id = 0;
  int64_t type = 0;
  int64_t grid = 0;
  int64_t star = 0;
  int64_t quality = 0;  // the configured quality (the item's name colour)
};
// The souls worn in one kind's package, by slot.
using Worn = std::map<int64_t, Soul>;

// Whether soul slot `slot` is still locked at soul level `level`.
bool slotLocked(int64_t slot, int64_t level);
// The lowest open slot that holds no soul; 0 when there is none.
int64_t firstFreeSlot(const Worn& worn, int64_t level);
bool hasEmptySlot(const Worn& worn, int64_t level);
// The lowest quality digit among the worn souls (0 when none is worn).
int64_t lowestWornQuality(const Worn& worn);
// The highest quality digit among the souls of a kind (0 when none).
int64_t bestQuality(const std::vector<Soul>& souls, int64_t kind);
// Whether a bag soul is worth wearing: an open slot is free, or its quality
// digit beats the lowest worn.
bool isBetter(const Soul& bagSoul, const Worn& worn, int64_t level);

// The next star's cost row; a star of MAX_STAR or more has none.
struct StarCost {
  int64_t item = 0;
  int64_t count = 0;
};
// Whether a soul whose next star costs `cost` can gain it with `held` of the material.
bool canGainStar(int64_t star, const StarCost& cost, int64_t held);

// One artifact level's requirement.
struct ArtifactStep {
  int64_t item = 0;
  int64_t count = 0;
  int64_t soulLevel = 0;
};
// Whether an artifact at `level` with its own level rows (index 0 is level 1)
// can be activated or advanced; a type stops at its own last row.
bool canAdvanceArtifact(int64_t level, const std::vector<ArtifactStep>& rows, int64_t held, int64_t soulLevel);
// The shown skill level of an artifact level, and the artifact level that
// skill level `k` needs.
int64_t artifactSkillLevel(int64_t level);
int64_t artifactLevelForSkill(int64_t k);

// The recycling page's picks, kept by item id: the default choice is made
// for a soul the first time it is listed under a filter; a choice the player
// made stays while the soul is listed, whatever the list's order.
class RecyclePicks {
 public:
  struct Candidate {
    int64_t id = 0;
    bool preselect = false;  // the default choice
  };
  // A new list of candidates; `fresh` (a new filter) forgets earlier choices.
  void rebuild(const std::vector<Candidate>& candidates, bool fresh);
  void toggle(int64_t id);
  bool picked(int64_t id) const { return picked_.count(id) > 0; }
  // The picked ids in the list's order.
  std::vector<int64_t> pickedIds() const;
  void clear();

 private:
  std::vector<int64_t> order_;
  std::set<int64_t> seen_, picked_;
};
// Whether a bag soul is chosen by default for recycling: its kind has no
// free open slot and its quality digit is at most the lowest worn of its kind.
bool preselectForRecycle(const Soul& bagSoul, const Worn& wornOfKind, int64_t level);

// Item ids cut into requests of at most `size` ids.
std::vector<std::vector<int64_t>> batches(const std::vector<int64_t>& ids, size_t size);

// Seconds left of an incubation ending at `endTime` (server seconds).
inline double leftSeconds(double endTime, double now) { return endTime - now; }
// Hours, minutes and seconds of two digits each; hours run past 24.
std::string hms(double seconds);

}  // namespace game::WuHunRules
