/*
 * Answers the welfare hall's claims: a handler checks the role's module record and a config row,
 * grants the prize, marks the claim and sends the record back. The grant comes before the mark, so
 * a prize that cannot be given leaves the claim open. Entering the game moves the login count,
 * resets the online record on a new day and sets since_, from which foldOnline later counts
 * seconds. Dates are whole numbers such as 20260305, so dividing by 100 leaves the month. Two free
 * functions judge which records a client may write, and with what values.
 */
#include "tools/gameserver/Welfare.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// The online-time record's keys.
constexpr int64_t kOnDate = 0, kOnTotal = 10, kOnToday = 11, kOnLastWeek = 12, kOnThisWeek = 13;
// The sign-in record's keys.
constexpr int64_t kSignDate = 0, kSignLast = 1, kSignCount = 100;
// The login-days record's keys: the day count, the claimed login rewards and
// recharge rewards (bit d-1 for day d), and the date the count was last moved.
constexpr int64_t kLoginCount = 1, kLoginTaken = 2, kChargeTaken = 6, kLoginDate = 7;
constexpr int64_t kWeekFactor = 200;  // bound diamonds per online hour
// The version record's key: the update reward taken (1) or offered (0).
constexpr int64_t kVersionTaken = 1;
constexpr int64_t kVersionMergeTaken = 2;  // the merge date whose merge reward was taken
constexpr int64_t kMergeCountType = 5013;
// The star envoy's code requests, and the take-code record's key counting its reward.
constexpr int64_t kStarRequest = 3, kStarTaken = 3;
constexpr int64_t kFollowRequest = 2, kFollowTaken = 2;

// An argument that is no number reads as 0, which is out of range as a tier or a login day and so
// refused.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
}  // namespace

// An allow-list: a record type stays closed to the client until it is named here.
bool clientMayWrite(int64_t moduleType) {
  static const std::set<int64_t> kClientTypes = {
      MT::MODULE_TYPE_C_DEFINE_HUISHOU, MT::MODULE_TYPE_C_DEFINE_SET,   MT::MODULE_TYPE_C_DEFINE_SKILL_STATUS,
      MT::MODULE_TYPE_FIRSRT_SKILL,     MT::MODULE_TYPE_FIX_VIP_MES,    MT::MODULE_TYPE_HUISHOU_AUTO,
      MT::MODULE_TYPE_MARKEXPTASKTAG,   MT::MODULE_TYPE_MARKTAG,        MT::MODULE_TYPE_PF_GAMEID,
      MT::MODULE_TYPE_PLAYER_SET,       MT::MODULE_TYPE_SCENESET,       MT::MODULE_TYPE_BOSS_NOTICE,
      // The shop's VIP seen marks and the prayers' VIP invitation flags.
      MT::MODULE_TYPE_Mall_VIP,         MT::MODULE_TYPE_PRAYlUCKY,
      // The new-player guide's done flags and its gameplay-push flags.
      MT::MODULE_TYPE_GUIDE_TAG,        MT::MODULE_TYPE_SYSPUSHTAG,
      // The holiday exchanges' reminder ticks.
      MT::MODULE_TYPE_FESIVAL_2_SET,    MT::MODULE_TYPE_FESIVAL_8_SET,
      // The daily first charge's guide pop-up counter.
      MT::MODULE_TYPE_MEIRICHARGETIP,
      // The login days with a recharge (checked against the deposit record).
      MT::MODULE_TYPE_LOGIN_CHARGE};
  return kClientTypes.count(moduleType) != 0;
}

// keys[i] goes with values[i], so the caller must pass lists of equal length. storedKeys is how
// many keys the record holds before this write.
bool clientWriteValid(int64_t moduleType, const std::vector<int64_t>& keys, const std::vector<int64_t>& values,
                      size_t storedKeys) {
  // The guide pop-up counter: key 0 a day (yyyymmdd), key 1 its showings that day.
  if (moduleType == MT::MODULE_TYPE_MEIRICHARGETIP) {
    if (keys.size() != 2 || keys[0] != 0 || keys[1] != 1) return false;
    return values[0] >= 19700101 && values[0] <= 99991231 && values[1] >= 0 && values[1] <= 1000;
  }
  // The flag rules bind just these two types. Stored and sent keys are added up without looking
  // for repeats: with 1010 stored, a write of 14 passes the limit and one of 15 is refused.
  if (moduleType != MT::MODULE_TYPE_GUIDE_TAG && moduleType != MT::MODULE_TYPE_SYSPUSHTAG) return true;
  // A done flag is set, never cleared: keys are guide or row ids, the value is 1.
  if (keys.size() > kMaxFlagsPerWrite || storedKeys + keys.size() > kMaxFlags) return false;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] <= 0 || keys[i] > kMaxFlagId || values[i] != 1) return false;
  return true;
}

// The tables are read before anything is registered, so a handler finds them loaded. The handlers
// capture this, so the object must stay at its address while they are registered.
Welfare::Welfare(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  online_ = tables::read(cfg + "OnlineTimeData.txt", "OnlineTimeData");
  signDays_ = tables::read(cfg + "SignDayData.txt", "SignDayData");
  signTiers_ = tables::read(cfg + "SignAccumulateData.txt", "SignAccumulateData");
  loginDays_ = tables::read(cfg + "CumulativeLoginData.txt", "CumulativeLoginData");
  notices_ = tables::read(cfg + "NoticeAwardData.txt", "NoticeAwardData");
  // The fields are group, item types and counts, paired by position: one of 3190001 and 100 of
  // type 3.
  addCode("WELFARE2026", {1, {3190001, 3}, {1, 100}});
  star_ = tables::read(cfg + "SuperStarData.txt", "SuperStarData").get(int64_t{0});
  follow_ = tables::read(cfg + "WechatAccessData.txt", "WechatAccessData").get(int64_t{0});
  addStarCode("XINGSHI2026");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  // Wraps a handler so that it runs only once the connection has a role; with roleId 0 the request
  // fails with code 1 and no record is touched. f is captured by copy because it must outlive this
  // constructor.
  auto in = [](auto f) {
    return [f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return ctx.failed(m.id, 1);
      f(ctx, m);
    };
  };
  registrations_.addHandler(server, "flush_onlie_time", in([this](FeatureContext& ctx, const core::NetMessage&) {
    foldOnline(ctx);
    ctx.sendModule(MT::MODULE_TYPE_ONLINE_TIME);
  }));
  registrations_.addHandler(server, "get_online_award", in([this](FeatureContext& c, const core::NetMessage& m) { onOnlineAward(c, arg(m, 0)); }));
  registrations_.addHandler(server, "take_online_week", in([this](FeatureContext& c, const core::NetMessage&) { onOnlineWeek(c); }));
  // The day signed is the server's own: the client's day number is not used.
  registrations_.addHandler(server, "get_signin_award", in([this](FeatureContext& c, const core::NetMessage&) { onSignIn(c); }));
  registrations_.addHandler(server, "get_signin_times", in([this](FeatureContext& c, const core::NetMessage& m) { onSignTier(c, arg(m, 0)); }));
  registrations_.addHandler(server, "take_multi_login_award",
                    in([this](FeatureContext& c, const core::NetMessage& m) { onLoginAward(c, arg(m, 0), arg(m, 1)); }));
  registrations_.addHandler(server, "take_placard", in([this](FeatureContext& c, const core::NetMessage&) { onPlacard(c); }));
  registrations_.addHandler(server, "take_merge_placard", in([this](FeatureContext& c, const core::NetMessage&) { onMergePlacard(c); }));
  registrations_.addHandler(server, "activity_code", in([this](FeatureContext& c, const core::NetMessage& m) {
    onCode(c, arg(m, 0), m.at(1).isString() ? m.at(1).asString() : std::string());
  }));
}

// Adding a code again replaces its gift but does not reopen claims, which are kept by group in
// each role's record.
void Welfare::addCode(const std::string& code, GiftCode gift) { codes_[code] = std::move(gift); }
void Welfare::addStarCode(const std::string& code) { starCodes_.insert(code); }
void Welfare::addFollowCode(const std::string& code) { followCodes_.insert(code); }

void Welfare::refuse(FeatureContext& ctx, int64_t msg) const { ctx.send("system_msg", {Value(msg), Value::array()}); }

// A list of numbers given as text (or as numbers); an entry that is neither
// reads as `otherwise`.
Value Welfare::numbers(const Value& list, int64_t otherwise) {
  // Lists count from 1. Text must be 1 to 18 digits, which stoll can hold without overflow: "25"
  // gives 25, while "-5" or a 19-digit text gives `otherwise`. Bad entries are replaced and not
  // dropped, so items and counts stay paired by position.
  Value out = Value::array();
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value v = list.get(static_cast<int64_t>(i));
    int64_t n = otherwise;
    if (v.isNumber()) {
      n = v.asInt();
    } else if (v.isString() && !v.asString().empty() && v.asString().size() <= 18 &&
               v.asString().find_first_not_of("0123456789") == std::string::npos) {
      n = std::stoll(v.asString());
    }
    out.push(Value(n));
  }
  return out;
}

// givePrize returns a false value on success; any other result is answered as a full bag. On false
// the caller must return without marking the claim.
bool Welfare::grant(FeatureContext& ctx, const Value& items, const Value& counts) {
  if (!givePrize(ctx, bag_, purse_, items, counts)) return true;
  refuse(ctx, kMsgBagFull);
  return false;
}

// Runs at each entry, so the daily changes hang on a stored date: a second entry on the same day
// moves nothing. A new role's date is 0, which differs from today, so its first entry makes the
// login count 1.
void Welfare::onEnter(FeatureContext& ctx) {
  const int64_t today = dayStamp(ctx.nowMs);
  ModuleRecord& login = ctx.module(MT::MODULE_TYPE_LOGIN_DAYS);
  if (login.ints[kLoginDate] != today) {
    login.ints[kLoginDate] = today;
    login.ints[kLoginCount] += 1;
  }
  ModuleRecord& on = ctx.module(MT::MODULE_TYPE_ONLINE_TIME);
  if (on.ints[kOnDate] != today) {  // a new day: the day's seconds and claims start again
    // Keys 1 to 4 are claim flags set by onOnlineAward under the row's id. The week's and the
    // overall seconds are left alone.
    for (int64_t k = 1; k <= 4; ++k) on.ints.erase(k);
    on.ints[kOnToday] = 0;
    on.ints[kOnDate] = today;
  }
  // Restarts the session clock, so the time spent away is not counted by the next fold.
  since_[ctx.roleId] = ctx.nowMs;
  // A role of a server opened before the update may take the update's reward once.
  ModuleRecord& version = ctx.module(MT::MODULE_TYPE_VERSION);
  // Written only when absent: overwriting a 1 would offer a taken reward again.
  if (updateNotice().isTable() && !version.ints.count(kVersionTaken)) version.ints[kVersionTaken] = 0;
  for (int64_t type : {MT::MODULE_TYPE_LOGIN_DAYS, MT::MODULE_TYPE_ONLINE_TIME, MT::MODULE_TYPE_SIGN_IN,
                       MT::MODULE_TYPE_VERSION, MT::MODULE_TYPE_TAKE_ACTIVE_CODE})
    ctx.sendModule(type);
}

// Adds the time since the last fold to the day, the week and the total, and returns the day's
// seconds. The record stands still between folds, so a check on today's seconds must call this
// first.
int64_t Welfare::foldOnline(FeatureContext& ctx) {
  ModuleRecord& on = ctx.module(MT::MODULE_TYPE_ONLINE_TIME);
  const int64_t today = dayStamp(ctx.nowMs);
  // The day can turn while the role stays online, with no entry to reset the record, so the reset
  // is repeated here.
  if (on.ints[kOnDate] != today) {
    for (int64_t k = 1; k <= 4; ++k) on.ints.erase(k);
    on.ints[kOnToday] = 0;
    on.ints[kOnDate] = today;
  }
  auto it = since_.find(ctx.roleId);
  const int64_t from = it == since_.end() ? ctx.nowMs : it->second;
  // Only whole seconds are folded, and the clock moves on by just those: after 2500 ms, 2 seconds
  // are added and 500 ms wait for the next fold. Setting it to now would lose that rest at each
  // call. A clock that ran backwards adds 0.
  const int64_t seconds = std::max<int64_t>(0, (ctx.nowMs - from) / 1000);
  since_[ctx.roleId] = from + seconds * 1000;
  on.ints[kOnToday] += seconds;
  on.ints[kOnTotal] += seconds;
  on.ints[kOnThisWeek] += seconds;
  return on.ints[kOnToday];
}

void Welfare::onOnlineAward(FeatureContext& ctx, int64_t id) {
  const Value row = online_.isTable() ? online_.get(id) : Value();
  if (!row.isTable()) return refuse(ctx, kMsgOnlineShort);
  // Folding comes before the claim flag is read, as it may clear yesterday's flags; otherwise a
  // claim after midnight could be refused as taken.
  const int64_t seconds = foldOnline(ctx);
  ModuleRecord& on = ctx.module(MT::MODULE_TYPE_ONLINE_TIME);
  if (on.ints[id] == 1) return refuse(ctx, kMsgTaken);
  if (seconds < row.get("time").asInt()) return refuse(ctx, kMsgOnlineShort);
  if (!grant(ctx, row.get("prize_item"), row.get("prize_num"))) return;
  on.ints[id] = 1;
  ctx.sendModule(MT::MODULE_TYPE_ONLINE_TIME);
}

// Pays 200 for each whole hour up to 70: 10000 seconds are 2 hours and give 400, and the cap gives
// 14000. Under 3600 seconds is refused. Setting the seconds to 0 after the grant is the claim
// mark, so a repeated request finds no hours.
void Welfare::onOnlineWeek(FeatureContext& ctx) {
  ModuleRecord& on = ctx.module(MT::MODULE_TYPE_ONLINE_TIME);
  const int64_t hours = std::min(kWeekHourCap, on.ints[kOnLastWeek] / 3600);
  if (hours <= 0) return refuse(ctx, kMsgNoWeekly);
  const int64_t bound = hours * kWeekFactor;
  if (!grant(ctx, Value::array({Value(int64_t{4})}), Value::array({Value(bound)}))) return;
  on.ints[kOnLastWeek] = 0;
  ctx.sendModule(MT::MODULE_TYPE_ONLINE_TIME);
}

void Welfare::onSignIn(FeatureContext& ctx) {
  const int64_t today = dayStamp(ctx.nowMs);
  ModuleRecord& sign = ctx.module(MT::MODULE_TYPE_SIGN_IN);
  // 20260131 and 20260201 give 202601 and 202602, so the first sign-in of February is day 1 again.
  // If the grant below fails, the old date stays and the next try simply repeats the reset.
  if (sign.ints[kSignDate] / 100 != today / 100) {  // a new month: the count and the tiers start again
    sign.ints[kSignCount] = 0;
    for (int64_t t = 1; t <= 5; ++t) sign.ints.erase(kSignCount + t);
  }
  if (sign.ints[kSignLast] == today) return refuse(ctx, kMsgSigned);
  const int64_t day = sign.ints[kSignCount] + 1;
  const Value row = signDays_.isTable() ? signDays_.get(day) : Value();
  const int64_t vip = vipOf ? vipOf(ctx.roleId) : 0;
  // A day without a table row still counts as signed, with no prize.
  if (row.isTable() && !grant(ctx, Value::array({Value(row.get("itemtype").asInt())}), Value::array({Value(signCount(row, vip))})))
    return;
  sign.ints[kSignDate] = today;
  sign.ints[kSignLast] = today;
  sign.ints[kSignCount] = day;
  ctx.sendModule(MT::MODULE_TYPE_SIGN_IN);
}

// A double_vip below 1 means no doubling. With num 5 and double_vip 3, VIP 3 gets 10 and VIP 2
// gets 5.
int64_t Welfare::signCount(const Value& row, int64_t vip) {
  const int64_t num = row.get("num").asInt();
  const int64_t needed = row.get("double_vip").asInt();
  return needed >= 1 && vip >= needed ? num * 2 : num;
}

void Welfare::onSignTier(FeatureContext& ctx, int64_t tier) {
  // The five tiers need 2, 5, 10, 17 and 26 sign-ins; the table row keyed
  // by that count holds the prize.
  static constexpr int64_t kTierCounts[] = {2, 5, 10, 17, 26};
  if (tier < 1 || tier > 5) return refuse(ctx, kMsgTierShort);
  const int64_t needed = kTierCounts[tier - 1];
  const Value row = signTiers_.isTable() ? signTiers_.get(needed) : Value();
  if (!row.isTable()) return refuse(ctx, kMsgTierShort);
  ModuleRecord& sign = ctx.module(MT::MODULE_TYPE_SIGN_IN);
  // Last month's count and tier flags stay in the record until the next sign-in clears them, so
  // both are ignored unless the date is of this month.
  const bool thisMonth = sign.ints[kSignDate] / 100 == dayStamp(ctx.nowMs) / 100;
  const int64_t count = thisMonth ? sign.ints[kSignCount] : 0;
  if (sign.ints[kSignCount + tier] == 1 && thisMonth) return refuse(ctx, kMsgTaken);
  if (count < needed) return refuse(ctx, kMsgTierShort);
  if (!grant(ctx, row.get("itemtype"), row.get("num"))) return;
  sign.ints[kSignCount + tier] = 1;
  ctx.sendModule(MT::MODULE_TYPE_SIGN_IN);
}

// Kind 1 is the login reward and kind 2 the recharge reward, each with its own claim bits and
// prize columns.
void Welfare::onLoginAward(FeatureContext& ctx, int64_t day, int64_t kind) {
  ModuleRecord& login = ctx.module(MT::MODULE_TYPE_LOGIN_DAYS);
  const Value row = loginDays_.isTable() ? loginDays_.get(day) : Value();
  if (day < 1 || day > kLoginDays || day > login.ints[kLoginCount] || !row.isTable() || (kind != 1 && kind != 2))
    return refuse(ctx, kMsgNoDay);
  const int64_t key = kind == 1 ? kLoginTaken : kChargeTaken;
  // Day 1 is bit 0 and day 15 is bit 14. The range check above must come first, since a shift by a
  // negative or too large count is undefined.
  const int64_t bit = int64_t{1} << (day - 1);
  if (login.ints[key] & bit) return refuse(ctx, kMsgTaken);
  // The recharge reward of a day wants the recharge the server marked on that login day, and
  // is taken on that day only.
  if (kind == 2 && (day != login.ints[kLoginCount] || ctx.module(MT::MODULE_TYPE_LOGIN_CHARGE).ints[day] <= 0))
    return refuse(ctx, kMsgNoDay);
  if (!grant(ctx, row.get(kind == 1 ? "prize_item" : "prize_item2"), row.get(kind == 1 ? "prize_num" : "prize_num2"))) return;
  login.ints[key] |= bit;
  ctx.sendModule(MT::MODULE_TYPE_LOGIN_DAYS);
}

// The type picks the code list: 3 the star codes, 2 the follow codes, any other value the gift
// codes. The code is checked before the claim, so an unknown one is refused as bad even when the
// reward is already taken.
void Welfare::onCode(FeatureContext& ctx, int64_t type, const std::string& code) {
  // The star envoy's page: its own code words, its reward once a role (key 3 counts it).
  if (type == kStarRequest) {
    if (code.empty() || code.size() > 64 || !starCodes_.count(code) || !star_.isTable()) return refuse(ctx, kMsgBadCode);
    ModuleRecord& taken = ctx.module(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
    if (taken.ints[kStarTaken] > 0) return refuse(ctx, kMsgCodeUsed);
    Value counts = Value::array();
    const Value amount = star_.get("amount");
    for (size_t i = 1; i <= star_.get("award").size(); ++i) {
      const Value n = amount.get(static_cast<int64_t>(i));
      // atoll gives 0 for text without a leading number, and the floor of 1 turns that into a
      // single item. An amount given as a number is used unchanged.
      counts.push(Value(n.isNumber() ? n.asInt() : std::max<int64_t>(1, std::atoll(n.asString().c_str()))));
    }
    if (!grant(ctx, star_.get("award"), counts)) return;
    taken.ints[kStarTaken] += 1;
    return ctx.sendModule(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
  }
  // The follow window's code words: the channel's follow reward, once a role.
  if (type == kFollowRequest) {
    if (code.empty() || code.size() > 64 || !followCodes_.count(code) || !follow_.isTable()) return refuse(ctx, kMsgBadCode);
    ModuleRecord& taken = ctx.module(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
    if (taken.ints[kFollowTaken] > 0) return refuse(ctx, kMsgCodeUsed);
    if (!grant(ctx, numbers(follow_.get("award"), 0), numbers(follow_.get("amount"), 1))) return;
    taken.ints[kFollowTaken] += 1;
    return ctx.sendModule(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
  }
  auto it = codes_.find(code);
  if (code.empty() || code.size() > 64 || it == codes_.end()) return refuse(ctx, kMsgBadCode);
  ModuleRecord& taken = ctx.module(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
  // Claims are kept by group: two codes of group 1 share key 101, so taking one uses up the other.
  // For groups from 0 up, the offset keeps clear of the star and follow keys.
  const int64_t key = 100 + it->second.group;
  if (taken.ints[key] > 0) return refuse(ctx, kMsgCodeUsed);
  Value items = Value::array(), counts = Value::array();
  for (int64_t t : it->second.items) items.push(Value(t));
  for (int64_t n : it->second.counts) counts.push(Value(n));
  if (!grant(ctx, items, counts)) return;
  taken.ints[key] = 1;
  ctx.sendModule(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
}

namespace {
// A notice's reward entries {item, num} as the parallel lists a grant takes.
std::pair<Value, Value> noticeAward(const Value& list, const char* itemField) {
  Value items = Value::array(), nums = Value::array();
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    items.push(Value(e.get(itemField).asInt()));
    nums.push(Value(e.get("num").asInt()));
  }
  return {items, nums};
}
}  // namespace

Value Welfare::updateNotice() const {
  const int64_t merges = server_.lockedSystemInt(kMergeCountType, 1);
  Value found;
  // When several rows serve the merge count, the last one visited wins, as found is overwritten.
  tables::eachRow(notices_, [&](const core::Key&, const Value& row) {
    if (row.get("kind").asInt() != 1) return;
    if (merges < row.get("min_merge_count").asInt() || merges > row.get("max_merge_count").asInt()) return;
    found = row;
  });
  // An update dated the same as the server's start, or earlier, gives an empty Value, which
  // callers detect with isTable.
  if (!found.isTable() || found.get("server_data").asInt() <= server_.startDate()) return Value();
  return found;
}

void Welfare::onPlacard(FeatureContext& ctx) {
  const Value row = updateNotice();
  if (!row.isTable()) return refuse(ctx, kMsgNoNotice);
  ModuleRecord& version = ctx.module(MT::MODULE_TYPE_VERSION);
  if (version.ints[kVersionTaken] > 0) return refuse(ctx, kMsgTaken);
  const auto [items, nums] = noticeAward(row.get("award"), "itemType");
  if (!grant(ctx, items, nums)) return;
  version.ints[kVersionTaken] = 1;
  ctx.sendModule(MT::MODULE_TYPE_VERSION);
}

void Welfare::onMergePlacard(FeatureContext& ctx) {
  const int64_t mergeDate = server_.mergeDate();
  const int64_t merges = server_.lockedSystemInt(kMergeCountType, 1);
  Value found;
  // The first match is kept here. Merge notices hold their limits inside award and name the item
  // field itemtype, while update notices hold the limits on the row and use itemType.
  tables::eachRow(notices_, [&](const core::Key&, const Value& row) {
    if (found.isTable() || row.get("kind").asInt() != 2) return;
    const Value award = row.get("award");
    if (merges < award.get("min_merge_count").asInt() || merges > award.get("max_merge_count").asInt()) return;
    found = row;
  });
  if (mergeDate <= 0 || !found.isTable()) return refuse(ctx, kMsgNoNotice);
  // Stays 0 when the role is not found, which is refused below.
  int64_t created = 0;
  for (const Role& r : server_.lockedAllRoles())
    if (r.id == ctx.roleId) created = r.createdAt;
  // Made before the merge: an earlier calendar day than the merge date.
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(created));
  // Packs the local date for the comparison: 5 March 2026 becomes 20260305. A role made on the
  // merge day itself compares equal and is refused.
  const int64_t createdDate = f.year * 10000LL + f.month * 100 + f.day;
  if (created <= 0 || createdDate >= mergeDate) return refuse(ctx, kMsgNotBeforeMerge);
  ModuleRecord& version = ctx.module(MT::MODULE_TYPE_VERSION);
  // The mark is the merge date and not a 1, so a later merge opens the reward again while the same
  // date stays taken.
  if (version.ints[kVersionMergeTaken] == mergeDate) return refuse(ctx, kMsgTaken);
  const auto [items, nums] = noticeAward(found.get("award").get("items"), "itemtype");
  if (!grant(ctx, items, nums)) return;
  version.ints[kVersionMergeTaken] = mergeDate;
  ctx.sendModule(MT::MODULE_TYPE_VERSION);
}

}  // namespace gameserver
