// DropVo: one item or sum of money lying in the scene: kind, item type and
// count, who may pick it up and until when, its shown name and effect, and
// the client's pickup tries. Class-wide it keeps the bookkeeping of automatic
// collection: in the maps where drops fly to the player they are reported in
// batches of five.
#pragma once

#include <set>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/scene/model/vo/ObjectVo.h"

class DropVo : public ObjectVo {
  CLIENT_CLASS(DropVo, ObjectVo, "qvgame.scene.model.vo.DropVo")

 public:
  void dtor();
  void initByData(const core::Value& data) override;

  std::pair<int, int> getGridPos() const { return {gridX, gridY}; }
  int getDropType() const { return dropType; }
  int64_t getConfigId() const { return configId; }
  int64_t getCount() const { return iCount; }
  const std::string& getName() const { return name; }
  int64_t getLevel() const { return level; }
  int64_t getDropColor() const { return name_color; }
  std::optional<int> getDropClientType() const { return client_type; }
  int64_t getEffectId() const;
  int getHavaGet() const { return havaGet; }
  void setGet() { ++havaGet; }
  // Asks the server for the drop (refused here for an item while the bag is full).
  void getSelf();
  // An automatically collected drop reached the player.
  void getAll();
  // Forgets the class-wide collection state.
  static void clear();

  struct Collection {
    std::set<int64_t> countedTypes;
    int reservedSlots = 0;
    int pending = 0;
    std::vector<int64_t> waiting;
  };
  static Collection& collection();

 private:
  // The members a drop's removal reads, side by side: the owner's timer,
  // the name and the merged levels.
  VoTimer ownerTimer_;

 public:
  std::string name;
  core::Value mergerlevel;
  int gridX = 0, gridY = 0;
  int dropType = 0;
  int64_t configId = 0, iCount = 0;
  int64_t idOwner = 0, idDroper = 0;
  double ownerTimeout = 0;
  bool isfly = false;
  bool autoGet = false;
  double showDelay = 0;
  int64_t name_color = 0, level = 0, item_effect = 0;
  std::optional<int> client_type;
  int havaGet = 0;

 protected:
  void onCreated(const core::Value&) override;
};
