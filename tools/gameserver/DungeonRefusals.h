// What the dungeons and the experience bosses tell a player they refuse: the
// system message of the refusal, read by the client from its system message
// table. A refusal without a text of its own is reported by number.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver::dungeonRefusals {

inline constexpr int64_t kNoAttempts = 28001, kLevel = 28002, kNotCleared = 28003, kRunning = 28004,
                         kStillWaiting = 28005, kTokens = 28006, kBagFull = 28007, kBadRequest = 28008,
                         kRebirths = 28009, kTooFar = 28010;
// The demon valley's experience claim: diamonds short of the multiplier's price, nothing to claim.
inline constexpr int64_t kDiamondsShort = 28011, kNothingToClaim = 28012;
// The resource secret realms' entries of the day.
inline constexpr int64_t kRealmNeedsRecharge = 44000, kRealmDone = 44001;
// The material grade asked is not open to the role.
inline constexpr int64_t kGradeClosed = 44002;

// The text of a refusal, 0 for none. `rebirths` words the level refusal of a
// challenge that asks reincarnations.
inline int64_t textOf(Refusal why, bool rebirths = false) {
  switch (why) {
    case Refusal::NoAttemptsLeft: return kNoAttempts;
    case Refusal::LevelTooLow: return rebirths ? kRebirths : kLevel;
    case Refusal::NotReached: return kNotCleared;
    case Refusal::TaskRunning: return kRunning;
    case Refusal::StillWaiting: return kStillWaiting;
    case Refusal::TooFewTokens: return kTokens;
    case Refusal::BagFull: return kBagFull;
    case Refusal::BadCount: return kBadRequest;
    case Refusal::TooFar: return kTooFar;
    case Refusal::SecretRealmNeedsRecharge: return kRealmNeedsRecharge;
    case Refusal::SecretRealmDone: return kRealmDone;
    case Refusal::MaterialGradeClosed: return kGradeClosed;
    default: return 0;
  }
}

// Tells the player: the dungeons' own text when there is one, the refusal's otherwise.
inline void refuse(FeatureContext& ctx, int64_t msgId, Refusal why, bool rebirths = false) {
  ctx.refusedWithText(msgId, errorNo(why), textOf(why, rebirths));
}

}  // namespace gameserver::dungeonRefusals
