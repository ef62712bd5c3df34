// Teleports, the link that follows one, and walks to NPCs and monsters.
//
// The client asks the server for a teleport by an id (an activity teleport
// point or a quest's place); the server moves the player, and on arrival
// (MainPlayerTeleport) the pending link carries on with what the player
// wanted there: talk to an NPC, walk a path, fight for a quest or call a
// feature's function. One link is pending at a time.
//
// Link text of a teleport row: "{label:kind,e2,e3,...}"; the elements are
// text read as numbers where a number is needed. Kinds: talk to NPC (111:
// e3 NPC, e4 map, e5/e6 the arrival cell), kill (112), walk a path (e2 map,
// e3/e4 goal pixels, e5 radius, then the callback) and call a function.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Value.h"
#include "core/utils/Math.h"
#include "core/managers/TimerManager.h"
#include "qvgame/scene/SceneAccess.h"

namespace scene {

struct PendingLink {
  // Element 1 is the kind; elements as the link text gives them.
  std::vector<core::Value> elements;
  // The function of a call-a-function link, the arrival action of a walk.
  std::function<void()> callback;
  // The quest (or activity teleport) the link belongs to.
  std::optional<int64_t> link_task_id;

  int kind() const { return static_cast<int>(number(1)); }
  // Element i (from 1) as a number; 0 when absent or not a number.
  double number(size_t i) const;
};

class SceneTeleport {
 public:
  explicit SceneTeleport(SceneAccess access) : a_(std::move(access)) {}
  ~SceneTeleport();

  // The elements of a link text; nothing for "", "0" or a text without a link.
  static std::optional<std::vector<core::Value>> parseLinkText(std::string_view text);

  // An activity teleport by its row id. `isForce` skips the instance check;
  // `link` true: the caller stored a link of its own.
  void onActivityTeleport(int64_t id, bool isForce = false, bool link = false);
  // The teleport to the place of a quest of the task tracker.
  void onTaskTeleport(int64_t taskId);
  // The quest-teleport record for the quest's current state, or nil.
  core::Value getTaskDataByType(int64_t taskId) const;
  // Stores the link of a teleport row ("task": a quest teleport, else an
  // activity teleport) until the next arrival; the pending link.
  const std::optional<PendingLink>& setCurTeleportEvent(std::string_view utype, int64_t id);
  // Stores a link for `seconds` (1 when absent).
  void addLinkInfo(PendingLink link, std::optional<double> seconds = std::nullopt);
  // The main player arrived at pixel (x, y): the pending link runs 0.5 s later.
  void onMainPlayerTeleport(double x, double y);
  // Runs `command` once the main player stands still (within `seconds`, 10
  // when absent); nothing without the main player's object.
  void addMainCommandFunc(std::function<void()> command, std::optional<double> seconds = std::nullopt);

  // --- walks ---
  // Walk to pixel (x, y) of a map (the current one when 0) within `radius`
  // cells; `onArrive` runs there. True when a walk on this map started.
  bool mainPlayerMoveTo(int mapId, double x, double y, std::function<void()> onArrive, int radius);
  void playerGotoNpc(int mapId, int64_t npcId, bool isNeedToFly = false, std::optional<core::Point> goal = std::nullopt);
  void GotoNpcById(int64_t npcId, bool isNeedToFly = false);
  void playerGotoMonster(int mapId, int64_t monsterId, bool isNeedToFly, double x, double y,
                         std::function<void()> callback, std::optional<int> radius = std::nullopt);

  const std::optional<PendingLink>& pendingLink() const { return link_; }
  std::optional<int64_t> curTaskId() const { return curTaskId_; }
  // The controller's reset: the link, its expiry and a link about to run go.
  void reset();

 private:
  // The refusals every teleport shares; true when refused.
  bool refusedOnCrossServer() const;
  bool refusedInCombo() const;
  void runLink(const PendingLink& link, std::optional<int64_t> taskId, double x, double y);
  void clearLink();
  int currentMap() const;
  // The pixel point of a cell on a map (the current map's information when
  // it is that map, else the map's own).
  std::optional<core::Point> pixelOnMap(int mapId, int gx, int gy) const;

  SceneAccess a_;
  std::optional<PendingLink> link_;
  std::optional<int64_t> curTaskId_;
  core::TimerId linkTimer_ = core::kNoTimer;
  core::TimerId runTimer_ = core::kNoTimer;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scene
