// The guild feature, as far as the scene asks it: the main player's guild.
#pragma once

#include <cstdint>

namespace game {

class GuildController {
 public:
  // The main player's guild id from its scene record; 0 without a guild.
  static int64_t getUserGuildID();
};

}  // namespace game
