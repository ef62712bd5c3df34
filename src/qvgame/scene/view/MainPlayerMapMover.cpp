/*
 * Drives a walk across maps as a small state machine polled by update. start asks the route hook
 * for the steps, stores them and runs update at once; later updates send the player on only when
 * it stands idle: to the current map's exit, to the goal on the target map, or along a newly
 * searched route when the map is not on the old one. Giving up and arriving both end in cancel,
 * which clears the route and callbacks.
 */
#include "qvgame/scene/view/MainPlayerMapMover.h"

#include <cmath>
#include <string>

#include "platform/base/Log.h"

namespace scene {

namespace {
void note(const std::string& text) { platform::log::write(platform::log::Level::Info, "map mover: " + text); }
}  // namespace

bool MainPlayerMapMover::start(int mapId, double x, double y, int radius, std::function<void()> onArrive) {
  const int here = hooks_.currentMap ? hooks_.currentMap() : 0;
  // The same goal again only swaps the arrival action; the route and the count of walks go on.
  if (active_ && mapId == targetMap_ && x == target_.x && y == target_.y && radius == radius_) {
    onArrive_ = std::move(onArrive);
    return true;
  }
  // Any other call ends the walk under way first, even if the new one is then refused.
  cancel();
  if (here == 0 || mapId == 0 || mapId == here || !hooks_.route) return false;
  const core::Point from = hooks_.playerPosition ? hooks_.playerPosition() : core::Point{};
  std::vector<SceneGraphVo::RouteStep> route = hooks_.route(here, mapId, from, x, y, radius);
  // The last step is the goal, so a usable route has at least two: one exit and the goal.
  if (route.size() < 2) {
    note("no way from map " + std::to_string(here) + " to map " + std::to_string(mapId));
    return false;
  }
  route_ = std::move(route);
  active_ = true;
  byAutoPlay_ = hooks_.autoPlayOn && hooks_.autoPlayOn();
  // Captured now, because a map change will have switched automatic play off before arrival.
  resumeAutoPlay_ = byAutoPlay_ && hooks_.keepAutoPlay ? hooks_.keepAutoPlay() : nullptr;
  autoPlayLeftWithMap_ = leftMap_ = false;
  targetMap_ = mapId;
  target_ = {x, y};
  radius_ = radius;
  onArrive_ = std::move(onArrive);
  legMap_ = 0;
  walks_ = 0;
  note("walks from map " + std::to_string(here) + " to map " + std::to_string(mapId) + " through " +
       std::to_string(route_.size() - 1) + " exits");
  update();
  return true;
}

void MainPlayerMapMover::cancel() {
  if (active_) note("the walk to map " + std::to_string(targetMap_) + " is cancelled");
  active_ = false;
  route_.clear();
  onArrive_ = nullptr;
  resumeAutoPlay_ = nullptr;
  autoPlayLeftWithMap_ = leftMap_ = false;
  targetMap_ = 0;
  legMap_ = 0;
  walks_ = 0;
}

const SceneGraphVo::RouteStep* MainPlayerMapMover::legOn(int mapId) const {
  // The last step is the goal itself; the others are exits.
  for (size_t i = 0; i + 1 < route_.size(); ++i)
    if (route_[i].mapId == mapId) return &route_[i];
  return nullptr;
}

void MainPlayerMapMover::update() {
  if (!active_) return;
  const int here = hooks_.currentMap ? hooks_.currentMap() : 0;
  const bool autoPlay = hooks_.autoPlayOn && hooks_.autoPlayOn();
  if (byAutoPlay_ && autoPlay && autoPlayLeftWithMap_) autoPlayLeftWithMap_ = leftMap_ = false;  // on again
  // Automatic play started the walk but is now off. With leftMap_ set, the map change did it and
  // the walk goes on; otherwise it was switched off on the map, and the walk is cancelled.
  if (byAutoPlay_ && !autoPlay && !autoPlayLeftWithMap_) {
    if (!leftMap_) {
      cancel();
      return;
    }
    autoPlayLeftWithMap_ = true;  // the map change switched it off
  }
  if (here == 0 || !hooks_.playerStandsIdle || !hooks_.playerStandsIdle()) return;
  if (here == targetMap_) {
    // Arrived: automatic play takes its walk back; the last leg is an ordinary walk.
    std::function<void()> arrive = std::move(onArrive_);
    std::function<void()> resume = autoPlayLeftWithMap_ && !autoPlay ? std::move(resumeAutoPlay_) : nullptr;
    const core::Point goal = target_;
    const int radius = radius_;
    note("reached map " + std::to_string(here));
    // Cleared before cancel so that no cancellation is logged. What is still needed was put into
    // locals above, since cancel wipes the members before the walk hook runs.
    active_ = false;
    cancel();
    std::function<void(bool)> reach;
    if (arrive) reach = [arrive](bool) { arrive(); };
    if (hooks_.walk) hooks_.walk(goal.x, goal.y, radius, std::move(reach));
    if (resume) resume();
    return;
  }
  const SceneGraphVo::RouteStep* leg = legOn(here);
  if (!leg) {
    // Off the route (a teleport, an exit the route did not take): search again from here.
    const core::Point from = hooks_.playerPosition ? hooks_.playerPosition() : core::Point{};
    std::vector<SceneGraphVo::RouteStep> route =
        hooks_.route ? hooks_.route(here, targetMap_, from, target_.x, target_.y, radius_) : decltype(route){};
    if (route.size() < 2) {
      note("no way from map " + std::to_string(here) + " to map " + std::to_string(targetMap_));
      cancel();
      return;
    }
    route_ = std::move(route);
    // Looked up again, as legOn points into route_, which was just replaced.
    leg = legOn(here);
    if (!leg) {
      cancel();
      return;
    }
  }
  const core::Point at = hooks_.playerPosition ? hooks_.playerPosition() : core::Point{};
  // Standing on the exit: the server's map change is on its way.
  if (std::abs(at.x - leg->x) < 1 && std::abs(at.y - leg->y) < 1) return;
  if (here != legMap_) {
    legMap_ = here;
    walks_ = 0;
  }
  // The count is per map: a fourth walk still starts, and the next idle update away from the exit
  // gives up.
  if (walks_ >= kMaxWalksPerMap) {
    note("the exit of map " + std::to_string(here) + " cannot be reached");
    cancel();
    return;
  }
  ++walks_;
  if (!hooks_.walk || !hooks_.walk(leg->x, leg->y, 0, {})) {
    note("no path to the exit of map " + std::to_string(here));
    cancel();
  }
}

}  // namespace scene
