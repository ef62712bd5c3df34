// Items on the ground, rewards shown flying into the bag and the objects on
// the map the player gathers. Ground items are not kept by the scene: their
// records are re-announced game-wide (AddSceneDrops, RemoveSceneDrop) for the
// drop controller and instance panels. Gatherable objects are value objects
// of the scene model; the main screen shows the gathering bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/scene/SceneAccess.h"

namespace scene {

class SceneGroundItems {
 public:
  // Cells around a centre, ring by ring (Chebyshev distance 1, 2, ...): in a
  // ring dx runs from -r to r and, for each dx, dy from -r to r, keeping the
  // ring's border. Rings 1 to 4 and the first 20 cells of ring 5.
  static constexpr size_t kRingCells = 100;
  // Flown records are numbered from here, afresh on every call.
  static constexpr int64_t kFlyIdBase = 100000;
  using Offsets = std::array<std::pair<int, int>, kRingCells>;
  static const Offsets& ringOffsets();

  explicit SceneGroundItems(SceneAccess access) : a_(std::move(access)) {}

  // --- server messages ---
  void mapitem_in_view(const core::NetMessage& m);
  void mapitem_disappear(const core::NetMessage& m);
  void fly_item_to_bag(const core::NetMessage& m);
  void mapinteractive_in_view(const core::NetMessage& m);
  void mapinteractive_disappear(const core::NetMessage& m);
  void mapinteractive_active(const core::NetMessage& m);
  void mapinteractive_interrput(const core::NetMessage& m);

  // Asks the server for a ground item.
  static void sendPickItem(int64_t mapItemId);
  // Items of `itemTypes` (counts in `nums`, entry i with entry i) shown on the
  // cells around the main player, flying to the bag; at most 100 records.
  void playFlyEffect(const std::vector<int64_t>& itemTypes, const std::vector<int64_t>& nums);
  // A player started / ended gathering object `id` (its scene object tells).
  void mapinteractive_add_flag(int64_t id, int64_t playerId, const std::string& name);
  void mapinteractive_remove_falg(int64_t id, int64_t playerId, const std::string& name);

 private:
  SceneAccess a_;
};

}  // namespace scene
