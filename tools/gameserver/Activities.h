// The timed activities of the stand-in game server. A scheduler opens each
// hosted activity at its hours of the activity table (its weekdays) and
// closes it at the end; an operator opens one at once (openNow, the
// command-line option, or the GM command "@openact <row> <seconds>"). While
// one is open its entry teleport takes a player of the row's level onto the
// activity's map, whose values are sent as map_param (1 the end time, 2 the
// attack bonus of the player's inspirations, 3 the boss counter, 4 and 5 the
// uses of each inspiration); each kill there scores, and the
// ranking (rank_info with user_rank_info, the player's own row) goes to every
// participant. A participant buys inspirations (user_Inspire: kind 1 for
// coins, kind 2 for ingots, at most ten of each, each +5 to the attack
// bonus); the server's price is taken. At the end the final ranking is sent,
// value 3 (the boss counter) turns 0 and a
// few seconds later everyone still there is moved back where he came from;
// leave_map leaves earlier. The entry is refused when the activity is
// closed.
//
// The guild's timed events are hosted the same way, on maps of their own
// and for guild members only (others are refused): the gathering (map 230,
// each kill a chest gathered: the player's and the guild's points, sent as
// 2 the own points, the own role id marking the player as in, and for each
// of the first three guilds 3 its points, 4 its place, 5 its id with its
// name under that id), the flag capture (map 204: the first three monsters
// are the flags, a kill hands the flag to the killer's guild; entered also by
// enter_guild_ctf, the guild window's button; 2 the guild's
// points, 3 the flags it holds, 4 its place, strings 1-3 the holders) and
// the secret realm (map 224: 2 the realm's level, the guild's level, 3 the
// wave, one more each four kills up to ten, 4 the waves' rewards ready).
//
// The sun temple (map 285: 2 the wave, 3 the bosses killed in it; a wave
// ends when its bosses, 12, 12, 1, 12, 12, 1, are down) and the holy-spirit
// war (map 286: 2 the player's points, 3 the kill streak, 4 the points of
// the latest player kill; ranked) are open to every player.
//
// A boss of the temple gives its killer a rare item to hold: the holder's
// pick-up record (type 259: key i the item of slot i, key 10 + i the stamp
// of its pick-up) goes to everyone on the map, and the item becomes his when
// he is still alive there at the end of the hold.
//
// The holy-spirit war keeps its players for a claim phase of 300 s after the
// fight: the spirit character of place r (98000 + r) hands its spirit to the
// player of that place in the final ranking, once; others are refused.
//
// Each kill in the gathering also gives the killer a chest to carry (his
// status 5102); the hand-in character (22801) takes the chests carried,
// each worth a kill's points more to him and his guild.
//
// It also keeps the daily liveness, sent with the world: a day's first entry
// into an activity that has a liveness task counts its progress
// (liveness-task record, key the task's model id or its own id without one)
// and its points (liveness record key 100); a chest
// (take_active_prize, tiers 1..7) is given once a day when the points reach
// its tier, its items into the bag, and marked at key 100 + tier.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class Gm;
class Guilds;
class HolySpirits;
class ItemShop;

class Activities {
 public:
  static constexpr int64_t kWorldBossRow = 2, kWorldBossMap = 241, kWorldBossTeleport = 241;
  static constexpr int64_t kWorldBossRank = 101;
  static constexpr int64_t kScorePerKill = 100;
  // The guild's events: table rows, maps (also their entry teleports) and rank types.
  static constexpr int64_t kGatherRow = 31, kGatherMap = 230, kGatherRank = 106;
  static constexpr int64_t kFlagRow = 7, kFlagMap = 204, kFlagRank = 103;
  static constexpr int64_t kRealmRow = 33, kRealmMap = 224;
  static constexpr int64_t kRealmWaves = 10;
  // The sun temple (six waves of bosses) and the holy-spirit war (ranked by points).
  static constexpr int64_t kTempleRow = 34, kTempleMap = 285;
  static constexpr int64_t kSpiritRow = 35, kSpiritMap = 286, kSpiritRank = 105;
  // The five timed activities of their own fields (ActivityShowData rows 36 to 40):
  // the city-lord's blade (2 merit, 3 defeats, 4 experience), the passion night
  // battle (ranked; on entry the camps' re-match stamp 2 and two drawn
  // statuses 3 and 4, every third kill a streak announcement to the map: 5 the
  // look, 7 the grade, string 6 the name), the skill chests (gathered, not
  // killed: 2-4 bronze, silver and gold gathered, at most ten, 5 and 6 the
  // silver and gold left), the world championship (ranked; 2 experience, 3
  // score, string 1 the first place's name) and the diamond carnival (2 the
  // wave of ten, 3 its kills: 33, the fifth and tenth a single boss).
  static constexpr int64_t kBladeRow = 36, kBladeMap = 206;
  static constexpr int64_t kNightRow = 37, kNightMap = 207, kNightRank = 102;
  static constexpr int64_t kChestRow = 38, kChestMap = 205;
  static constexpr int64_t kChampionRow = 39, kChampionMap = 208, kChampionRank = 104;
  static constexpr int64_t kCarnivalRow = 40, kCarnivalMap = 209;
  static constexpr int64_t kExpPerKill = 5000, kStreakEvery = 3, kStreakGrades = 5;
  static constexpr int64_t kNightStatuses[] = {4, 5};
  static constexpr int64_t kChestCap = 10, kCarnivalWaves = 10, kCarnivalWaveKills = 33;
  // The chests' interactive types by grade (bronze, silver, gold), how many
  // of each stand, and how long a gathered bronze one takes to come back
  // (silver and gold stay gone for the run).
  static constexpr int64_t kChestTypes[3] = {2210001, 2210002, 2210003};
  static constexpr int kChestsOfGrade[3] = {6, 3, 2};
  static constexpr int64_t kBronzeBackMs = 20000, kGoneForTheRunMs = 24 * 3600 * 1000LL;
  static constexpr int64_t kFirstChestId = 2050000000;
  // Players stay on the map after the end longer than the tracking panels wait
  // (ten seconds) before they show the final ranking.
  static constexpr int64_t kMoveBackMs = 15000;
  // The temple's pick-ups: their module type, their slots and the hold.
  static constexpr int64_t kPickUpType = 259, kPickUpSlots = 6, kHoldMs = 45000;
  // The holy spirits' claim phase and their characters (98000 + place).
  static constexpr int64_t kClaimPhaseMs = 300000, kSpiritNpc = 98000, kSpiritPlaces = 6;
  // The gathering's hand-in character and the status of a carried chest.
  static constexpr int64_t kHandInNpc = 22801, kChestStatus = 5102;
  static constexpr int kMonsters = 4;
  static constexpr int64_t kMonsterType = 1020101;
  static constexpr int64_t kLiveness = 182, kLivenessTasks = 183, kPointsKey = 100;
  static constexpr int kChests = 7;
  // Map value keys.
  static constexpr int64_t kValueEnd = 1, kValueBonus = 2, kValueCounter = 3, kValueUses1 = 4, kValueUses2 = 5;
  // Inspirations: the price of each kind, the most uses and the bonus of one.
  static constexpr int64_t kInspireCoins = 300000, kInspireIngots = 200, kInspireMost = 10, kInspireBonus = 5;

  Activities(GameServer& server, Bag& bag);
  // Told of every player who joins an activity (the achievements count them).
  std::function<void(World& w, int64_t roleId)> entered;
  Activities(const Activities&) = delete;
  Activities& operator=(const Activities&) = delete;

  // The ingots inspirations of kind 2 are paid with; without one they are refused.
  void useShop(ItemShop& shop) { shop_ = &shop; }
  // The guilds whose members the guild events take in (and whose level sets the realm's).
  void useGuilds(Guilds& guilds) { guilds_ = &guilds; }
  // The holy spirits the claim phase hands out.
  void useSpirits(HolySpirits& spirits) { spirits_ = &spirits; }
  // The GM command "@openact <row> <seconds>" for the roles `gm` grants.
  void installGmCommand(std::shared_ptr<Gm> gm);
  // Opens, under the server's lock, an activity of a row another feature hosts; false for none.
  std::function<bool(World& w, int64_t rowId, int64_t nowMs, int64_t endMs)> openElsewhere;

  // --- the operator's side and tests; they take the server's lock ---
  // Opens the activity of a table row for `seconds` from now; false for a row it does not host.
  bool openNow(int64_t rowId, int64_t seconds);
  // Ends a running activity at once, as its end time would.
  void endNow(int64_t rowId);
  bool isOpen(int64_t rowId) const;
  int64_t score(int64_t roleId) const;
  // Under the server's lock (the rankings' source).
  int64_t lockedScore(int64_t roleId) const;
  // A role's score in the activity of one row, under the server's lock.
  int64_t lockedScoreIn(int64_t rowId, int64_t roleId) const;
  // The skill chests standing for the field's run (interactive ids, bronze first), under the server's lock.
  std::vector<int64_t> lockedChests() const;
  // The holders of the flags as the server keeps them ("" nobody).
  std::vector<std::string> flagHolders() const;

 private:
  enum class Kind {
    WorldBoss, Gathering, FlagCapture, SecretRealm, SunTemple, HolySpirit,
    CityBlade, NightBattle, SkillChests, Championship, Carnival
  };
  struct Hosted {
    Kind kind = Kind::WorldBoss;
    int64_t row = 0, map = 0, teleport = 0, rankType = 0;
    int64_t startSecs = 0, endSecs = 0;  // seconds of the day
    std::vector<int64_t> days;           // weekdays 1..7, 0 every day
    int64_t level = 0, livenessId = 0;
    // The run.
    bool open = false;
    int64_t endMs = 0, moveBackAtMs = 0, openedDay = 0;
    std::vector<int64_t> monsters;
    // The guild events: points of each guild, the flags' holders (guild ids), kills towards the next wave.
    std::map<int64_t, int64_t> guildPoints;
    std::vector<int64_t> flags;
    int64_t wave = 1, kills = 0, rewards = 0;
    int64_t waveKills = 0;  // the temple's bosses down in the wave
    std::vector<int64_t> finalOrder;  // the holy-spirit war's places at the end (role ids)
    std::map<int64_t, int64_t> claimed;  // spirit place -> role
    std::vector<int64_t> chests;         // the skill chests' interactive ids
  };
  struct Entry {
    int64_t score = 0;
    int64_t uses1 = 0, uses2 = 0;
    int returnMap = 0;
    World::Cell returnCell;
    bool inside = false;
    int64_t guildId = 0;
    std::string guildName;
    int64_t streak = 0;
    int64_t chests = 0;  // the gathering's chests carried
    int64_t kills = 0;
    std::array<int64_t, 3> gathered{};  // the skill chests by grade
    // The temple's pick-ups held: item type and pick-up time (ms) per slot.
    std::array<int64_t, 6> heldItem{}, heldAtMs{};
  };

  Hosted* hosted(int64_t rowId);
  Hosted* byTeleport(int64_t teleportId);
  Hosted* byMap(int64_t mapId);
  void open(World& w, Hosted& h, int64_t nowMs, int64_t endMs);
  void close(World& w, Hosted& h, int64_t nowMs);
  void moveBack(World& w, Hosted& h);
  Refusal enter(FeatureContext& ctx, Hosted& h);
  // The liveness records brought to today (a new day starts them empty), and their sending.
  void livenessToday(FeatureContext& ctx);
  void sendLiveness(FeatureContext& ctx);
  void countLiveness(FeatureContext& ctx, const Hosted& h);
  Refusal takeChest(FeatureContext& ctx, int64_t tier);
  Refusal inspire(FeatureContext& ctx, int64_t kind);
  void sendValues(const World::Send& send, const Hosted& h, const Entry& e) const;
  void sendRanking(World& w, const Hosted& h);
  // The participants' role ids by place (the ranking's order).
  std::vector<int64_t> placesOf(const Hosted& h) const;
  // The map's values of a guild event for one participant.
  void sendGuildValues(World& w, const Hosted& h, int64_t roleId, const World::Send& send) const;
  void sendGuildValuesToAll(World& w, const Hosted& h) const;
  // Guild ids by points, best first.
  std::vector<int64_t> guildOrder(const Hosted& h) const;
  std::string guildNameOf(const Hosted& h, int64_t guildId) const;
  void onTick(World& w, int64_t nowMs);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  // The temple: a rare item held by the killer; the holds that end; the record to the map.
  void holdPickUp(World& w, const Hosted& h, int64_t roleId, Entry& e, int64_t nowMs);
  void endHolds(World& w, Hosted& h, int64_t nowMs);
  std::vector<core::Value> pickUpRecord(int64_t roleId, const Entry& e) const;
  void sendPickUpsToMap(World& w, const Hosted& h, int64_t roleId, const Entry& e) const;
  // The talks of the spirits and the hand-in character, and the claim.
  // The talk of one of these characters (nothing for another's).
  std::optional<bool> talk(FeatureContext& ctx, int64_t npcId);
  Refusal claimSpirit(FeatureContext& ctx, int64_t place);
  Refusal handIn(FeatureContext& ctx);
  // The five fields' values and events.
  void sendFieldValues(World& w, const Hosted& h, int64_t roleId, const Entry& e, const World::Send& send) const;
  void placeChests(World& w, Hosted& h);
  void removeChests(World& w, Hosted& h);
  void onGathered(World& w, World::Player& p, const World::Interactive& i);
  // The chests of a grade still standing on the field.
  int64_t chestsLeft(World& w, const Hosted& h, int grade) const;
  Refusal mayGather(FeatureContext& ctx, int64_t interactiveId);
  static bool isField(Kind k) { return k >= Kind::CityBlade; }

  GameServer& server_;
  Bag& bag_;
  ItemShop* shop_ = nullptr;
  Guilds* guilds_ = nullptr;
  HolySpirits* spirits_ = nullptr;
  int64_t templePrize_ = 0;
  std::map<int64_t, std::string> npcNames_;
  std::vector<Hosted> hosted_;
  core::Value livenessTasks_, chests_;
  std::map<int64_t, std::map<int64_t, Entry>> entries_;  // row -> role -> entry
  GameServer::FeatureHandler nextTeleport_, nextLeave_, nextTalk_, nextGather_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
