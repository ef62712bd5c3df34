/*
 * Keeps the cross server's camps, server dates and Dragon City ranking in one State held by the
 * runtime, which the static methods reach through state(). putDates stores the dates and clears
 * the cached day counts; serverStartDay and serverMergeDay then count from the earliest date when
 * asked. mergeRank and setScore both find a guild by its id, so neither depends on the list being
 * sorted.
 */
#include "qvgame/kuafu/model/kuafuModel.h"

#include <algorithm>

#include "core/base/Runtime.h"
#include "qvgame/global/model/GameData.h"

namespace game {

kuafuModel::State& kuafuModel::state() { return core::Runtime::current().get<State>(); }

void kuafuModel::putCamps(const std::vector<int64_t>& servers, const std::vector<int64_t>& camps) {
  State& s = state();
  // Pairs by position and stops at the shorter list: three servers and two camps store two pairs.
  // Both maps are written together so that a lookup works in either direction.
  for (size_t i = 0; i < servers.size() && i < camps.size(); ++i) {
    s.camps_info[camps[i]] = servers[i];
    s.camps_info2[servers[i]] = camps[i];
  }
}

namespace {
std::optional<int64_t> earliest(const std::map<int64_t, int64_t>& dates) {
  int64_t best = 999999999;
  for (const auto& [server, date] : dates) best = std::min(best, date);
  return best;
}
std::map<int64_t, int64_t> zip(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
  std::map<int64_t, int64_t> out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) out[a[i]] = b[i];
  return out;
}
}  // namespace

void kuafuModel::putDates(const std::vector<int64_t>& servers, const std::vector<int64_t>& dates,
                          const std::vector<int64_t>& mergeServers, const std::vector<int64_t>& mergeDates) {
  State& s = state();
  s.allServerData = zip(servers, dates);
  s.allServerMergeData = zip(mergeServers, mergeDates);
  s.openTime = earliest(s.allServerData);
  s.mergeTime = earliest(s.allServerMergeData);
  // Zero marks a day as not yet counted, so the next request counts again from the new dates.
  s.openday = s.mergeday = 0;
}

void kuafuModel::mergeRank(const DragonCityRankEntry& e) {
  State& s = state();
  auto it = std::find_if(s.cdc_info.begin(), s.cdc_info.end(), [&](const DragonCityRankEntry& x) { return x.id == e.id; });
  if (it != s.cdc_info.end()) {
    *it = e;
    return;
  }
  s.cdc_info.push_back(e);
  ++s.cdc_count;
}

bool kuafuModel::setScore(int64_t guildId, int64_t score) {
  for (DragonCityRankEntry& e : state().cdc_info)
    if (e.id == guildId) {
      e.score = score;
      return true;
    }
  return false;
}

int64_t kuafuModel::dayOf(std::optional<int64_t> yyyymmdd, double now) {
  if (!yyyymmdd) return 0;
  const int64_t midnight = GameData::stampOf(*yyyymmdd);
  // A date that yields no positive stamp is treated like a missing one.
  if (midnight <= 0) return 0;
  return GameData::dayCount(now, midnight);
}

int64_t kuafuModel::serverStartDay(double now) {
  State& s = state();
  if (s.openday == 0) s.openday = dayOf(s.openTime, now);
  return s.openday;
}

int64_t kuafuModel::serverMergeDay(double now) {
  State& s = state();
  if (s.mergeday == 0) s.mergeday = dayOf(s.mergeTime, now);
  return s.mergeday;
}

}  // namespace game
