// The holiday events of the stand-in game server. The festival table names
// each event's modules; an event runs between its start and end on the
// server's clock, set by the calendar (schedule) or by a GM ("@festival
// <act> <seconds>" starts it for that long from now, "@festival <act> 0" ends
// it). Every player hears festival_info (all announced events with their
// times) when he enters the world and whenever an event starts or ends, with
// the step records (system data 1210 + act: key = module type, value = its
// step) of the running events.
//
// executeHoliydayEvent (act, module, index) is judged here, at the server's
// prices and limits, for the modules this server hosts: the login gift (1,
// once a day), the liveness gifts (4: today's recharged diamonds, today's
// liveness points, the event's holiday-boss kills at key 101; once a day
// each), the boss-kill gifts (6: the kills at key 101, once each), the exchange (2: the cost from the bag, the day's person_limit
// at key i and the event's global_limit at key 100 + i), the daily recharge
// tiers (5: today's recharge in yuan from the deposit record, once a day
// each), the continuous recharge (10: today's yuan counted by the event at
// key 2, claimed daily tiers in the bits of key 3, the days recharged for
// continuous goal k at key 10 + k, claimed continuous goals in the bits of
// key 20; a continuous goal is claimed with index daily count + k), the daily
// recharge tiers again (5: today's recharge in yuan from the deposit record, once a day
// each), the daily discount packs (12: the price from today's recharge tier,
// paid in ingots, times_limit a day at key i) and the cumulative spending
// (27: key 1 the ingots spent on the event's packs and shelves; the shelves
// (7) sell each day's chain of packs in turn, key s counting shelf s; the
// moon-cake exchange (8) takes every material of recipe i from the bag, at
// most its limit a day, key i counting), bits of key 2 the tiers
// claimed). The holiday boss (9) has no claim: its bosses stand on their map
// and their states go out as the boss list does (battle_boss_flush). A
// refusal is a system message of the server's own texts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"

namespace gameserver {

class Bag;
class Gm;
class ItemShop;
class Recharge;
class World;

class Festival {
 public:
  static constexpr int64_t kStepRecordBase = 1210;
  static constexpr int64_t kExecute = 53000;  // executeHoliydayEvent
  // The refusals' system messages.
  static constexpr int64_t kMsgNotOpen = 53000, kMsgClaimed = 53001, kMsgNotReached = 53002,
                           kMsgNoItems = 53003, kMsgLimit = 53004, kMsgNoIngots = 53005, kMsgBagFull = 53006,
                           kMsgNoSuchPrize = 53007;
  static constexpr int64_t kBossMap = 201;  // where the holiday bosses stand (the boss module's teleport)
  static constexpr size_t kMaxEvents = 32;
  // The longest a GM's command may run an event: a year.
  static constexpr int64_t kMaxGmDays = 366, kMaxGmSeconds = kMaxGmDays * 86400;

  Festival(GameServer& server, Bag& bag, ItemShop& shop);
  void installGmCommand(std::shared_ptr<Gm> gm);
  // Counts the recharges of the events' continuous-recharge modules (10):
  // key 2 today's yuan, key 10 + k the days whose recharge reached
  // continuous goal k's amount.
  void useRecharge(Recharge& recharge);

  // The calendar: an event between two instants of the server clock (ms);
  // false for an act type without a table row or an empty window.
  bool schedule(int64_t act, int64_t startMs, int64_t endMs);
  // Ends an event now (its window closes at the server clock's now).
  bool endNow(int64_t act);
  // Under the server's lock.
  bool lockedSchedule(World& w, int64_t act, int64_t startMs, int64_t endMs, int64_t nowMs);
  bool lockedEnd(World& w, int64_t act, int64_t nowMs);
  bool running(int64_t act, int64_t nowMs) const;
  // Whether a running event lists the item among its holiday items.
  bool listedByRunningEvent(int64_t itemType, int64_t nowMs) const;
  // A module's step in its event (1 unless set).
  void setStep(int64_t act, int64_t module, int64_t step);
  // The claims of the modules another feature hosts (the draws, boards and
  // returning players): the refusal, if any; that feature sends its records.
  using ModuleClaim =
      std::function<std::optional<int64_t>(FeatureContext& ctx, int64_t act, int64_t module, const core::Value& row, int64_t index)>;
  void hostModules(ModuleClaim claim) { moreModules_ = std::move(claim); }

 private:
  struct Event {
    int64_t startMs = 0, endMs = 0;
  };
  void announce(World& w, int64_t nowMs);
  std::vector<core::Value> infoArgs() const;
  void sendSteps(const std::function<void(const std::string&, const std::vector<core::Value>&)>& send, int64_t nowMs);
  void sendBosses(const std::function<void(const std::string&, const std::vector<core::Value>&)>& send, int64_t nowMs);
  void placeBosses(World& w, int64_t nowMs);
  void onExecute(FeatureContext& ctx, const core::NetMessage& m);
  void onTick(World& w, int64_t nowMs);
  void onKill(World& w, int64_t roleId, int64_t monsterType, int64_t nowMs);
  std::optional<int64_t> goalTier(FeatureContext& ctx, int64_t act, int64_t module, const core::Value& row, int64_t i);
  // The module row of an act type, nil without one.
  core::Value moduleRow(int64_t act, int64_t module) const;
  int64_t stepOf(int64_t act, int64_t module) const;
  bool moduleOpen(int64_t act, int64_t module, int64_t nowMs) const;
  int64_t openDay(int64_t act, int64_t nowMs) const;
  // The role's module record of a holiday module, its day keys reset at a new day.
  ModuleRecord& record(FeatureContext& ctx, int64_t module);
  std::optional<int64_t> claimLogin(FeatureContext& ctx, int64_t act, const core::Value& row);
  std::optional<int64_t> exchange(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> rechargeTier(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> recipe(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> buyShelf(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t s);
  void countSpending(FeatureContext& ctx, int64_t ingots);
  std::optional<int64_t> buyPack(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> spendTier(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  std::optional<int64_t> give(FeatureContext& ctx, const core::Value& items);
  std::optional<int64_t> continuousTier(FeatureContext& ctx, int64_t act, const core::Value& row, int64_t i);
  void lockedCredit(World& w, int64_t roleId, int64_t yuan, int64_t nowMs);
  ModuleRecord& lockedRecord(int64_t roleId, int64_t module, int64_t nowMs);
  int64_t todayYuan(FeatureContext& ctx) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value table_;
  std::map<int64_t, Event> events_;
  std::map<std::pair<int64_t, int64_t>, int64_t> steps_;
  std::set<int64_t> lastRunning_;
  std::set<int64_t> bossesPlaced_;  // act types whose bosses stand
  std::map<std::pair<int64_t, int64_t>, int64_t> dayOf_;  // (role, module) -> the day its day keys belong to
  GameServer::FeatureHandler nextTalk_;
  ModuleClaim moreModules_;
  friend class FestivalDraws;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
