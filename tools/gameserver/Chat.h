// The stand-in game server's chat: a player's line goes to its channel's
// audience (world: everyone; nearby: the speaker's map; guild: the guild's
// members; team: the team; private: the speaker and the one addressed by id
// or name). The server's own scripted players answer private lines and now
// and then speak on the world channel; the server sends bulletins and rumours.
// A line the rules forbid is refused with the server's own system messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class Bag;
class GameServer;
class Teams;
struct FeatureContext;

class Chat {
 public:
  // Refusals: system message numbers (rows of SystemMsgData).
  static constexpr int64_t kMsgNotOnline = 14001;  // the one addressed is not in the world
  static constexpr int64_t kMsgNoGuild = 14002;
  static constexpr int64_t kMsgNoTeam = 14003;
  static constexpr int64_t kMsgTooFast = 14004;   // a second line on a channel within its pause
  static constexpr int64_t kMsgBadLine = 14005;   // empty, too long, or an unknown channel
  static constexpr int64_t kMsgLevel = 14006;     // below the channel's level
  static constexpr int64_t kPauseMs = 1000;
  static constexpr size_t kMaxWords = 512;
  static constexpr int64_t kWorldTalkMs = 20000;  // how often a scripted player speaks on the world channel
  // The server's talk settings, published as the server-wide record of
  // this type: key 0 the pause the clients keep between two lines of a
  // channel (seconds), a channel's number the combined level it asks.
  static constexpr int64_t kTalkSettings = 5016;
  static constexpr int64_t kSendPauseSeconds = 8;
  static constexpr int64_t kPrivateLevel = 20;
  // A scripted player speaks with a VIP level and a chat title of its own.
  static int64_t vipOf(const World::Player& p) { return p.scripted ? 3 + p.roleId % 3 : 0; }
  static int64_t chatTitleOf(const World::Player& p) { return p.scripted ? 1 + p.roleId % 3 : 0; }
  // The server a speaker's role was made on: the scripted players come from the three servers of the group.
  static int64_t homeServerOf(const World::Player& p) { return p.scripted ? 1 + p.roleId % 3 : p.homeServer; }

  Chat(GameServer& server, Teams& teams);

  // A player's VIP level as the server keeps it; from VIP 5 on a player may
  // speak again on a channel without waiting its pause.
  std::function<int64_t(int64_t roleId)> roleVip;
  static constexpr int64_t kFreeVip = 5;

  // A chat line from one player to its channel's audience, as the server sends it.
  static void relay(World& w, const World::Player& from, int64_t channel, const std::string& words,
                    const World::Player* target, int64_t nowMs);
  // A scripted player's world line now and then (called from the world's clock).
  static void botTalk(World& w, int64_t nowMs);
  // The answer of a scripted player to a private line.
  static std::string botAnswer(const std::string& bot, const std::string& words);
  // The server's bulletin (marquee) and rumours.
  static void bulletin(World& w, const std::string& words);

  // The level each channel asks (combined level), by channel; the talk
  // settings record follows.
  void setChannelLevel(int64_t channel, int64_t level);

  // Answers the client's look-up of an item by id (a chat line's item of its
  // own rolled attributes) from the bags of the players in the world: its
  // type, flag, data and attributes, or that no such item is held.
  void answerItemLookUps(Bag& bag);
  static constexpr int64_t kItemIdsFrom = 1;

 private:
  void handleTalk(FeatureContext& ctx, const core::NetMessage& m);
  void publish();
  GameServer& server_;
  Teams& teams_;
  std::map<std::pair<int64_t, int64_t>, int64_t> lastMs_;  // (role, channel) -> the last line's time
  std::map<int64_t, int64_t> levels_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
