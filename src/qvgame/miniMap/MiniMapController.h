// The minimap's controller (module MiniMap): the tap-to-walk rule of the map
// window and the monster changes of the scene, forwarded to the open map page.
// The world it walks in is reached through the Scene seam, which the wiring
// points at the scene controller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/Math.h"
#include "qvgame/mvc/BaseController.h"

class MonsterVo;

namespace game {

// What the controller asks of the open map page.
class MiniMapPage {
 public:
  virtual ~MiniMapPage() = default;
  // Places or moves a monster's marker.
  virtual void updataMonster(const MonsterVo& monster) = 0;
  virtual void removeMonster(int64_t monsterId) = 0;
};

class MiniMapController : public BaseController {
  CLIENT_CLASS(MiniMapController, BaseController, "qvgame.miniMap.MiniMapController")

 public:
  // The world operations the minimap uses; set in the wiring.
  struct Scene {
    std::function<int()> curMapId;
    // Whether a cell of a map can be walked to from where the player stands.
    std::function<bool(int mapId, int gx, int gy)> isGridAttainable;
    std::function<std::optional<core::Point>(int mapId, int gx, int gy)> pixelByGrid;
    // Runs the command once the player is idle, within `seconds`.
    std::function<void(std::function<void()> command, double seconds)> addMainCommand;
    std::function<void(int mapId, double x, double y)> moveTo;
    std::function<void(int mapId, int64_t npcId, core::Point goal)> gotoNpc;
    // An activity teleport by its row id; `forced` skips the instance check.
    std::function<void(int64_t id, bool forced)> activityTeleport;
    // Automatic play's anchor point.
    std::function<void(double x, double y)> setAnchor;
    // The main player's walk: its points in pixels and the index of the
    // point walked to now; none while he walks no path.
    struct Walk {
      std::vector<core::Point> points;
      size_t index = 0;
    };
    std::function<std::optional<Walk>()> mainPlayerPath;
  };
  static Scene& scene();

  static constexpr double kCommandSeconds = 1.3;

  void ctor(int) {}
  static MiniMapController* instance();

  void closeMapView();
  // The tap-to-walk rule for cell (gx, gy) of the current map.
  void onClickMiniMap(int gx, int gy);
  // Walks to an NPC whose row gives its map and cell.
  void walkToNpc(int mapId, int64_t npcId, int gx, int gy);

  // The scene's monster changes; nothing while the map page is closed.
  static void addMonster(const std::shared_ptr<MonsterVo>& monster);
  static void moveMonster(const std::shared_ptr<MonsterVo>& monster) { addMonster(monster); }
  static void removeMonster(int64_t monsterId);

 private:
  MiniMapPage* openPage() const;
};

}  // namespace game
