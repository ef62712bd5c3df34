/*
 * Holds the arena state and the rules for merging server messages into it. The own team and the
 * open teams are separate copies of overlapping data, so a change of condition, a count of 0 and a
 * dissolution are applied to both. The methods change state only and leave the events to the
 * controller, which uses the return values of mergeList and countChanged to choose them.
 */
#include "qvgame/kuafuAct/model/kuafuActModel.h"

#include <algorithm>

#include "qvgame/kuafuAct/constData/kuafuActConst.h"
#include "core/utils/Arith.h"

namespace game {

void kuafuActModel::dtor() {
  record = {};
  myteam.reset();
  teams.clear();
  matching = false;
}

bool kuafuActModel::prizeClaimed(int64_t flag, int64_t row) {
  if (row < 1 || row > 31) return false;
  // Unsigned, so the shift brings in zeros. A flag of 6 has bits 1 and 2 set: rows 1 and 2 are
  // claimed, row 3 is not.
  return ((static_cast<uint64_t>(flag) >> row) & 1u) != 0;
}

ArenaLevel kuafuActModel::levels(int64_t smallLevel) {
  if (smallLevel <= 0) return {1, 1, 0};
  ArenaLevel l;
  // Nine small levels make a dan: three tiers of three stars. Level 10 gives dan 2, tier 1, 1
  // star; level 6 gives dan 1, tier 2, 3 stars. A multiple of 9 is the top of its dan, not the
  // start of the next: level 9 is dan 1, tier 3, 3 stars.
  l.dan = core::divUp(smallLevel, 9);
  const int64_t r = smallLevel % 9;
  if (r == 0) {
    l.tier = 3;
    l.stars = 3;
  } else {
    l.tier = (r + 2) / 3;
    l.stars = smallLevel % 3 == 0 ? 3 : smallLevel % 3;
  }
  return l;
}

std::string kuafuActModel::danName(int64_t dan) {
  const auto& names = kuafuActConst::ARENA_DAN_NAMES();
  return dan >= 1 && dan <= static_cast<int64_t>(names.size()) ? names[static_cast<size_t>(dan - 1)] : std::string();
}

std::optional<int64_t> kuafuActModel::mergeList(const std::vector<ArenaTeamEntry>& incoming) {
  const bool wasEmpty = teams.empty();
  if (wasEmpty) {
    teams.insert(teams.end(), incoming.begin(), incoming.end());
    return std::nullopt;
  }
  std::optional<int64_t> known;
  for (const ArenaTeamEntry& e : incoming) {
    auto it = std::find_if(teams.rbegin(), teams.rend(), [&](const ArenaTeamEntry& t) { return t.team_id == e.team_id; });
    if (it != teams.rend()) {
      *it = e;
      known = e.team_id;
    } else {
      teams.push_back(e);
    }
  }
  // Only a message of exactly one team already on the list is a single-team refresh.
  if (incoming.size() == 1 && known) return known;
  return std::nullopt;
}

void kuafuActModel::memberJoined(int64_t id, const std::string& name, int64_t combat, int64_t look) {
  if (!myteam) return;
  ArenaTeam& t = *myteam;
  // The index of a known member, or one past the end for a new one, so a repeated join overwrites
  // instead of adding a second entry.
  size_t at = static_cast<size_t>(std::find(t.ids.begin(), t.ids.end(), id) - t.ids.begin());
  auto put = [at](auto& list, auto value) {
    if (list.size() <= at) list.resize(at + 1);
    list[at] = value;
  };
  put(t.ids, id);
  put(t.names, name);
  put(t.combats, combat);
  put(t.looks, look);
}

void kuafuActModel::memberLeft(int64_t id, int64_t self) {
  if (!myteam) return;
  ArenaTeam& t = *myteam;
  auto it = std::find(t.ids.begin(), t.ids.end(), id);
  if (it != t.ids.end()) {
    const size_t at = static_cast<size_t>(it - t.ids.begin());
    // The same index goes from all four lists to keep them aligned; a list too short to have it is
    // left as it is.
    auto drop = [at](auto& list) {
      if (at < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    };
    drop(t.ids);
    drop(t.names);
    drop(t.combats);
    drop(t.looks);
  }
  if (id == self) myteam.reset();
}

void kuafuActModel::conditionChanged(int64_t teamId, int64_t reqLv, const std::string& guildName) {
  for (ArenaTeamEntry& e : teams)
    if (e.team_id == teamId) {
      e.req_zs_lv = reqLv;
      e.guild_name = guildName;
      break;
    }
  if (myteam && myteam->team_id == teamId) {
    myteam->req_zs_lv = reqLv;
    myteam->check_guild = !guildName.empty();
  }
}

bool kuafuActModel::countChanged(int64_t teamId, int64_t num) {
  auto it = std::find_if(teams.begin(), teams.end(), [&](const ArenaTeamEntry& e) { return e.team_id == teamId; });
  if (it == teams.end()) return false;
  it->num = num;
  if (num != 0) return false;
  teams.erase(it);
  if (!myteam || myteam->team_id != teamId) return false;
  myteam.reset();
  return true;
}

void kuafuActModel::dissolved() {
  if (myteam) {
    // The id is needed to clear the public entry, so it is read before the own team is reset.
    const int64_t id = myteam->team_id;
    std::erase_if(teams, [id](const ArenaTeamEntry& e) { return e.team_id == id; });
  }
  myteam.reset();
}

const ArenaTeamEntry* kuafuActModel::team(int64_t teamId) const {
  for (const ArenaTeamEntry& e : teams)
    if (e.team_id == teamId) return &e;
  return nullptr;
}

}  // namespace game
