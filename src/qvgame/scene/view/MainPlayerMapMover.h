// MainPlayerMapMover: the main player's walk to a point of another map, exit
// by exit along the route the map graph finds. Each frame it looks at where
// the player stands: on a map of the route it walks to that map's exit (the
// server takes the player through when it steps onto the exit's cell; an
// exit that stops the player a cell short is walked to again); on the target
// map the last leg is an ordinary walk whose arrival runs the caller's action,
// and the mover is done (a quest run by automatic play carries on from there
// by itself).
//
// Leaving a map switches automatic play off; a walk automatic play started
// goes on through the exits and hands automatic play back, as it was at the
// start, on arrival in the target map. A walk the player asks for (a ground
// tap, the stick), clearing the move or switching automatic play off on a map
// while it drove the walk cancels it; so does a route that leads nowhere or an
// exit that cannot be reached.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/utils/Math.h"
#include "qvgame/scene/model/vo/SceneGraphVo.h"

namespace scene {

class MainPlayerMapMover {
 public:
  struct Hooks {
    // The map the player stands in (0 between maps).
    std::function<int()> currentMap;
    // The player is shown and stands still (no walk, no step under way).
    std::function<bool()> playerStandsIdle;
    std::function<core::Point()> playerPosition;
    std::function<std::vector<SceneGraphVo::RouteStep>(int fromMap, int toMap, core::Point from, double x, double y,
                                                       double radius)>
        route;
    // A walk on the current map within `radius` cells; true when it started.
    std::function<bool(double x, double y, int radius, std::function<void(bool alreadyThere)> reach)> walk;
    std::function<bool()> autoPlayOn;
    // An action that puts automatic play back as it is now.
    std::function<std::function<void()>()> keepAutoPlay;
  };
  // Walks to the same exit at most this often before giving up.
  static constexpr int kMaxWalksPerMap = 4;

  explicit MainPlayerMapMover(Hooks hooks) : hooks_(std::move(hooks)) {}

  // Starts the walk to pixel (x, y) of `mapId` within `radius` cells; false
  // (and nothing starts) on the current map or when no route leads there. A
  // walk to the same place under way goes on with the new arrival action.
  bool start(int mapId, double x, double y, int radius, std::function<void()> onArrive);
  void cancel();
  // The player leaves its map (through an exit or otherwise).
  void onLeaveMap() { leftMap_ = active_; }
  // Once a frame.
  void update();

  bool active() const { return active_; }
  int targetMap() const { return targetMap_; }
  const std::vector<SceneGraphVo::RouteStep>& route() const { return route_; }

 private:
  const SceneGraphVo::RouteStep* legOn(int mapId) const;

  Hooks hooks_;
  bool active_ = false;
  bool byAutoPlay_ = false;
  // Automatic play went off with a map change (not by the player).
  bool autoPlayLeftWithMap_ = false;
  bool leftMap_ = false;
  std::function<void()> resumeAutoPlay_;
  int targetMap_ = 0;
  core::Point target_;
  int radius_ = 0;
  std::function<void()> onArrive_;
  std::vector<SceneGraphVo::RouteStep> route_;
  int legMap_ = 0;
  int walks_ = 0;
};

}  // namespace scene
