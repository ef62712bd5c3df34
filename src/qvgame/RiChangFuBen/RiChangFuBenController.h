// The daily dungeons: for each dungeon type its map list, its attempts per
// day and the attempts used today.
//
// The use counts are the instance records of the dungeon at the position,
// looked up by its own map id. The VIP table is not shipped: no VIP level
// adds attempts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qvgame/mvc/BaseController.h"

namespace game {

class RiChangFuBenController : public BaseController {
  CLIENT_CLASS(RiChangFuBenController, BaseController, "qvgame.RiChangFuBen.RiChangFuBenController")

 public:
  // The published controller, or nullptr while the feature is not created.
  static RiChangFuBenController* instance();

  void ctor(int);
  void dtor() override {}

  // The title effect of a daily instance on entering its map (shown by the
  // dungeon views once they exist).
  virtual void showFubenEnterEffect() {}

  // After leaving a material dungeon: back to the dungeon NPC's window.
  virtual void exitFuben(int64_t mapId);
  static constexpr int64_t kDungeonNpc = 10313;

  // The map ids of a dungeon type in page order (empty for another type).
  virtual std::vector<int64_t> getTheFBMapTabByType(int utype) const;
  // Attempts per day, or nothing for a type without a total.
  virtual std::optional<double> getTheAllTimeByType(int utype) const;
  // Attempts used today at a position of the type's list, or nothing.
  virtual std::optional<double> getUsedTimeByType(int utype, int index) const;
};

}  // namespace game
