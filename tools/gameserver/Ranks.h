// The game server's leaderboards: it ranks every role it keeps and its own
// scripted players (a role in the world by its present values) by level, by combat power and the
// priests by theirs, keeps the first places of each, and answers a page
// (rank_info), a player's own row (user_rank_info) and the cross-server form
// of a ranking (cross_rank_info). The rankings of what other features keep
// (wings, mounts, pets, noble rank) rank the roles by the values those
// features give; the rankings of what the server does not keep (official
// rank, the tower) answer empty pages; types it does not rank at all, page 0
// and pages of more than 50 rows are refused.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gameserver {

class GameServer;
class World;

class Ranks {
 public:
  static constexpr int64_t kMaxRows = 50;  // places beyond are not ranked
  static constexpr int64_t kMaxPageRows = 50;

  struct Row {
    int64_t id = 0, order = 0, profession = 1, sex = 1, value = 0, level = 0;
    std::string name, guild;
  };

  // A role's value in a ranking of another feature (0: not ranked).
  using Sources = std::map<int64_t, std::function<int64_t(int64_t roleId)>>;
  static void install(GameServer& server, Sources sources = {});
  // The ranking of a type as the server holds it now (at most kMaxRows rows);
  // false for a type it does not rank.
  static bool ranking(const GameServer& server, const World& w, int64_t type, std::vector<Row>& out,
                      const Sources& sources = {});
  // The server's combat power of a player of that level and maximum HP.
  static int64_t combatPower(int64_t level, int64_t maxHp) { return level * 120 + maxHp / 5; }
};

}  // namespace gameserver
