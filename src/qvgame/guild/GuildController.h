// The guild feature, as far as the scene and the inventory ask it: the main
// player's guild and post.
#pragma once

#include <cstdint>
#include <optional>

namespace game {

class GuildController {
 public:
  // The main player's guild id from its scene record; 0 without a guild.
  static int64_t getUserGuildID();
  // 1 while the main player is in a guild, else 0.
  static int get_player_is_in_guild() { return getUserGuildID() > 0 ? 1 : 0; }
  // The main player's post (GuildConst::GUILD_POST), or nothing while the
  // guild's member list has not told it.
  static inline std::optional<int64_t> userPost;
  static std::optional<int64_t> get_user_pos_in_guild() { return get_player_is_in_guild() ? userPost : std::nullopt; }
};

}  // namespace game
