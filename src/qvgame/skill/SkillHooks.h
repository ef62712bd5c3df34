// What the skills tell the features and screens that show them (the HUD's skill
// bar among them), filled by each in its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>

#include "qvgame/mvc/Hooks.h"

namespace game::SkillHooks {

// The breakthroughs of the main player's skills changed (and the awakenings they open).
HookList<void()>& breaksChanged();

// The skills' on/off switches were read from the server's record.
inline HookList<void()>& switchesLoaded() {
  static HookList<void()> hook;
  return hook;
}
// One skill was switched on or off (1 on) by the player.
inline HookList<void(int64_t skillId, int64_t value)>& switched() {
  static HookList<void(int64_t, int64_t)> hook;
  return hook;
}

// A record of the shield skill (200041) arrived for the main player.
inline HookList<void()>& shieldSkillRecord() {
  static HookList<void()> hook;
  return hook;
}

}  // namespace game::SkillHooks
