// The daily tasks on the stand-in game server, kept per role in its module
// records and judged as the real server judges them: the experience and
// prestige tasks (accept, advance by kills, finish at once for a price, hand
// in, buy more attempts; the experience task's five free attempts a day grow
// with the VIP privileges), the
// bounty tasks (kills and gatherings advance them; claims of a task, a quick
// finish and the score ladder's tiers are refused unless earned), and the
// dragon-hill slots. Every record is a record of one day on the server's
// calendar (UTC+8): at the day change each role in the world gets fresh
// records, and a record of an earlier day reads as a new one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <optional>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class DailyTasks {
 public:
  // Module types of the records.
  static constexpr int64_t kExpTask = 0;
  static constexpr int64_t kMasterTask = 189;
  static constexpr int64_t kDragonHill = 128;
  static constexpr int64_t kBounty = 213;
  // The server's calendar is UTC+8.
  static constexpr int64_t kZoneSeconds = 8 * 3600;
  // Free attempts of the experience task a day.
  static constexpr int64_t kExpFreeAttempts = 5;
  static constexpr int64_t kMaxBuy = 10;
  // Coins for one more experience-task attempt.
  static constexpr int64_t kExpAttemptPrice = 20000;
  // Diamonds for one more prestige-task attempt.
  static constexpr int64_t kMasterAttemptPrice = 20;
  // A quick finish: bound diamonds for the experience task, diamonds for the
  // prestige task.
  static constexpr int64_t kExpQuickFinishPrice = 20;
  static constexpr int64_t kMasterQuickFinishPrice = 30;
  // Finishing every attempt left at once is paid per attempt at the price of
  // the task's stage of the server's age (the task step table's `gold`):
  // bound diamonds for the experience task, diamonds for the prestige task;
  // open from a VIP level or a reincarnation level (either does).
  static constexpr int64_t kExpOneKeyVip = 3, kExpOneKeyMetem = 2;
  static constexpr int64_t kMasterOneKeyVip = 4, kMasterOneKeyMetem = 3;
  // Record keys of a daily-task record that only the server fills.
  static constexpr int64_t kKeyProgress = 7;
  // VIP level a bounty quick finish needs.
  static constexpr int64_t kQuickFinishVip = 3;

  // One bounty task: what advances it (kill any monster, gather a kind of
  // object, or nothing the world reports).
  enum class Counts { Kills, Herbs, Mines, Nothing };
  struct BountyTask {
    int64_t id = 0, target = 1, score = 0;
    Counts counts = Counts::Kills;
  };
  static const std::vector<BountyTask>& bountyTasks();
  // The score each tier of the ladder needs, in tier order.
  static const std::vector<int64_t>& ladderScores();
  // The daily tasks that can be accepted: task id -> kills to make.
  static const std::map<int64_t, int64_t>& dailyGoals();

  // yyyymmdd of a server instant on the server's calendar.
  static int64_t dayOf(int64_t nowMs);

  explicit DailyTasks(GameServer& server);
  DailyTasks(const DailyTasks&) = delete;
  DailyTasks& operator=(const DailyTasks&) = delete;

  // A role's VIP level as this server keeps it (0 unless set).
  void setVip(int64_t roleId, int64_t level);
  // A role's VIP level as the privileges keep it (unset: the level set above),
  // whose privileges add free attempts of the experience task.
  std::function<int64_t(int64_t roleId)> vipOf;
  // A role's reincarnation level (0 unless set), which opens the one-key finish.
  std::function<int64_t(int64_t roleId)> metemLevel;
  // The experience task's free attempts a day of a role: five and what its
  // VIP level's privilege row adds.
  int64_t expFreeAttempts(int64_t roleId) const;
  // The diamonds and bound diamonds the prestige task's attempts and the quick
  // finishes are paid with; without them those are refused for want of money.
  // The shop must outlive this feature.
  void usePurse(ItemShop& shop) { purse_.emplace(shop); }

  // The rules, on a role's records (`records` gives a record of a type,
  // brought to `day` already). They change the records only when accepted.
  using Records = std::function<ModuleRecord&(int64_t type)>;
  // `vipAttempts`: the experience task's free attempts the VIP level adds.
  static Refusal accept(const Records& records, int64_t taskId, int64_t vipAttempts = 0);
  static Refusal submit(const Records& records, int64_t taskId, int64_t multiple);
  // `coins` pays the experience task's attempts, `diamonds` the prestige task's.
  static Refusal buy(const Records& records, int64_t taskId, int64_t count, int64_t& coins, int64_t& diamonds);
  // Completes the accepted task at once: `boundDiamonds` pays the experience
  // task's, `diamonds` the prestige task's.
  static Refusal quickFinish(const Records& records, int64_t taskId, int64_t& boundDiamonds, int64_t& diamonds);
  // Finishes every attempt of the task's kind left today at once, the
  // running task with them (its id goes to `ended`, 0 when none ran):
  // `multiple` must be 1; `vipAttempts` as for accepting.
  struct Standing {
    int64_t vip = 0, metem = 0, vipAttempts = 0;
  };
  // `perAttempt`: the stage's price of one attempt (oneKeyPrice), none when
  // the tables give the kind no stage.
  static Refusal oneKeyFinish(const Records& records, int64_t taskId, int64_t multiple, const Standing& who,
                              std::optional<int64_t> perAttempt, int64_t& boundDiamonds, int64_t& diamonds,
                              int64_t& ended);
  // The price of one attempt of a task kind (its id / 100000) on a server
  // day (1 on the opening day) in a task step table: the `gold` of the
  // kind's first row whose days hold the day, else of its last row; none
  // without rows or a price.
  static std::optional<int64_t> oneKeyPrice(const core::Value& steps, int64_t kind, int64_t openDay);
  static Refusal claimBounty(const Records& records, int64_t id, int64_t op, int64_t vip);
  static Refusal takeDragonHill(const Records& records, int64_t slot);
  // A record of an earlier day (or none) starts again for `day`.
  static void toDay(ModuleRecord& r, int64_t day);

 private:
  void onKill(World::Player& p, int64_t nowMs);
  core::Value steps_;  // the task step table
  void onGather(World::Player& p, const World::Interactive& i, int64_t nowMs);
  void onTick(World& w, int64_t nowMs);
  Records lockedRecords(int64_t roleId, int64_t day);

  GameServer& server_;
  std::map<int64_t, int64_t> vip_;
  core::Value privileges_;
  int64_t lastDay_ = 0;
  std::optional<Purse> purse_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
