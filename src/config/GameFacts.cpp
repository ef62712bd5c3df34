/*
 * Keeps two sets of callbacks in one runtime slot and answers each question by calling the
 * matching one at that moment, so results follow the running game and nothing is cached here. Each
 * reader checks its callback first and has a fallback for an empty one.
 */
#include "config/GameFacts.h"

#include <utility>

#include "core/managers/RuntimeSlot.h"

namespace ConfigManager {

namespace {

struct FactsSlot : core::RuntimeSlot<FactsSlot> {
  ServerAge days;
  PlayerFacts player;
};

FactsSlot& facts() { return FactsSlot::instance(); }

int64_t read(const std::function<int64_t()>& f) { return f ? f() : 0; }

}  // namespace

// Replaces the whole set: a callback left empty in the new one returns to its fallback, even if it
// was installed before.
void setServerAge(ServerAge days) { facts().days = std::move(days); }
void setPlayerFacts(PlayerFacts player) { facts().player = std::move(player); }

int64_t serverOpenDay() { return read(facts().days.openDay); }
int64_t serverMergeDay() { return read(facts().days.mergeDay); }
int64_t serverMergeCount() { return read(facts().days.mergeCount); }
int64_t crossMergeCount() { return read(facts().days.crossMergeCount); }

bool crossActivityOpen(int64_t activity) {
  const auto& f = facts().days.crossActivityOpen;
  return f && f(activity);
}

bool serverOpenWindow(int64_t mergeStart, int64_t mergeEnd, int64_t countStart, int64_t countEnd) {
  const auto& f = facts().days.openWindow;
  return f && f(mergeStart, mergeEnd, countStart, countEnd);
}

int64_t playerCombinedLevel() { return read(facts().player.combinedLevel); }

int64_t ownProfessionEquip(int64_t itemType) {
  const auto& f = facts().player.ownProfessionEquip;
  return f ? f(itemType) : itemType;
}

}  // namespace ConfigManager
