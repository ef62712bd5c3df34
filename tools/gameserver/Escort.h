// The escort of the stand-in game server. The escort master's talk (either
// of the two masters) offers a cart, three a day; taking it places the role's cart beside it (carriage_info) and opens
// the escort record (module 113, keys as below). The cart moves only by the
// owner's carriage_move steps, each one cell, and only while the owner is
// near. Handing in: talking to the hand-in NPC with the cart beside him
// pays the grade's reward and ends the escort. convoy_carriage operations:
// 1 fly to the cart (30-s cooldown), 2 call for help (own id only, once per
// 30 s), 3 hide the cart (once), 4 give up. A scripted robber may take a
// cart (rob): the record says robbed and the cart goes. Running out of time
// ends the escort as well.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Escort {
 public:
  static constexpr int64_t kMasterNpc = 10251, kEnvoyNpc = 10325, kHandInNpc = 10252;
  static constexpr int64_t kRecord = 113;
  // Record keys.
  static constexpr int64_t kAcceptLevel = 1, kCurLevel = 2, kEndTime = 3, kFly = 4, kHide = 5, kCarId = 6, kHp = 7,
                           kInsured = 8, kRobbed = 9, kGaveUp = 10, kLeftToday = 11;
  static constexpr int64_t kPerDay = 3;
  // convoy_carriage operations.
  static constexpr int64_t kOpFly = 1, kOpHelp = 2, kOpHide = 3, kOpGiveUp = 4;
  static constexpr int64_t kTakeEvent = 1;
  static constexpr int64_t kCarHp = 300, kEscortSecs = 1800, kCooldownSecs = 30;
  static constexpr int kOwnerReach = 7, kHandInReach = 3;

  explicit Escort(GameServer& server);
  // Its tick watcher stops and its handlers go with it.
  ~Escort();
  Escort(const Escort&) = delete;
  Escort& operator=(const Escort&) = delete;

  // A scripted robber takes the role's cart; false when it has none.
  bool rob(int64_t roleId);
  // --- for tests (they take the server's lock) ---
  std::optional<World::Cell> cartCell(int64_t roleId) const;
  int64_t handedIn(int64_t roleId) const;

 private:
  struct Cart {
    int64_t actorId = 0, level = 1;
    int mapId = 0;
    World::Cell cell;
    int64_t nextHelpMs = 0;
    int64_t helpUntil = 0;  // server seconds at which the standing call for help ends, 0 none
  };
  // Tells the role's fellow guild members his call for help: its end, or 0 when it is withdrawn.
  static void tellGuild(World& w, int64_t roleId, int64_t until);
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal take(FeatureContext& ctx);
  Refusal handIn(FeatureContext& ctx);
  Refusal step(FeatureContext& ctx, int64_t cartId, int64_t dir);
  Refusal operate(FeatureContext& ctx, int64_t op, int64_t arg);
  // Ends the escort: the cart goes, the record keeps only the ending's flag.
  void end(World& w, int64_t roleId, int64_t flagKey);
  void onTick(World& w, int64_t nowMs);
  // The escorts the role may still take on the day of `nowMs`.
  int64_t leftToday(int64_t roleId, int64_t nowMs);

  GameServer& server_;
  std::map<int64_t, int64_t> rewardOf_;  // grade -> coins
  std::map<int64_t, Cart> carts_;        // owner -> cart
  std::map<int64_t, bool> talking_;
  std::map<int64_t, int64_t> handedIn_;  // owner -> escorts handed in
  struct Taken {
    int64_t day = 0, count = 0;  // the day (yyyymmdd) and the carts taken on it
  };
  std::map<int64_t, Taken> taken_;  // role -> the day's carts
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // False once the escort goes: its tick watcher, kept by the world, then does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Last: the handlers go before anything they use.
  std::unique_ptr<FeatureRegistrations> regs_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
