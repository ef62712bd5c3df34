// Ground drops: the value objects of the items lying on the current map,
// made from the scene's AddSceneDrops announcements and let go on
// RemoveSceneDrop, on leaving the map and on the reset. A drop whose
// protection ended is offered for pickup (automatic pick-up comes with the
// drop feature; until then the offer is counted only). The main player
// stopping on a drop's cell takes it; another player stopping there takes
// the drop out of automatic pick-up when it has no owner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "core/base/Value.h"

class DropVo;

namespace game {

struct DropController {
  static void addCanGet(DropVo* /*drop*/) { ++offers(); }
  static int64_t& offers() {
    static int64_t n = 0;
    return n;
  }

  // Listens to the scene's ground-item announcements (the wiring, at start-up).
  static void listen();
  // A ground item record of the scene (a second record for an id replaces the first).
  static void addSceneDrop(const core::Value& record);
  static void removeSceneDrop(int64_t mapItemId);
  // Every drop of the map goes (leaving the map, the reset).
  static void clearSceneDrop();
  static void dtor() { clearSceneDrop(); }
  static void enterScene() {}
  // The drop lying on a cell, or nullptr.
  static std::shared_ptr<DropVo> dropOn(int gx, int gy);
  // The main player stopped on a cell: the drop there is marked taken and asked for.
  static void doGetDrop(int gx, int gy);
  // Another player stopped on a cell: a drop there without an owner leaves
  // automatic pick-up.
  static void setCantDrop(int64_t playerId, int gx, int gy);
  static bool isCantDrop(int64_t mapItemId) { return state().cantDrop.count(mapItemId) > 0; }
  static const std::map<int64_t, std::shared_ptr<DropVo>>& drops() { return state().drops; }
  // The drops the main player may pick up, by drop id: those of the map not
  // let go from automatic pick-up.
  static std::map<int64_t, std::shared_ptr<DropVo>> getDropDatas() {
    std::map<int64_t, std::shared_ptr<DropVo>> out;
    for (const auto& [id, drop] : state().drops)
      if (!isCantDrop(id)) out.emplace(id, drop);
    return out;
  }

 private:
  struct State {
    std::map<int64_t, std::shared_ptr<DropVo>> drops;
    std::set<int64_t> cantDrop;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace game
