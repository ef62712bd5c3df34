// Guild posts as the server numbers them.
#pragma once

#include <cstdint>

namespace game::GuildConst::GUILD_POST {

inline constexpr int64_t GUILD_POST_LEADER = 1;

}  // namespace game::GuildConst::GUILD_POST
