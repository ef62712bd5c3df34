// The 3v3 arena's state on the client: the player's arena record, the own
// team and the open teams, as the server's messages last told them. The
// merges and the ladder arithmetic are here so that they can be read alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "qvgame/mvc/BaseModel.h"

namespace game {

struct ArenaRecord {
  int64_t level = 0, times = 0, wons = 0, losts = 0, cwins = 0, hwins = 0, dwins = 0, dkills = 0;
  int64_t flag1 = 0, flag2 = 0;
};

struct ArenaTeam {
  int64_t team_id = 0, owner_id = 0, req_zs_lv = 0;
  bool check_guild = false;
  std::vector<int64_t> ids;
  std::vector<std::string> names;
  std::vector<int64_t> combats, looks;
};

struct ArenaTeamEntry {
  int64_t team_id = 0, num = 0, owner_look = 0;
  std::string owner_name;
  int64_t req_zs_lv = 0;
  std::string guild_name;
};

struct ArenaLevel {
  int64_t dan = 1, tier = 1, stars = 0;
  bool operator==(const ArenaLevel&) const = default;
};

class kuafuActModel : public BaseModel {
  CLIENT_CLASS(kuafuActModel, BaseModel, "qvgame.kuafuAct.model.kuafuActModel")
 public:
  void ctor() {}
  void dtor() override;

  // Whether row `row` (from 1) of a prize list is marked claimed in a claim
  // flag: the server sets bit `row` (the value 2 to the power row) for it.
  // Rows outside 1..31 are never claimed.
  static bool prizeClaimed(int64_t flag, int64_t row);
  // Dan, tier and stars of a small level on the ladder.
  static ArenaLevel levels(int64_t smallLevel);
  // The dan's name; empty beyond the sixth.
  static std::string danName(int64_t dan);

  ArenaRecord record;
  std::optional<ArenaTeam> myteam;
  std::vector<ArenaTeamEntry> teams;
  bool matching = false;

  // --- the merges of the server's messages ---
  // Returns the team id when exactly one already listed team was refreshed.
  std::optional<int64_t> mergeList(const std::vector<ArenaTeamEntry>& incoming);
  void memberJoined(int64_t id, const std::string& name, int64_t combat, int64_t look);
  void memberLeft(int64_t id, int64_t self);
  void conditionChanged(int64_t teamId, int64_t reqLv, const std::string& guildName);
  // Whether the change ended the own team (its count fell to 0).
  bool countChanged(int64_t teamId, int64_t num);
  void dissolved();
  const ArenaTeamEntry* team(int64_t teamId) const;
};

}  // namespace game
