// What the table getters read of the running game: the server's age (open
// day, merge day and merge count, the cross-server group's merge count and
// running cross-server activities, the server-age gate of the UI toolkit) and
// a few facts about the main player. The game installs both at start-up; a
// reading that nothing installed is 0, false or the value unchanged.
#pragma once

#include <cstdint>
#include <functional>

namespace ConfigManager {

struct ServerAge {
  std::function<int64_t()> openDay;          // 1 on the opening day
  std::function<int64_t()> mergeDay;         // days since the last merge, 0 when never merged
  std::function<int64_t()> mergeCount;       // merges of the home server
  std::function<int64_t()> crossMergeCount;  // merges of the cross-server group, 0 while closed
  std::function<bool(int64_t activity)> crossActivityOpen;
  // The server-age gate (merge day from/to, merge count from/to).
  std::function<bool(int64_t mergeStart, int64_t mergeEnd, int64_t countStart, int64_t countEnd)> openWindow;
};

struct PlayerFacts {
  std::function<int64_t()> combinedLevel;  // reincarnation level * 1000 + level
  // The main player's own-profession piece of an equipment item type.
  std::function<int64_t(int64_t itemType)> ownProfessionEquip;
};

void setServerAge(ServerAge days);
void setPlayerFacts(PlayerFacts facts);

int64_t serverOpenDay();
int64_t serverMergeDay();
int64_t serverMergeCount();
int64_t crossMergeCount();
bool crossActivityOpen(int64_t activity);
// Defaults as the gate's callers leave them out: 0, 99999, 0, 9999.
bool serverOpenWindow(int64_t mergeStart, int64_t mergeEnd, int64_t countStart, int64_t countEnd);
int64_t playerCombinedLevel();
int64_t ownProfessionEquip(int64_t itemType);

}  // namespace ConfigManager
