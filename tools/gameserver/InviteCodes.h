// Invite codes on the stand-in game server. A role takes its code by
// triggering the code character (10334) while it stands by the town's
// invite envoy: the server must be past its third day, the role's combined
// level (rebirths x 1000 + level) at least 10000 and its VIP level at least
// 5. Each role gets one code for good; asking again hands the same code
// back. The invite record keeps the count of codes taken (key 0) and the
// code under that count; the code itself arrives with
// request_invitecode_reslut. A refusal is the server's system message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class InviteCodes {
 public:
  static constexpr int64_t kEnvoy = 10234, kCodeNpc = 10334;
  static constexpr int64_t kRecord = 178;
  static constexpr int64_t kFirstOpenDay = 4, kLeastAllLevel = 10000, kLeastVip = 5;
  static constexpr int64_t kMsgTooEarly = 39060, kMsgTooWeak = 39061, kMsgNotHere = 39062;

  explicit InviteCodes(GameServer& server);
  InviteCodes(const InviteCodes&) = delete;
  InviteCodes& operator=(const InviteCodes&) = delete;

  // The role's VIP level and rebirths as the server keeps them (0 when unset).
  std::function<int64_t(int64_t roleId)> vipOf, rebirthsOf;

  // The code handed to a role, "" when none (takes the server's lock).
  std::string codeOf(int64_t roleId) const;

 private:
  void onTake(FeatureContext& ctx);

  GameServer& server_;
  GameServer::FeatureHandler nextTalk_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
