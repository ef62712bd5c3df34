/*
 * Runs a guild war across two servers and tells entering players the group's state. A player joins
 * on the home server, which binds the role to its guild and switches it over; the enter hook on
 * the cross server then finds that binding and moves the role to the city map. The cross world's
 * tick opens the scheduled war and closes any war, handing the city to the first guild in the
 * list. Handlers, hooks, the tick and the public accessors share the state under mu_, while the
 * private helpers expect the caller to hold it.
 */
#include "tools/gameserver/CrossServer.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::texts;
using wire::uints;
}  // namespace

CrossServer::CrossServer(GameServer& home, GameServer& cross) : home_(home), cross_(cross) {
  // The default reads rebirths from the thousands of the level: 18350 gives 18. The join handler
  // calls this while holding mu_, which is not recursive, so a replacement must not call the
  // public accessors that lock it.
  rebirthsOf = [this](int64_t roleId) {
    for (const Role& r : home_.lockedAllRoles())
      if (r.id == roleId) return r.level / 1000;
    return int64_t{0};
  };
  registrations_.addEnterHook(home, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    onEnter(ctx, false);
  });
  registrations_.addEnterHook(cross, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    onEnter(ctx, true);
  });
  for (GameServer* s : {&home, &cross})
    registrations_.addHandler(*s, "query_cross_server_info", [this](FeatureContext& ctx, const core::NetMessage&) {
      std::lock_guard<std::mutex> lock(mu_);
      std::vector<int64_t> servers, camps;
      for (const auto& [server, camp] : camps_) {
        servers.push_back(server);
        camps.push_back(camp);
      }
      ctx.send("cross_server_info", {uints(servers), uints(camps)});
    });
  registrations_.addHandler(home, "join_cross_dragon_city", [this](FeatureContext& ctx, const core::NetMessage&) {
    std::lock_guard<std::mutex> lock(mu_);
    auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
    const World::Player* p = ctx.world.playerByRole(ctx.roleId);
    if (!p) return;
    if (!war_) return refuse(kMsgNoWar);
    if (p->guildId == 0) return refuse(kMsgNoGuild);
    if (rebirthsOf(ctx.roleId) < kRebirths) return refuse(kMsgRebirths);
    // A guild is entered once, when its first member joins; later members leave its place
    // unchanged. That place matters, because the front guild wins the city.
    if (std::none_of(guilds_.begin(), guilds_.end(), [&](const Guild& g) { return g.id == p->guildId; }))
      guilds_.push_back({p->guildId, 0, ctx.role ? ctx.role->serverId : 1, ctx.roleId, p->guildName, p->name});
    // Bound before the switch, since the enter hook of the cross server looks the role up here.
    bound_[ctx.roleId] = p->guildId;
    home_.lockedSwitch(ctx.roleId, true, 101);
  });
  // Only the cross server's world drives the war, so its clock decides the start and the end.
  cross.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      crossTick(world, nowMs);
    }));
  });
}

void CrossServer::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("dragoncity", [this](FeatureContext&, const std::vector<std::string>& words) {
    // A missing, non-numeric or non-positive word falls back to 600 seconds. No lock is taken here
    // because startWar takes mu_ itself.
    const long long seconds = words.size() > 1 ? std::atoll(words[1].c_str()) : 0;
    startWar(seconds > 0 ? seconds : 600);
  });
}

void CrossServer::setCamps(const std::map<int64_t, int64_t>& camps) {
  std::lock_guard<std::mutex> lock(mu_);
  camps_ = camps;
}

void CrossServer::setActivities(const std::vector<int64_t>& types) {
  std::lock_guard<std::mutex> lock(mu_);
  activities_ = types;
}

void CrossServer::setCity(const City& c) {
  std::lock_guard<std::mutex> lock(mu_);
  city_ = c;
}

bool CrossServer::activityOpen(int64_t type) const {
  std::lock_guard<std::mutex> lock(mu_);
  return std::find(activities_.begin(), activities_.end(), type) != activities_.end();
}

CrossServer::City CrossServer::city() const {
  std::lock_guard<std::mutex> lock(mu_);
  return city_;
}

bool CrossServer::warRunning() const {
  std::lock_guard<std::mutex> lock(mu_);
  return war_;
}

bool CrossServer::startWar(int64_t seconds) {
  if (seconds <= 0) return false;
  std::lock_guard<std::mutex> lock(mu_);
  war_ = true;
  // The end is kept in whole seconds while the clock gives milliseconds. Starting again during a
  // war sets a new end and empties the guild list.
  warEndS_ = cross_.clockMillis() / 1000 + seconds;
  guilds_.clear();
  platform::log::write(platform::log::Level::Info, "game server: the Dragon City war starts");
  return true;
}

bool CrossServer::endWarIn(int64_t seconds) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!war_) return false;
  // Only the end time moves; crossTick does the closing work. With 0 or a negative value the war
  // closes at the next tick that sees this second reached.
  warEndS_ = cross_.clockMillis() / 1000 + std::max<int64_t>(0, seconds);
  return true;
}

std::vector<Value> CrossServer::cityRecord() const {
  // Keys and values run in parallel: 0 to 2 are server, guild and leader, and 3 to 6 hold up to
  // four officers. Two officers therefore give keys 0 to 4, and officers past the fourth are left
  // out.
  std::vector<int64_t> keys = {0, 1, 2}, values = {city_.server, city_.guild, city_.leader};
  for (size_t i = 0; i < city_.officers.size() && i < 4; ++i) {
    keys.push_back(static_cast<int64_t>(3 + i));
    values.push_back(city_.officers[i]);
  }
  return {L(kDragonCity), uints(keys), uints(values), uints({0}), texts({city_.name})};
}

// Five parallel lists in order of arrival; the scores do not sort them.
std::vector<Value> CrossServer::ranking() const {
  std::vector<int64_t> ids, scores, servers;
  std::vector<std::string> names, leaders;
  for (const Guild& g : guilds_) {
    ids.push_back(g.id);
    scores.push_back(g.score);
    servers.push_back(g.server);
    names.push_back(g.name);
    leaders.push_back(g.leaderName);
  }
  return {uints(ids), uints(scores), texts(names), texts(leaders), uints(servers)};
}

void CrossServer::tellAll(const World::Send& send) const {
  if (!send) return;
  std::vector<int64_t> active(activities_.begin(), activities_.end());
  send("cross_activity_info", {uints(active)});
  std::vector<int64_t> servers, camps, dates, mergeServers, mergeDates;
  // The map is walked by server id, and both lists grow together so that equal positions belong to
  // one server: the initial camps give 1, 2, 3 and 102, 101, 103.
  for (const auto& [server, camp] : camps_) {
    servers.push_back(server);
    camps.push_back(camp);
  }
  send("cross_server_info", {uints(servers), uints(camps)});
  std::vector<int64_t> openServers;
  for (const auto& [server, date] : opened_) {
    openServers.push_back(server);
    dates.push_back(date);
  }
  for (const auto& [server, date] : merged_) {
    mergeServers.push_back(server);
    mergeDates.push_back(date);
  }
  send("all_server_date_info", {uints(openServers), uints(dates), uints(mergeServers), uints(mergeDates)});
  send("systemdata_info", cityRecord());
}

void CrossServer::onEnter(FeatureContext& ctx, bool onCross) {
  tellAll(ctx.send);
  if (!onCross) return;
  auto it = bound_.find(ctx.roleId);
  // A role without a binding, or one arriving after the war has closed, gets the group's state but
  // is not moved to the city.
  if (it == bound_.end() || !war_) return;
  if (!ctx.world.map(static_cast<int>(kCityMap))) return;
  Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kCityMap), kCityCell);
  ctx.send("map_param", {L(kCityMap), uints({1}), uints({warEndS_}), uints({1}), texts({""})});
  ctx.send("cdc_all_rank_info", ranking());
}

void CrossServer::crossTick(World& w, int64_t nowMs) {
  const int64_t nowS = nowMs / 1000;
  if (!war_) {
    // Saturdays from 21:00 to 21:30, once a day.
    const core::calendar::Fields f = core::calendar::fieldsAtOffset(static_cast<double>(nowS), DailyTasks::kZoneSeconds);
    // Seconds since local midnight; the window runs from 75600 up to, but not including, 77400.
    const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
    // warDay_ keeps a scheduled war that was ended early from starting again within the same
    // window.
    if (f.wday == 7 && secs >= 21 * 3600 && secs < 21 * 3600 + 1800 && warDay_ != DailyTasks::dayOf(nowMs)) {
      warDay_ = DailyTasks::dayOf(nowMs);
      war_ = true;
      // Subtracting secs goes back to midnight, so the end is 21:30 however late the start is
      // noticed: at 21:10 secs is 76200 and 1200 seconds remain.
      warEndS_ = nowS - secs + 21 * 3600 + 1800;
      guilds_.clear();
    }
    return;
  }
  if (nowS < warEndS_) return;
  war_ = false;
  // The first guild to have come holds the city.
  if (!guilds_.empty()) {
    const Guild& g = guilds_.front();
    // Set before the loop below, so that the players are sent the new holder. If no guild came,
    // the earlier holder stays.
    city_ = City{g.server, g.id, g.leader, {}, g.name};
  }
  for (auto& [conn, p] : w.players()) {
    if (!p.send || p.scripted) continue;
    p.send("systemdata_info", cityRecord());
    if (p.mapId != kCityMap) continue;
    p.send("map_param", {L(kCityMap), uints({1}), uints({warEndS_}), uints({1}), texts({city_.name})});
    p.send("cdc_end", {});
  }
  // The next war needs fresh bindings; a role bound in this one must join again.
  bound_.clear();
  platform::log::write(platform::log::Level::Info, "game server: the Dragon City war ends");
}

}  // namespace gameserver
