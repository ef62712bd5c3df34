// The welfare hall on the stand-in game server: the day's online time and
// its rewards, the weekly online bound diamonds, the monthly sign-in and its
// accumulated tiers, the fifteen login days and their rewards, and gift
// codes. The server keeps every record and counts every day and second
// itself; a claim is granted only when its own records allow it, and is
// refused with the server's messages otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

// Whether the client may write a module record of this type with
// set_module_data: its own settings and marks. Every record the server
// keeps for a feature (recharges, welfare, counters) is the server's alone.
bool clientMayWrite(int64_t moduleType);
// Whether a client's write of those keys and values is sound for its type
// (the guide's flags: positive ids, value 1, a bounded record).
inline constexpr size_t kMaxFlagsPerWrite = 16, kMaxFlags = 1024;
inline constexpr int64_t kMaxFlagId = 100000000;
bool clientWriteValid(int64_t moduleType, const std::vector<int64_t>& keys, const std::vector<int64_t>& values,
                      size_t storedKeys);

class Welfare {
 public:
  static constexpr int64_t kMsgSigned = 23010;      // signed in already today
  static constexpr int64_t kMsgTierShort = 23011;   // too few sign-ins for the tier
  static constexpr int64_t kMsgTaken = 23012;       // claimed already
  static constexpr int64_t kMsgOnlineShort = 23013; // too little time online today
  static constexpr int64_t kMsgBagFull = 23014;
  static constexpr int64_t kMsgNoDay = 23015;       // a login day not reached, or no recharge on it
  static constexpr int64_t kMsgBadCode = 23016;
  static constexpr int64_t kMsgCodeUsed = 23017;
  static constexpr int64_t kMsgNoWeekly = 23018;    // nothing earned last week
  static constexpr int64_t kMsgNoNotice = 41500;    // no update reward for this server
  static constexpr int64_t kMsgNotBeforeMerge = 47000;  // the role was made on or after the merge day
  static constexpr int64_t kLoginDays = 15;
  static constexpr int64_t kWeekHourCap = 70;

  // A gift code: its group (one code of a group per role) and its prize.
  struct GiftCode {
    int64_t group = 0;
    std::vector<int64_t> items, counts;
  };

  Welfare(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  void addCode(const std::string& code, GiftCode gift);
  // A code word of the star envoy's page: taken once a role, its prize the star reward's.
  void addStarCode(const std::string& code);
  // A code word of the follow reward (request type 2): the row's reward, once a role (key 2).
  void addFollowCode(const std::string& code);

  // A role's VIP level: a sign-in day with a VIP double pays twice from it.
  std::function<int64_t(int64_t roleId)> vipOf;
  // The count of a sign-in day's reward for a role of VIP `vip`.
  static int64_t signCount(const core::Value& row, int64_t vip);

 private:
  void onEnter(FeatureContext& ctx);
  // Today's online seconds, the session's time folded into the record.
  int64_t foldOnline(FeatureContext& ctx);
  void onOnlineAward(FeatureContext& ctx, int64_t id);
  void onOnlineWeek(FeatureContext& ctx);
  void onSignIn(FeatureContext& ctx);
  void onSignTier(FeatureContext& ctx, int64_t tier);
  void onLoginAward(FeatureContext& ctx, int64_t day, int64_t kind);
  void onCode(FeatureContext& ctx, int64_t type, const std::string& code);
  // The update notice serving the server's merge count, when its update came
  // after the server opened: only then has it a reward for this server.
  core::Value updateNotice() const;
  void onPlacard(FeatureContext& ctx);
  // The merge notice's reward: once a merge date, for a role made on an
  // earlier day than the merge, from the first row serving the merge count.
  void onMergePlacard(FeatureContext& ctx);
  bool grant(FeatureContext& ctx, const core::Value& items, const core::Value& counts);
  static core::Value numbers(const core::Value& list, int64_t otherwise);
  void refuse(FeatureContext& ctx, int64_t msg) const;

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value online_, signDays_, signTiers_, loginDays_, notices_;
  std::map<int64_t, int64_t> since_;  // role -> server ms its online time was last folded
  std::map<std::string, GiftCode> codes_;
  std::set<std::string> starCodes_;
  core::Value star_;  // the star reward's row
  std::set<std::string> followCodes_;
  core::Value follow_;  // the follow reward's row
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
