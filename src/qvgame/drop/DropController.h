// Ground drops: the value objects of the items lying on the current map,
// made from the scene's AddSceneDrops announcements and let go on
// RemoveSceneDrop, on leaving the map and on the reset.
//
// Of the drops in view it keeps which the main player may pick by ownership
// (free ones, the player's own and the team's), indexed by the server cell
// they lie on, and which of those automatic play may go for (the pick-up
// settings accept the drop's kind). A drop landing at the player's feet is
// asked for at once; the player's stop on a cell asks for the drop indexed
// there; another player's stop on a drop that player will get gives the cell
// up. The quick pick asks for every drop in view and leaves the choice to the
// server. The displayed drop objects are shown and removed by the scene view,
// which takes them from the pool kept here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"

class DropVo;

namespace game {

// A displayed drop object the pool can hold (the scene view's drop object).
class PooledDropObject {
 public:
  virtual ~PooledDropObject() = default;
  virtual void setVisible(bool visible) = 0;
};

struct DropController {
  using DropMap = std::map<int64_t, std::shared_ptr<DropVo>>;

  // What the drop rules ask of features set at start-up by the wiring.
  struct Services {
    // Whether a role is a member of the main player's team (none: no team kept).
    std::function<bool(int64_t roleId)> isTeamMember;
  };
  static Services& services();
  // What the drops tell the features that chase them (the automatic play),
  // filled in those features' hook blocks: a drop the player could pick is
  // gone, and a drop the player may not pick.
  static HookList<void(int64_t dropId)>& pickableGone();
  static HookList<void(int64_t dropId)>& pickRefused();

  // --- the sub-controller's life ---
  // Empties the lists, the switch on, no accepted kind.
  static void init();
  // Listens to the scene's ground-item announcements; a repeat adds nothing.
  static void enterScene();
  static void listen() { enterScene(); }
  // Leaving the map: the lists empty, the fly-pickup batch forgotten; the
  // switch and the kinds stay.
  static void clearSceneDrop();
  // Relogin and role change: the lists empty, switch on, no accepted kind.
  static void dtor();

  // --- the scene's announcements ---
  // A drop record; a second record for an id replaces the first.
  static void onAddDropsHandler(const core::Value& record);
  static void onRemoveDropHandler(int64_t dropId);
  static void addSceneDrop(const core::Value& record) { onAddDropsHandler(record); }
  static void removeSceneDrop(int64_t dropId) { onRemoveDropHandler(dropId); }

  // --- the rules ---
  // The drop became the main player's to pick (added, or its protection ended).
  static void addCanGet(DropVo* drop);
  // Adds the drop to the automatic pick-up candidates when its kind is accepted.
  static void insertCanGetDrop(const std::shared_ptr<DropVo>& drop);
  // The settings key of an equipment drop: 311 equipment, 312 mount
  // secondary equipment; none for everything else.
  static std::optional<int64_t> dealTheDropClient(const DropVo& drop);
  // The pick-up settings changed (or arrived): switch, kinds and candidates rebuilt.
  static void onSetDropChange();
  // The same on a given settings map (key -> value).
  static void onSetDropChange(const core::Value& settings);
  // Whether the main player may pick the drop by its owner.
  static bool isMine(const DropVo& drop);

  // --- pickup ---
  // The main player stopped on a cell: the drop indexed there is asked for.
  static void doGetDrop(int gx, int gy);
  // Another player stopped on a cell: a free drop there, or any drop there
  // when that player is in the team, is given up by the cell index.
  static void setCantDrop(int64_t playerId, int gx, int gy);
  // Asks the server for every drop in view.
  static void getCanQuickPick();

  // --- lookups ---
  static const DropMap& getAllDropVo() { return state().dropDatas; }
  static const DropMap& drops() { return getAllDropVo(); }
  // The automatic pick-up candidates.
  static const DropMap& getDropDatas() { return state().canGetDrop; }
  // A candidate by id, or nullptr.
  static std::shared_ptr<DropVo> getDropVoById(int64_t dropId);
  // The drop indexed on a cell, or nullptr.
  static std::shared_ptr<DropVo> dropOn(int gx, int gy);
  // In view but no longer indexed on its cell (given up, or not the player's).
  static bool isCantDrop(int64_t dropId);
  static bool canGet() { return state().canGet; }
  static const std::map<int64_t, int64_t>& getType() { return state().getType; }
  // Times a drop was offered (announced, or its protection ended).
  static int64_t& offers() {
    static int64_t n = 0;
    return n;
  }

  // --- the pool of displayed drop objects (kept for the whole process) ---
  // The last pooled object, or a new one from `make`; made visible.
  static std::shared_ptr<PooledDropObject> getDropCach(
      const std::function<std::shared_ptr<PooledDropObject>()>& make);
  // Pools the object, hidden (nothing without an object).
  static void removeDroptoCach(std::shared_ptr<PooledDropObject> object);
  static size_t pooledObjects() { return pool().size(); }

 private:
  struct State {
    DropMap dropDatas;
    std::map<int64_t, std::shared_ptr<DropVo>> canGetDropGrid;  // cell key -> drop
    DropMap canGetDrop;
    bool canGet = true;
    std::map<int64_t, int64_t> getType;  // settings key -> threshold
  };
  static State& state() {
    static State s;
    return s;
  }
  static std::vector<std::shared_ptr<PooledDropObject>>& pool() {
    static std::vector<std::shared_ptr<PooledDropObject>> p;
    return p;
  }
  static void askFor(DropVo& drop);
  static void emptyLists();
};

}  // namespace game
