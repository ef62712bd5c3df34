// The castle siege on the stand-in game server: the royal castle's record
// (the royal guild, its leader and four members beside him, their terms and
// the next siege), the shared worship counts and log, and worshipping or
// despising the city lord, once in each of the day's two worship windows
// (12:00-14:00 and 18:00-20:00, both ends included), for a reward that luck
// may double. The royal guild is the scripted guild the world starts with.
//
// The war: on the activity table's weekdays and hours (or at once by the GM
// command "@siege <seconds>") the siege runs on the royal city (map 200,
// whose statue must fall before the palace opens) and the palace (map 201,
// with the throne). Its teleport takes a player into the city; the palace's
// teleporter at the city's gate (NPC 20001) takes him on into the palace once
// the statue is down, for 200 unbound ingots the server takes itself; the
// values of both maps (1 the end, 3 the guild holding the throne, 4 the
// statue down, text 1 the holder's name) go to everyone there on every
// change and on arrival. The throne is captured by a gather: only by a
// guild's member, and not by the guild that holds it. At the end the holder
// becomes the royal guild (a guild holding it again serves one more term),
// its leader the city lord; the royal castle's record goes to everyone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Gm;
class Guilds;
class Records;

class Siege {
 public:
  // Keys of the royal castle's record.
  static constexpr int64_t kKeyGuild = 1, kKeyLeader = 2, kKeyMembersFrom = 3, kKeyMembersTo = 6, kKeyAward = 7,
                           kKeyTerms = 8, kKeyNextStart = 9, kKeyFirstName = 10;
  static constexpr int64_t kKingWorld = 5011, kWorshipCounts = 5020, kWorshipModule = 274, kWorshipRecord = 9;
  static constexpr int64_t kAwardCoins = 2, kCoins = 20000;
  static constexpr int64_t kMsgNotNow = 19030, kMsgDone = 19031, kMsgBadKind = 19032;
  static constexpr int kLuckPercent = 10;
  // The war.
  static constexpr int64_t kCityMap = 200, kPalaceMap = 201, kTeleport = 24, kActivityRow = 8;
  static constexpr int64_t kStatueType = 2000001, kThroneType = 1000016, kThroneKind = 16;
  static constexpr World::Cell kStatueCell{48, 49}, kGateCell{35, 33}, kThroneCell{10, 15};
  static constexpr int64_t kValueEnd = 1, kValueExp = 2, kValueHolder = 3, kValueStatue = 4, kTextHolder = 1;
  // The palace's teleporter beside the gate, his one offer and its price.
  static constexpr int64_t kPalaceNpc = 20001, kPalaceEvent = 1, kPalacePrice = 200;
  // A role's unbound ingots and their taking (unset: nobody can pay).
  std::function<int64_t(int64_t roleId)> ingotsOf;
  std::function<void(FeatureContext& ctx, int64_t ingots)> payIngots;
  static constexpr int64_t kMsgNoGuild = 27500, kMsgHeld = 27501, kMsgNoWar = 27502,
                           kMsgWon = 27503;
  // Where leaving the siege maps takes a player.
  static constexpr int kTownMap = 101;
  static constexpr World::Cell kTownCell{20, 12};

  Siege(GameServer& server, Records& records);
  // The guilds whose leader becomes the city lord; without them the capturer does.
  void useGuilds(Guilds& guilds) { guilds_ = &guilds; }
  // "@siege <seconds>": a war from now for that long.
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // --- the operator's side and tests; they take the server's lock ---
  bool startNow(int64_t seconds);
  void endNow();
  bool running() const;
  int64_t holder() const;
  int64_t royalGuild() const;
  int64_t terms() const;
  int64_t statueActor() const;
  int64_t throneId() const;
  int64_t lord() const;

  // The window (1 or 2) a server time (s) lies in, 0 none; days by the local calendar.
  static int window(int64_t nowS, int64_t atS);
  int64_t worships() const;
  int64_t despisals() const;

 private:
  struct War {
    bool running = false;
    int64_t startS = 0, endS = 0;
    int64_t holder = 0;
    std::string holderName;
    int64_t capturer = 0;  // the role whose gather took the throne last
    bool statueDown = false;
    int64_t statue = 0, throne = 0;
    int64_t openedDay = 0;
  };
  void worship(FeatureContext& ctx, const core::NetMessage& m);
  void sendCounts(World& w) const;
  std::vector<core::Value> kingWorld() const;
  void sendKingWorld(World& w) const;
  void start(World& w, int64_t nowS, int64_t endS);
  void finish(World& w, int64_t nowS);
  std::vector<core::Value> values(int64_t mapId) const;
  void sendValues(World& w) const;
  void onTick(World& w, int64_t nowMs);
  std::optional<bool> talk(FeatureContext& ctx, int64_t npcId);
  Refusal enterPalace(FeatureContext& ctx);
  bool isSiegeMap(int mapId) const { return mapId == kCityMap || mapId == kPalaceMap; }
  int64_t nextStart(int64_t nowS) const;

  GameServer& server_;
  Records& records_;
  Guilds* guilds_ = nullptr;
  GameServer::FeatureHandler nextTeleport_, nextActive_, nextLeave_;
  mutable std::mutex mu_;
  int64_t worships_ = 0, despisals_ = 0;
  // The royal castle.
  int64_t royalGuild_, lord_, member_, terms_ = 2;
  std::map<int64_t, std::string> guildNames_;
  int64_t nextStart_ = 0;
  // The schedule of the activity table: seconds of the day and weekdays (1 Monday .. 7 Sunday).
  int64_t startSecs_ = 20 * 3600, endSecs_ = 21 * 3600;
  std::vector<int64_t> days_;
  War war_;
  std::map<int64_t, int> seenMap_;  // role -> the siege map it was last told about
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
