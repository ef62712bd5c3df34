// The field names of the server's actor records that the scene reads on
// every add, interned once: a read by one of them hashes nothing.
#pragma once

#include "core/base/Value.h"

namespace RecordKeys {
inline const core::Key role_id{"role_id"};
inline const core::Key pos_x{"pos_x"};
inline const core::Key pos_y{"pos_y"};
inline const core::Key direction{"direction"};
inline const core::Key isUIModel{"isUIModel"};
inline const core::Key guild_id{"guild_id"};
inline const core::Key guild_name{"guild_name"};
inline const core::Key name{"name"};
inline const core::Key server_id{"server_id"};
inline const core::Key look{"look"};
inline const core::Key monster_type{"monster_type"};
inline const core::Key aoiType{"aoiType"};
inline const core::Key npc_type{"npc_type"};
inline const core::Key radius{"radius"};
inline const core::Key owner_id{"owner_id"};
inline const core::Key level{"level"};
inline const core::Key mapinteractive_id{"mapinteractive_id"};
}  // namespace RecordKeys
