// The item store: the client's copy of every item package of the player, as
// the server sends it. Each package keeps its records by grid and by item id;
// the bag and the amulet-stone bag also keep cached counts per item type and
// per advance level. Changes are announced in batches: for each change kind
// (add, delete, update) UpdateItem once per queued grid and then one
// UpdateItemEnd, 0.1 s after the latest message of that kind; ItemCountChange
// per changed type 0.05 s after the latest change. A full package list gives
// no item events, only BagMoudel_SynchroEnd.
//
// Records are shared tables: the one stored is the one handed to hooks and
// carried by events, never copied.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/bag/model/BagGrid.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class BagModel : public BaseModel {
  CLIENT_CLASS(BagModel, BaseModel, "qvgame.bag.model.BagModel")

 public:
  using Grid = BagGrid;  // grid -> record, in grid order

  // What the store tells its owner while it handles messages; the bag
  // controller sets them when it creates the store.
  struct Outlets {
    // A weapon or dress record of a worn package (any role): item type (0 on delete), package, record.
    std::function<void(const core::Value& record, int64_t itemType, int64_t packageType, bool weapon)> wornLook;
    // Every record kept for the main player or the guild storage, before it is stored.
    std::function<void(const core::Value& record)> beforeKeep;
    // The bag's occupied count changed.
    std::function<void()> bagCountChanged;
    // A record was added (at once, after it is stored).
    std::function<void(const core::Value& record)> added;
    // Every record kept in the bag.
    std::function<void(const core::Value& record)> bagRecord;
    // The latest added record of an add pass, after the pass.
    std::function<void(const core::Value& record)> addPassEnd;
    // The guild storage's full list ended.
    std::function<void()> guildListEnd;
  };
  Outlets outlets;

  BagModel();
  ~BagModel() override;
  void ctor();
  void dtor() override { reset(); }

  // --- entry points (the decoded message records) ---
  void synchro_item_info(const core::Value& record);
  void package_base_info(const core::Value& record);
  void package_size_begin(int64_t packageType, int64_t size);
  void package_size_end(int64_t packageType);

  // --- maintenance ---
  void reset();
  void setGuildPackaToNil();
  void otherDelTradeItem(int64_t itemId, bool clearAll);

  // --- queries ---
  static bool knowsPackage(int64_t packageType);
  // The live grid table of a package; nullptr for a package the store does not know.
  const Grid* getItemDatasByPackageType(int64_t packageType) const;
  // The grid table of a package, an empty one when unknown.
  const Grid& grid(int64_t packageType) const;
  const Grid& getBagData() const;
  const Grid& getEquip() const;
  const Grid& getLegendEquip() const;
  const Grid& getSuitEquip() const;
  const Grid& getGuardEquip() const;
  const Grid& getCangKuData() const;
  void getBagItems(std::vector<core::Value>& out, std::optional<int64_t> packageType) const;
  std::optional<int64_t> getBagCapacity(std::optional<int64_t> packageType = std::nullopt) const;
  int64_t getPakageCount(std::optional<int64_t> packageType = std::nullopt) const;
  int64_t getBagItemCountById(int64_t itemType, std::optional<int64_t> packageType = std::nullopt) const;
  int64_t getBagItemJinJieNum(int64_t itemType, int64_t level, std::optional<int64_t> packageType = std::nullopt) const;
  std::vector<int64_t> getBagItemsById(int64_t itemType) const;
  std::vector<core::Value> getItemDataByTypeId(int64_t itemType) const;
  core::Value getItemDataByItemId(int64_t itemId) const;
  // A record of a package by item id (the id table), nil when not held.
  core::Value getRecordById(int64_t packageType, int64_t itemId) const;
  core::Value getEquipDataByPos(int64_t pos) const;
  const Grid& getTradeItemData() const { return trade_; }
  bool isStartBegin() const { return isStartBegin_; }

  // Weapon (slot 1) and dress (slot 2) of ordinary equipment.
  static bool isWepon(int64_t itemType);
  static bool isYiFu(int64_t itemType);

  // --- equipment queries of the fight and upgrade marks ---
  // The record of the highest level (item type % 100) among the soul stones
  // of stone slot `index` (floor(item type / 1000) % 10), the first met on a
  // tie, and that level; (nil, 0) when there is none.
  std::pair<core::Value, int64_t> getMaxLevelItem(int64_t index) const;
  // The client keeps no strengthening level of its own.
  static int64_t getEquipQhLevel(int64_t) { return 0; }
  // The first entry of the forging feature's strengthening list, 0 when empty;
  // the level is not read.
  static int64_t getEquipCountByQHLevel(int64_t level);

  // The stack size of a record (absent 1) and its advance level (absent 0).
  static int64_t pileOf(const core::Value& record);
  static int64_t advanceOf(const core::Value& record);
  // Builds the extra-data map of a record from its flat key/value list.
  static core::Value buildExdata(const core::Value& data);

 private:
  enum Kind { kAdd = 0, kDel = 1, kUpd = 2 };
  // One package's records, counts and queues (kept in the source file).
  struct Package;
  Package* package(int64_t packageType);
  const Package* package(int64_t packageType) const;
  static bool counted(int64_t packageType);
  void changeOccupied(int64_t packageType, int64_t delta);
  void armPass(Kind k);
  void runPass(Kind k);
  void armRecount();
  void markPending(Package& p, int64_t packageType, int64_t itemType, int64_t itemId, int64_t kind);
  void updateItemCountTab();

  std::unique_ptr<Package[]> packages_;  // by package type, from the first known one
  std::map<int64_t, int64_t> pakageCount_;
  std::map<int64_t, int64_t> bagCapacity_;
  Grid trade_;
  bool isStartBegin_ = false;
  // A debounced one-shot on the game-wide scheduler. Re-armed in the frame it
  // was armed in, it would get the same deadline: the entry is kept then, so a
  // burst of messages costs one entry, not one per message.
  struct Debounce {
    core::TimerId id = core::kNoTimer;
    int64_t frame = 0;
    std::uint64_t removals = 0;  // the owner's timer removals when armed
    core::TimerManager* owner = nullptr;  // valid while `life` holds
    std::weak_ptr<void> life;
    // Asked on every message of a burst, so kept inline.
    [[gnu::always_inline]] bool armedThisFrame() const {
      if (id == core::kNoTimer || life.expired()) return false;
      return frame == owner->getCurrentFrame() && (owner->timerRemovals() == removals || owner->hasTimer(id));
    }
    void arm(double delay, core::TimerManager::Callback fn);
    void cancel();
  };
  Debounce passTimer_[3];
  Debounce countTimer_;
  core::Value lastAdd_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
