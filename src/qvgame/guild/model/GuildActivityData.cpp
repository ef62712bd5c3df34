/*
 * Keeps the records of the boss ladder and the red packets and derives from them what the windows
 * show. Boss progress isn't stored: it is found by walking ids from 1 on every question, and
 * prizes and the badge build on that walk. Red packets are filtered when they arrive and again
 * when read, because a stored one can expire in between. The caller supplies the time, the
 * player's id and the claimed bits, so nothing here reads a clock.
 */
#include "qvgame/guild/model/GuildActivityData.h"

#include <algorithm>

namespace game {

// ---------------------------------------------------------------- the boss ladder

const GuildBossRecord* GuildBossStore::record(int64_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

int64_t GuildBossStore::killTime(int64_t id) const {
  const GuildBossRecord* r = record(id);
  return r ? r->kill_time : 0;
}

std::vector<std::pair<int64_t, int64_t>> GuildBossStore::rankSorted(int64_t id) const {
  std::vector<std::pair<int64_t, int64_t>> out;
  auto it = ranks_.find(id);
  if (it == ranks_.end()) return out;
  const GuildBossRank& r = it->second;
  // The ids and damages are parallel lists; a longer one is cut to the shorter. The stable sort
  // below leaves equal damages in the order received.
  for (size_t i = 0; i < r.ids.size() && i < r.damages.size(); ++i) out.emplace_back(r.ids[i], r.damages[i]);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

int64_t GuildBossStore::curKillBoss() const {
  int64_t last = 0;
  // Records must run without a gap from 1, as the walk ends at the first missing id. An unkilled
  // boss doesn't end it: with 1 and 3 killed and 2 alive, the answer is 3.
  for (int64_t id = 1;; ++id) {
    const GuildBossRecord* r = record(id);
    if (!r) break;
    if (r->kill_time != 0) last = id;
  }
  return last;
}

int64_t GuildBossStore::nextKillBoss() const {
  int64_t walked = 0;
  while (record(walked + 1)) ++walked;
  // With 5 records and boss 3 killed last this gives 4; with all 5 killed it stays at 5; with no
  // records it gives 1.
  return std::max<int64_t>(1, std::min(curKillBoss() + 1, walked));
}

std::optional<int> GuildBossStore::prizeState(int64_t id, int64_t claimedBits, int64_t rows, int64_t joinTime) const {
  if (id < 1) return std::nullopt;
  // Claimed is tested first, so a taken prize never reads as claimable. The bound of 62 keeps the
  // shift inside the 64-bit value. With bits 5 (binary 101), bosses 1 and 3 are claimed.
  if (id <= rows && id <= 62 && (claimedBits >> (id - 1)) & 1) return kPrizeClaimed;
  // The kill must come strictly after the player joined: killed at 500 and joined at 400 is
  // claimable, joined at 500 is not.
  if (id <= curKillBoss() && killTime(id) > joinTime) return kPrizeClaimable;
  return std::nullopt;
}

std::optional<int64_t> GuildBossStore::claimable(int64_t claimedBits, int64_t rows, int64_t joinTime) const {
  for (int64_t id = 1; id <= rows; ++id)
    if (prizeState(id, claimedBits, rows, joinTime) == kPrizeClaimable) return id;
  return std::nullopt;
}

bool GuildBossStore::badge(bool inGuild, int64_t fightsLeft, int64_t claimedBits, int64_t rows,
                           int64_t joinTime) const {
  if (!inGuild) return false;
  if (claimable(claimedBits, rows, joinTime)) return true;
  // The ladder counts as done once the last killed boss is number `rows`.
  return fightsLeft > 0 && curKillBoss() != rows;
}

// ---------------------------------------------------------------- red packets

const GuildRedPaper* GuildRedPaperStore::get(int64_t id) const {
  auto it = packets_.find(id);
  return it == packets_.end() ? nullptr : &it->second;
}

bool GuildRedPaperStore::removable(int64_t id, int64_t me, double now) const {
  const GuildRedPaper* p = get(id);
  if (!p) return false;
  // Any one condition is enough. The timeout second itself still counts as open.
  if (now > static_cast<double>(p->timeout) || p->remain_num <= 0 || p->remain_gold <= 0) return true;
  return std::find(p->take_userid.begin(), p->take_userid.end(), me) != p->take_userid.end();
}

void GuildRedPaperStore::removeIfRemovable(int64_t id, int64_t me, double now) {
  if (removable(id, me, now)) packets_.erase(id);
}

void GuildRedPaperStore::store(const GuildRedPaper& p, int64_t me, double now) {
  // Only the packet that came is judged: the others were when they came, and
  // the readers apply the expiry themselves.
  const bool takenByMe = std::find(p.take_userid.begin(), p.take_userid.end(), me) != p.take_userid.end();
  // Repeats the tests of removable on the incoming record, which isn't in the map yet. An older
  // copy under the same id goes too.
  if (takenByMe || now > static_cast<double>(p.timeout) || p.remain_num <= 0 || p.remain_gold <= 0) {
    packets_.erase(p.id);
    return;
  }
  GuildRedPaper kept = p;
  kept.take_userid.clear();
  auto [it, fresh] = packets_.insert_or_assign(p.id, std::move(kept));
  // Only a new id makes the map grow; replacing a known packet must not push another out. The map
  // is ordered by id, so begin() is the lowest.
  if (fresh && packets_.size() > kMaxPackets) packets_.erase(packets_.begin());
}

std::optional<int64_t> GuildRedPaperStore::minOpenId(int64_t me, double now) const {
  for (const auto& [id, p] : packets_)
    if (!removable(id, me, now)) return id;
  return std::nullopt;
}

std::vector<GuildRedRecord> GuildRedPaperStore::merge(const std::vector<GuildRedRecord>& sent,
                                                      const std::vector<GuildRedRecord>& taken, size_t limit) {
  std::vector<GuildRedRecord> newestFirst;  // built newest first, reversed at the end
  const size_t n = std::max(sent.size(), taken.size());
  for (size_t i = 0; i < n; ++i) {
    // The limit is tested once per pair, so the result can hold one more. Sent s1, s2, s3 with
    // grabbed t1, t2 and a limit of 3 gives t1, s2, t2, s3.
    if (newestFirst.size() >= limit) break;
    if (i < sent.size()) newestFirst.push_back(sent[sent.size() - 1 - i]);
    if (i < taken.size()) newestFirst.push_back(taken[taken.size() - 1 - i]);
  }
  return {newestFirst.rbegin(), newestFirst.rend()};
}

}  // namespace game
