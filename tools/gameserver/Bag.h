// The stand-in server's inventory: each role's bag, worn equipment and
// warehouse, sent in full on world entry and on request, and the answers to
// use, wear, take-off, store, take-out, discard, tidy and recycle requests, checked as the
// real server checks them (the item is the role's, the count is held, the
// profession, sex and level fit, there is room). Accepted requests answer
// with item synchronisation and, where the role changes, its attributes.
//
// Other server features hand items to a role with giveItem (drops, rewards).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag {
 public:
  struct Item {
    int64_t id = 0;
    int64_t type = 0;
    int64_t count = 1;
    int64_t flag = 0;
    std::map<int64_t, int64_t> data;  // extra data beyond the stack count (a war soul's level, a jade's store)
    std::vector<int64_t> attrs;       // premium attributes, each value * 1000 + key - 1
  };
  // A role's packages: package -> grid -> item.
  struct Holder {
    std::map<int64_t, std::map<int64_t, Item>> packages;
    int64_t capacity = 40;
    int64_t storageCapacity = 48;
    int64_t hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    int64_t exp = 0, bindMoney = 0;
    bool started = false;
    // Hit points set before the role entered the world, handed to the world on entry.
    std::optional<int64_t> pendingHp;
  };

  // Registers the bag's handlers and world-entry hook on the server.
  // `resRoot` holds config/ (the client's resources when empty).
  Bag(GameServer& server, const std::string& resRoot = "");
  ~Bag();
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;

  // Gives a role items of one type: onto its stacks of that type first, the
  // rest into free grids; nothing is given when the bag has no room for all
  // of it. Sends the changes on the context's connection. The refusal text
  // when refused.
  std::optional<std::string> giveItem(FeatureContext& ctx, int64_t itemType, int64_t count);
  // Takes materials out of the listed bag items and gives the result, all
  // or nothing: `take` maps an item type to the count to take, taken only
  // from the listed items (each the role's, in its bag, of a type of
  // `take`, listed once), in list order; the result must fit once the
  // used-up items are gone. Sends the changes on the context's connection.
  enum class Exchange { Done, NotHeld, TooFew, NoRoom };
  Exchange exchange(FeatureContext& ctx, const std::vector<int64_t>& itemIds, const std::map<int64_t, int64_t>& take,
                    int64_t giveType, int64_t giveCount);
  // Grids still free in a role's bag.
  int64_t freeGrids(int64_t roleId) const;
  // Takes items of the given types out of a role's bag, all or nothing; false
  // when the bag holds fewer than asked. Sends the changes on the context's connection.
  bool takeItems(FeatureContext& ctx, const std::map<int64_t, int64_t>& take);
  // How many of an item type the role's bag holds.
  int64_t countOf(int64_t roleId, int64_t itemType) const;

  // --- for tests and the other server features ---
  std::optional<Holder> holder(int64_t roleId) const;
  // Puts an item into a role's package before it enters the world (or
  // without telling the client); the new item id.
  int64_t put(int64_t roleId, int64_t packageType, int64_t grid, int64_t itemType, int64_t count = 1, int64_t flag = 0);
  // Changes a put item (its extra data, premium attributes) without telling the client.
  bool shape(int64_t roleId, int64_t packageType, int64_t itemId, const std::function<void(Item&)>& change);
  void setCapacity(int64_t roleId, int64_t capacity);
  // The warehouse's open grids of a role, and their growth to `capacity`,
  // reported to the client as the warehouse's new capacity.
  int64_t storageCapacity(int64_t roleId) const;
  void growStorage(FeatureContext& ctx, int64_t capacity);
  void setHp(int64_t roleId, int64_t hp);
  // Clears a role's packages; a role with no packages yet gets the starting kit on entry.
  void clear(int64_t roleId);

  static constexpr const char* kBagFull = "背包已满";

  // An item whose use another server feature performs (a summons order): the
  // feature answers the use and gives its refusal (an error number of
  // system_failed), or nothing, and then one of the item is used up.
  using UseHook = std::function<std::optional<int64_t>(FeatureContext& ctx)>;
  void setUseHook(int64_t itemType, UseHook hook);
  // The same for an item whose use leaves it in the bag (a treasure map,
  // used up only when its site is dug).
  void setKeepingUseHook(int64_t itemType, UseHook hook);
  // The bag item whose use a hook is answering (its id; 0 outside a hook).
  int64_t itemInUse() const { return inUse_; }

  // --- packages other server features keep (war souls, jades, tokens) ---
  // Packages sent with the rest at world entry, beyond the bag, the worn gear and the warehouse.
  void alsoSendAtEntry(int64_t packageType);
  // The role's item of a package by id, or nothing.
  std::optional<std::pair<int64_t, Item>> itemOf(int64_t roleId, int64_t packageType, int64_t itemId) const;
  // A package's items (grid -> item).
  std::map<int64_t, Item> package(int64_t roleId, int64_t packageType) const;
  // Puts a new item into a package's first free grid below `limit` (or at `grid` when given) and tells the client.
  std::optional<int64_t> add(FeatureContext& ctx, int64_t packageType, int64_t itemType, std::map<int64_t, int64_t> data,
                             int64_t limit, std::optional<int64_t> grid = std::nullopt);
  // Moves an item to another package's grid; an item already there goes back where the moved one was.
  bool move(FeatureContext& ctx, int64_t fromPackage, int64_t itemId, int64_t toPackage, int64_t toGrid);
  // Removes an item of a package and tells the client.
  bool remove(FeatureContext& ctx, int64_t packageType, int64_t itemId);
  // Sets one extra-data value of an item and tells the client.
  bool setData(FeatureContext& ctx, int64_t packageType, int64_t itemId, int64_t key, int64_t value);
  // Changes an item of a package in place (its type, extra data or premium
  // attributes; not its id nor its grid) and tells the client; false when
  // the package holds no item of that id.
  bool rework(FeatureContext& ctx, int64_t packageType, int64_t itemId, const std::function<void(Item&)>& change);
  // Takes `count` of a type out of the bag, all or nothing.
  bool takeByType(FeatureContext& ctx, int64_t itemType, int64_t count);
  // Takes experience and coins (bound ones first, then the purse's), both or
  // neither, and tells the client; false when the role holds too little.
  bool spendExpAndCoins(FeatureContext& ctx, int64_t exp, int64_t coins);
  // The combat power the server reports (level, worn gear, and what `extraPower`
  // adds: the character's growth), and its sending again.
  std::function<int64_t(int64_t roleId)> extraPower;
  int64_t combatPower(FeatureContext& ctx);
  void refreshAttributes(FeatureContext& ctx);

  // --- items changing hands (trade, auction) ---
  // Takes `count` pieces of a bag item out of the role's bag (all of it when
  // it holds no more); the pieces taken, or nothing when the bag holds no
  // item of that id or fewer pieces.
  std::optional<Item> takeOut(FeatureContext& ctx, int64_t itemId, int64_t count);
  // Puts a whole item (its count, flag and data) into the bag's first free
  // grid under a new id; the id, or nothing when the bag is full.
  std::optional<int64_t> putIn(FeatureContext& ctx, Item item);

 private:
  GameServer* server_ = nullptr;
  // The world's player of a role, whose hit points and mana are the ones fights use; null when not in the world.
  static World::Player* worldPlayer(FeatureContext& ctx);
  struct Profile {
    int64_t job = 1, sex = 1, level = 1;
  };
  Holder& holderOf(int64_t roleId);
  Profile profileOf(const FeatureContext& ctx) const;
  core::Value itemRow(int64_t itemType) const;
  bool stacks(int64_t itemType) const;
  int64_t freeGridsLocked(const Holder& h) const;
  std::optional<int64_t> firstFreeGrid(const Holder& h, int64_t packageType, int64_t limit) const;
  // The item of a package by id: its grid.
  std::optional<int64_t> find(const Holder& h, int64_t packageType, int64_t itemId) const;
  void sync(FeatureContext& ctx, int kind, int64_t packageType, int64_t grid, const Item& item) const;
  void sendAttributes(FeatureContext& ctx, Holder& h, const Profile& p) const;
  int64_t powerOf(const Holder& h, const Profile& p, int64_t roleId, int64_t* extraHp) const;
  void refuse(FeatureContext& ctx, const core::NetMessage& m, const std::string& why) const;
  void sendAll(FeatureContext& ctx);
  // A package's capacity (when it has one) and its full list.
  void sendPackage(FeatureContext& ctx, Holder& h, int64_t packageType);
  std::optional<std::string> giveLocked(FeatureContext& ctx, Holder& h, int64_t itemType, int64_t count);

  // Takes n of the bag item at a grid and tells the client.
  void consume(FeatureContext& ctx, std::map<int64_t, Item>& bag, int64_t grid, int64_t n) const;
  void onUse(FeatureContext& ctx, const core::NetMessage& m);
  void onWear(FeatureContext& ctx, const core::NetMessage& m);
  void onUnwear(FeatureContext& ctx, const core::NetMessage& m);
  void onStorePut(FeatureContext& ctx, const core::NetMessage& m);
  void onStoreGet(FeatureContext& ctx, const core::NetMessage& m);
  void onDiscard(FeatureContext& ctx, const core::NetMessage& m);
  // Splits `num` off a bag stack into a free grid of the bag.
  void onSplit(FeatureContext& ctx, const core::NetMessage& m);
  void onRecycle(FeatureContext& ctx, const core::NetMessage& m);
  void onTidy(FeatureContext& ctx, const core::NetMessage& m);
  void onQuery(FeatureContext& ctx, const core::NetMessage& m);

  mutable std::recursive_mutex mu_;
  std::map<int64_t, Holder> holders_;
  std::map<int64_t, UseHook> useHooks_;
  std::set<int64_t> keptOnUse_;
  std::vector<int64_t> entryPackages_;
  core::Value items_, itemDefaults_, recycling_, attributes_;
  int64_t nextId_ = 900000001;
  int64_t inUse_ = 0;
  // Last: the handlers go before anything they use.
  std::unique_ptr<FeatureRegistrations> regs_;
};

}  // namespace gameserver
