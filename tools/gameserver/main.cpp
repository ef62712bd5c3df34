// The stand-in game server as a program: a home server and a linked cross
// server on loopback.
// Usage: gameserver [port] [--role account,name,look,level ...] [--task account,task_id ...] [--gm role_id ...]
//                   [--monster map,type,x,y ...] [--activity row,seconds ...] [--pay-port port]
// (the cross server takes port+1; each --role gives an account a role from the start;
// each --task has the first role of the account hold that task from the start;
// each --gm grants a role the right to give GM commands, which every other role is refused;
// each --monster places a monster of that type on that cell of the map, where it stays
// put: a test's scripted player can aim at it; each --activity opens the timed activity of that
// activity-table row at once, for that many seconds; --pay-port takes the web back end's
// payment notices there, signed with the key in CLIENT_WEB_KEY). The calendar's options
// (--open-date, --merge-date, --merge-count, --cross-date, --clock, --clock-offset) set the
// server's dates; --help lists every option, and an unknown one stops the program with a message.
#include <csignal>
#include <memory>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/gameserver/Arena.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/CrossServer.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/Friends.h"
#include "tools/gameserver/Mail.h"
#include "tools/gameserver/Collection.h"
#include "tools/gameserver/Combine.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/DragonHill.h"
#include "tools/gameserver/ExpBosses.h"
#include "tools/gameserver/ExpDungeon.h"
#include "tools/gameserver/SecretRealms.h"
#include "tools/gameserver/BossNpcs.h"
#include "tools/gameserver/SpecialNpcs.h"
#include "tools/gameserver/Heroes.h"
#include "tools/gameserver/SkyBook.h"
#include "tools/gameserver/SkyBookMap.h"
#include "tools/gameserver/NoviceMaps.h"
#include "tools/gameserver/GodDomain.h"
#include "tools/gameserver/Summons.h"
#include "tools/gameserver/Role.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/Skins.h"
#include "tools/gameserver/Titles.h"
#include "tools/gameserver/DownloadGift.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/HolySpirits.h"
#include "tools/gameserver/Reincarnation.h"
#include "tools/gameserver/Official.h"
#include "tools/gameserver/Synthesis.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Tasks.h"
#include "tools/gameserver/Pets.h"
#include "tools/gameserver/LegendEquip.h"
#include "tools/gameserver/HolyEquip.h"
#include "tools/gameserver/StarLodges.h"
#include "tools/gameserver/Guardians.h"
#include "tools/gameserver/StarFate.h"
#include "tools/gameserver/DragonSeals.h"
#include "tools/gameserver/GodEquip.h"
#include "tools/gameserver/LegendSkills.h"
#include "tools/gameserver/ComboSuit.h"
#include "tools/gameserver/MartialSouls.h"
#include "tools/gameserver/Mining.h"
#include "tools/gameserver/ArenaLadder.h"
#include "tools/gameserver/Artifacts.h"
#include "tools/gameserver/ArtifactLevels.h"
#include "tools/gameserver/ExpJade.h"
#include "tools/gameserver/SpecialRings.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/SpiritStove.h"
#include "tools/gameserver/TreasureLottery.h"
#include "tools/gameserver/WeaponLuck.h"
#include "tools/gameserver/Phantom.h"
#include "tools/gameserver/Mounts.h"
#include "tools/gameserver/Auction.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/RedPackets.h"
#include "tools/gameserver/Trade.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/Escort.h"
#include "tools/gameserver/RingDungeon.h"
#include "tools/gameserver/TownEvent.h"
#include "tools/gameserver/WaveDungeon.h"
#include "tools/gameserver/Tower.h"
#include "tools/gameserver/Activities.h"
#include "tools/gameserver/Battlefield.h"
#include "tools/gameserver/DemonRealm.h"
#include "tools/gameserver/PayNotice.h"
#include "tools/gameserver/DailyRebate.h"
#include "tools/gameserver/FindBack.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/MysteryShop.h"
#include "tools/gameserver/MysticalBox.h"
#include "tools/gameserver/MysticalStore.h"
#include "tools/gameserver/TreasureStorage.h"
#include "tools/gameserver/Prayers.h"
#include "tools/gameserver/HangUp.h"
#include "tools/gameserver/HangUpMap.h"
#include "tools/gameserver/InviteCodes.h"
#include "tools/gameserver/Prison.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/Library.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/MergedServerEvents.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/FestivalDraws.h"
#include "tools/gameserver/Welfare.h"
#include "tools/gameserver/GuildActivities.h"
#include "tools/gameserver/GuildBossMap.h"
#include "tools/gameserver/ChanceBosses.h"
#include "tools/gameserver/ScriptedBossMap.h"
#include "tools/gameserver/LegendBoss.h"
#include "tools/gameserver/Siege.h"
#include "tools/gameserver/KillGod.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Runes.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/ActivityPages.h"
#include "tools/gameserver/DrawPages.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }
}  // namespace

// "account,name,look,level" as a role of that account.
bool parseRole(const std::string& text, std::string& account, gameserver::Role& role) {
  std::istringstream in(text);
  std::string look, level;
  if (!std::getline(in, account, ',') || !std::getline(in, role.name, ',') || !std::getline(in, look, ',') ||
      !std::getline(in, level))
    return false;
  char* end = nullptr;
  role.look = std::strtoll(look.c_str(), &end, 10);
  if (look.empty() || *end) return false;
  role.level = std::strtoll(level.c_str(), &end, 10);
  if (level.empty() || *end) return false;
  return !account.empty() && !role.name.empty() && role.level > 0;
}

// Whole numbers separated by commas, exactly `n` of them.
bool parseNumbers(const std::string& text, size_t n, std::vector<long long>& out) {
  std::istringstream in(text);
  std::string part;
  out.clear();
  while (std::getline(in, part, ',')) {
    char* end = nullptr;
    const long long v = std::strtoll(part.c_str(), &end, 10);
    if (part.empty() || *end) return false;
    out.push_back(v);
  }
  return out.size() == n;
}

struct Placement {
  int mapId = 0;
  int64_t type = 0;
  gameserver::World::Cell cell;
};

const char* kUsage =
    "usage: gameserver [port] [options]\n"
    "  --role account,name,look,level   an account's role from the start\n"
    "  --task account,task_id           the account's first role holds that task\n"
    "  --gm role_id                     the role may give GM commands\n"
    "  --monster map,type,x,y           a monster that stays on that cell\n"
    "  --activity row,seconds           opens that timed activity at once\n"
    "  --pay-port port                  takes the web back end's payment notices there\n";

int main(int argc, char** argv) {
  int port = 7001;
  gameserver::ServerCalendar::Settings calendarSettings;
  std::vector<std::pair<std::string, gameserver::Role>> roles;
  std::vector<int64_t> gms;
  long payPort = 0;
  std::vector<std::pair<std::string, int64_t>> tasks;
  std::vector<Placement> monsters;
  std::vector<std::pair<int64_t, int64_t>> activities;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--role" && i + 1 < argc) {
      std::string account;
      gameserver::Role role;
      if (!parseRole(argv[++i], account, role)) {
        std::fprintf(stderr, "gameserver: --role wants account,name,look,level\n");
        return 2;
      }
      roles.emplace_back(account, role);
    } else if (a == "--task" && i + 1 < argc) {
      const std::string text = argv[++i];
      const size_t comma = text.find(',');
      char* end = nullptr;
      const long long id = comma == std::string::npos ? 0 : std::strtoll(text.c_str() + comma + 1, &end, 10);
      if (comma == 0 || id <= 0 || *end) {
        std::fprintf(stderr, "gameserver: --task wants account,task_id\n");
        return 2;
      }
      tasks.emplace_back(text.substr(0, comma), id);
    } else if (a == "--gm" && i + 1 < argc) {
      char* end = nullptr;
      const long long id = std::strtoll(argv[++i], &end, 10);
      if (*end || id <= 0) {
        std::fprintf(stderr, "gameserver: --gm wants a role id\n");
        return 2;
      }
      gms.push_back(id);
    } else if (a == "--pay-port" && i + 1 < argc) {
      char* end = nullptr;
      payPort = std::strtol(argv[++i], &end, 10);
      if (!*argv[i] || *end || payPort <= 0 || payPort > 65535) {
        std::fprintf(stderr, "gameserver: --pay-port wants a port\n");
        return 2;
      }
    } else if (a == "--monster" && i + 1 < argc) {
      std::vector<long long> n;
      if (!parseNumbers(argv[++i], 4, n)) {
        std::fprintf(stderr, "gameserver: --monster wants map,type,x,y\n");
        return 2;
      }
      monsters.push_back({static_cast<int>(n[0]), n[1], {static_cast<int>(n[2]), static_cast<int>(n[3])}});
    } else if (a == "--activity" && i + 1 < argc) {
      std::vector<long long> n;
      if (!parseNumbers(argv[++i], 2, n) || n[1] <= 0) {
        std::fprintf(stderr, "gameserver: --activity wants row,seconds\n");
        return 2;
      }
      activities.emplace_back(n[0], n[1]);
    } else if (a == "--help" || a == "-h") {
      std::printf("%s%s", kUsage, gameserver::ServerCalendar::optionsHelp().c_str());
      return 0;
    } else if (std::string error; gameserver::ServerCalendar::parseOption(argc, argv, i, calendarSettings, error)) {
      if (!error.empty()) {
        std::fprintf(stderr, "gameserver: %s\n", error.c_str());
        return 2;
      }
    } else if (char* end = nullptr; !a.empty() && (std::strtol(a.c_str(), &end, 10), *end == 0)) {
      port = std::atoi(a.c_str());
    } else {
      std::fprintf(stderr, "gameserver: unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  gameserver::GameServer::Options homeOptions;
  homeOptions.scriptedPlayers = true;  // other players to see in the town and the field
  gameserver::GameServer home(homeOptions);
  gameserver::GameServer::Options crossOptions;
  crossOptions.serverId = 10001;
  crossOptions.mapTemplateId = 36002;  // the cross server's main city
  gameserver::GameServer cross(crossOptions);
  // The features below watch the servers' worlds from the servers' threads: the servers stop before the
  // features are destroyed, at every way out of main.
  auto halt = [&home, &cross](int code) {
    home.stop();
    cross.stop();
    return code;
  };
  // Each server keeps the bags of the roles in it.
  gameserver::Bag homeBag(home);
  gameserver::Bag crossBag(cross);
  // Combining answers by the formula table, in each server's bag.
  gameserver::Combine homeCombine(home, homeBag);
  gameserver::Combine crossCombine(cross, crossBag);
  // The daily and bounty tasks are the home server's.
  gameserver::DailyTasks daily(home);
  // Team summons and the sky book use the home bag.
  gameserver::Summons summons(home, homeBag);
  gameserver::SkyBook skyBook(home, homeBag);
  // Pets, mounts, wings, transform skins and skill books of the home server.
  gameserver::Pets pets(home, homeBag);
  gameserver::Mounts mounts(home, homeBag);
  // Chat, friends and mail are the home server's.
  gameserver::Chat chat(home, home.teams());
  chat.answerItemLookUps(homeBag);
  gameserver::Friends friends(home);
  gameserver::Mail mail(home, homeBag);
  // The character's growth (reincarnation, war souls, noble rank, inner power) on each server's bag.
  gameserver::Character homeCharacter(home, homeBag);
  gameserver::Character crossCharacter(cross, crossBag);
  // The official rank, synthesis (after the combining and the war souls whose
  // requests it hands on), the equipment collection and the holy spirits.
  gameserver::Official official(home, homeBag);
  gameserver::Synthesis synthesis(home, homeBag);
  synthesis.metemOf = [&homeCharacter](int64_t id) { return homeCharacter.growth(id).metemLevel; };
  official.rebirthsOf = synthesis.metemOf;
  gameserver::Collection collection(home, homeBag);
  gameserver::HolySpirits holySpirits(home);
  // The six reincarnation paths and the combo-suit slots' reincarnation.
  gameserver::Reincarnation reincarnation(home, homeBag);
  // Other players and looks: inspection, skins and titles on the home server.
  gameserver::Inspect inspect(home, homeBag);
  gameserver::Skins skins(home, homeBag);
  gameserver::Titles titles(home);
  // The dungeon instances and the bosses' states, after the daily tasks whose claims they extend.
  gameserver::Dungeons dungeons(home, homeBag);
  // The boss maps, after the dungeons whose way out of a map they extend.
  gameserver::BossMaps bossMaps(home, homeBag);
  bossMaps.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  // The experience bosses, after the boss maps whose tokens they take.
  gameserver::ExpBosses expBosses(home, homeBag, bossMaps);
  // The experience dungeon, after the dungeons whose dialogue, claim and way out it extends.
  gameserver::ExpDungeon expDungeon(home);
  // The resource secret realms, after the dungeons whose way out of a map they extend.
  gameserver::SecretRealms secretRealms(home);
  secretRealms.rebirthsOf = bossMaps.rebirthsOf;
  // The boss NPCs' entries, judged by the boss maps.
  gameserver::BossNpcs bossNpcs(home, bossMaps);
  // The dragon hill's lands and their guardians, watched by the dungeons' boss watch.
  gameserver::DragonHill dragonHill(home);
  // The deputy gear's star-up asks the rebirths the character's growth keeps.
  mounts.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  pets.rebirthsOf = mounts.rebirthsOf;
  // The guilds, on the home server.
  gameserver::Guilds guilds(home, homeBag);
  // The timed activities and the daily liveness, after the dungeons whose leave_map they extend.
  gameserver::Activities activityHall(home, homeBag);
  activityHall.useGuilds(guilds);
  activityHall.useSpirits(holySpirits);
  // The ancient battlefield's floors, after the activities whose entry and leave_map it extends.
  gameserver::Battlefield battlefield(home);
  // The demon realm's floors, likewise.
  gameserver::DemonRealm demonRealm(home, homeBag);
  activityHall.openElsewhere = [&battlefield, &demonRealm](gameserver::World& w, int64_t row, int64_t nowMs,
                                                           int64_t endMs) {
    if (row == gameserver::DemonRealm::kRow) {
      demonRealm.lockedOpen(w, nowMs, endMs);
      return true;
    }
    if (row != gameserver::Battlefield::kRow) return false;
    battlefield.lockedOpen(w, nowMs, endMs);
    return true;
  };
  // The legend equipment's upgrades, spirit links, refining and war outfits on the home server.
  gameserver::LegendEquip legendEquip(home, homeBag);
  // Divine power, the holy equipment and the star lodges, after the bag, the combining, the
  // legend equipment and the inspection whose wearing, upgrades, formulas and sheets they extend.
  gameserver::HolyEquip holyEquip(home, homeBag);
  gameserver::StarLodges starLodges(home, homeBag);
  starLodges.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  // The guardians' levels, judged by the rebirths the character's growth keeps.
  gameserver::Guardians guardians(home, homeBag);
  guardians.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  // The totems and the star fate, after the war souls and the bag whose requests of other families they hand on.
  gameserver::StarFate starFate(home, homeBag);
  // The dragon seals worn by position, ahead of the bag's other wear requests.
  gameserver::DragonSeals dragonSeals(home, homeBag);
  // The god equipment's tiers, judged by the rebirths the character's growth keeps.
  gameserver::GodEquip godEquip(home, homeBag);
  godEquip.rebirthsOf = guardians.rebirthsOf;
  try {
    home.start(static_cast<uint16_t>(port));
    cross.start(static_cast<uint16_t>(port + 1));
  } catch (const std::exception& e) {
    // A taken port is the usual cause; the message names the port and the reason.
    std::fprintf(stderr, "gameserver: %s\n", e.what());
    return halt(1);
  }
  home.linkCross(cross);
  // The personal shop sells the shop table's lots into the home bag.
  gameserver::ItemShop shop(homeBag);
  godEquip.setShop(&shop);
  shop.loadRows();
  shop.install(home);
  activityHall.useShop(shop);
  expDungeon.useShop(shop);
  daily.usePurse(shop);
  // The legend temple's, the two-map and the healer's NPCs, after the boss NPCs whose dialogue and entries they extend.
  gameserver::SpecialNpcs specialNpcs(home, bossMaps, homeBag, shop);
  // The heroes out, whose health the healer restores.
  gameserver::Heroes heroes(home);
  specialNpcs.setHeroes(&heroes);
  // Job changes, talents and the combo strike, paying talent resets with the shop's ingots.
  gameserver::LegendSkills legendSkills(home, shop);
  synthesis.comboLevelOf = [&legendSkills](int64_t id) { return legendSkills.record(id).comboLevel; };
  // The combo suit's tier raises, gated by the combo stage the legend skills keep.
  gameserver::ComboSuit comboSuit(home, homeBag);
  comboSuit.comboLevelOf = [&legendSkills](int64_t id) { return legendSkills.record(id).comboLevel; };
  gameserver::DownloadGift downloadGift(home, homeBag, shop);
  // The wings, mounts, pets and noble rankings rank what those features keep;
  // the tower ranking ranks the floors the tower (made below) keeps.
  const gameserver::Tower* towerForRanks = nullptr;
  const gameserver::ActivityPages* pagesForRanks = nullptr;  // the opening week's spending, made below
  gameserver::Ranks::Sources rankSources{
      {4, [&mounts](int64_t id) { return mounts.record(id) ? mounts.record(id)->wingLevel : 0; }},
             {5, [&mounts](int64_t id) { return mounts.record(id) ? mounts.record(id)->horseLevel : 0; }},
             {6, [&pets](int64_t id) { return pets.pet(id) ? pets.pet(id)->level : 0; }},
             {7, [&homeCharacter](int64_t id) { return homeCharacter.growth(id).noble; }},
             {9, [&official](int64_t id) { return official.level(id); }},
             {gameserver::Tower::kRankType,
              [&towerForRanks](int64_t id) { return towerForRanks ? towerForRanks->lockedHighest(id) : 0; }},
             {gameserver::Activities::kWorldBossRank,
              [&activityHall](int64_t id) { return activityHall.lockedScore(id); }},
             {gameserver::Activities::kGatherRank,
              [&activityHall](int64_t id) {
                return activityHall.lockedScoreIn(gameserver::Activities::kGatherRow, id);
              }},
             {gameserver::Activities::kFlagRank, [&activityHall](int64_t id) {
                return activityHall.lockedScoreIn(gameserver::Activities::kFlagRow, id);
              }},
             {gameserver::Activities::kSpiritRank, [&activityHall](int64_t id) {
                return activityHall.lockedScoreIn(gameserver::Activities::kSpiritRow, id);
              }},
             {gameserver::Activities::kNightRank, [&activityHall](int64_t id) {
                return activityHall.lockedScoreIn(gameserver::Activities::kNightRow, id);
              }},
             {gameserver::Activities::kChampionRank, [&activityHall](int64_t id) {
                return activityHall.lockedScoreIn(gameserver::Activities::kChampionRow, id);
              }},
             {gameserver::ActivityPages::kSpendingRank,
              [&pagesForRanks](int64_t id) { return pagesForRanks ? pagesForRanks->lockedSpent(id) : 0; }}};
  // The recharge rankings of the cross-server event and the first merge.
  rankSources.merge(gameserver::DrawPages::rechargeRanks(home));
  gameserver::Ranks::install(home, rankSources);
  // Face-to-face trade and the auction house of the home server, with its scripted players' listings.
  gameserver::Trade trade(home, homeBag, shop);
  gameserver::Auction auction(home, homeBag, shop);
  auction.seedDefault();
  // The public logs and the red-packet pool.
  gameserver::Records records(home);
  gameserver::RedPackets redPackets(home, homeBag, shop, records);
  // The guilds' boss ladder, red packets, warehouse and skills; the castle siege's royal record and worship.
  gameserver::GuildActivities guildActivities(home, guilds, homeBag, shop);
  // The way out of the guild boss map, after the guild activities whose entry it extends.
  gameserver::GuildBossMap guildBossMap(home);
  gameserver::Siege siege(home, records);
  // The tower, the ring dungeon and the escort, after the dungeons whose NPC talks and leaving they extend.
  gameserver::Tower tower(home, homeBag);
  home.withWorld([&](gameserver::World&) { towerForRanks = &tower; });
  gameserver::RingDungeon ring(home, homeBag, shop);
  gameserver::Escort escort(home);
  // The imperial town's banquet and its herald.
  gameserver::TownEvent townEvent(home);
  // The wave dungeon, after the experience dungeon whose cleared difficulty it reads and whose leaving it extends.
  gameserver::WaveDungeon waveDungeon(home);
  // The mine, paying its quick finish with the shop's ingots.
  gameserver::Mining mining(home, homeBag, shop);
  // The training ground's ranking arena.
  gameserver::ArenaLadder arenaLadder(home, homeBag);
  official.arenaPlaceOf = [&arenaLadder](int64_t roleId) { return arenaLadder.placeOf(roleId); };
  // The hang-up map; its kills' VIP bonus reads the privileges made below.
  gameserver::HangUpMap hangUpMap(home);
  // The sky-book hall, whose keeper drops the fragments the sky book takes.
  gameserver::SkyBookMap skyBookMap(home);
  // The novice trial and the novice siege, with their guides in the town.
  gameserver::NoviceMaps noviceMaps(home);
  // The red-name prison, keeping the PK values and the potion that lowers them.
  gameserver::Prison prison(home, homeBag);
  // The chance bosses and the way off their maps, after the leaving they extend.
  gameserver::ChanceBosses chanceBosses(home);
  gameserver::ScriptedBossMap scriptedBossMap(home);
  // The legend-title event and its boss map, after the leaving it extends.
  gameserver::LegendBoss legendBoss(home, titles, shop);
  auto gm = gameserver::Gm::install(home);
  for (int64_t id : gms) gm->grant(id);
  chanceBosses.installGmCommand(gm);
  scriptedBossMap.installGmCommand(gm);
  activityHall.installGmCommand(gm);
  siege.useGuilds(guilds);
  // The palace's teleporter takes unbound ingots.
  siege.ingotsOf = [&shop](int64_t roleId) { return gameserver::Purse(shop).ingots(roleId); };
  siege.payIngots = [&shop](gameserver::FeatureContext& ctx, int64_t ingots) {
    gameserver::Purse purse(shop);
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - ingots);
  };
  siege.installGmCommand(gm);
  // The cross-server group (camps, dates, the Dragon City war) and the 3v3 arena on both servers.
  gameserver::CrossServer crossGroup(home, cross);
  crossGroup.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  crossGroup.installGmCommand(gm);
  // The god domain on the cross server, entered by its usher in the main city.
  gameserver::GodDomain godDomain(cross);
  godDomain.rebirthsOf = crossGroup.rebirthsOf;
  // The cross server's own boss maps (the holy domain's, the dark hall's, the camps' forbidden
  // lands' and the martial-saint palace's), entered from their guides in the main city.
  gameserver::BossMaps crossBossMaps(cross, crossBag, gameserver::BossMaps::Side::Cross);
  crossBossMaps.rebirthsOf = crossGroup.rebirthsOf;
  gameserver::BossNpcs crossBossNpcs(cross, crossBossMaps);
  dragonHill.crossOpen = [&crossGroup] { return crossGroup.activityOpen(101); };
  gameserver::Arena arena(home, cross);
  arena.rebirthsOf = crossGroup.rebirthsOf;
  for (const auto& [row, seconds] : activities)
    if (row == gameserver::Battlefield::kRow   ? !battlefield.openNow(seconds)
        : row == gameserver::DemonRealm::kRow ? !demonRealm.openNow(seconds)
                                              : !activityHall.openNow(row, seconds)) {
      std::fprintf(stderr, "gameserver: --activity %lld: the server holds no such activity\n", static_cast<long long>(row));
      return halt(2);
    }
  // The server calendar (a server opened today unless the options say otherwise, "@calendar ..."
  // moves it) and the activity-module service the event families register their claims on.
  gameserver::ServerCalendar calendar(home);
  if (std::string error; !calendar.apply(calendarSettings, error)) {
    std::fprintf(stderr, "gameserver: %s\n", error.c_str());
    return halt(2);
  }
  calendar.installGmCommand(gm);
  gameserver::ActivityModules activityModules(home, calendar);
  // Recharges (paid orders and the GM's "@recharge <package>") and the welfare hall.
  gameserver::Recharge recharge(home, homeBag, shop);
  gm->addCommand("recharge", [&recharge](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
    recharge.gmCommand(ctx, words);
  });
  gameserver::Welfare welfare(home, homeBag, shop);
  // The follow window's code word of the stand-in.
  welfare.addFollowCode("GZYL2026");
  // The activity engine's first event families: today's and the daily goal, the first merge,
  // the cross-server event and the dragon boat ("@jrmb hunts <n>", "@merge deposit <yuan>").
  gameserver::EventFamilies eventFamilies(home, activityModules, homeBag, shop);
  eventFamilies.installGmCommand(gm);
  eventFamilies.keepWheelWinners(records);
  // The holiday events ("@festival <act> <seconds>" starts one, "@festival <act> 0" ends it).
  gameserver::Festival festival(home, homeBag, shop);
  festival.installGmCommand(gm);
  festival.useRecharge(recharge);
  // The holiday draws, boards and returning players ("@returning [role]", "@festhunt <n>", "@luckydraw").
  gameserver::FestivalDraws festivalDraws(home, homeBag, shop, festival, records);
  festivalDraws.installGmCommand(gm);
  festivalDraws.useRecharge(recharge);
  // The welfare hall's find-back of undone daily activities.
  gameserver::FindBack findBack(home, homeBag, shop);
  // VIP levels from the recharges, privilege cards and the month card; the boss maps' VIP gates read the same level.
  gameserver::Privileges privileges(home, recharge, shop);
  // The fresh server's events: the daily recharge's tiers, the sky blessing, the limited privilege's
  // refund, the closed beta and the surprise feedback.
  gameserver::FreshServerEvents freshServer(home, activityModules, homeBag, shop);
  // The merged-server events: the third week, the second and third merge and the third merge's
  // second week ("@merge3 hunts <n>" sets the tomb's treasure hunts).
  gameserver::MergedServerEvents mergedServer(home, activityModules, homeBag, shop, records);
  mergedServer.installGmCommand(gm);
  mergedServer.watchRecharge(recharge);
  privileges.boughtAll = [&freshServer](gameserver::FeatureContext& ctx) { freshServer.boughtAll(ctx); };
  freshServer.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  freshServer.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  welfare.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  chat.roleVip = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  // The growth race reads the mount's and wings' levels from their feature; "@growth <track> <value>"
  // sets a GM's own value of a track no feature counts here.
  freshServer.growthOf = [&mounts](int64_t roleId, int track) -> std::optional<int64_t> {
    if (track != 2 && track != 3) return std::nullopt;
    const auto r = mounts.record(roleId);
    if (!r) return std::nullopt;
    return track == 2 ? r->horseLevel : r->wingLevel;
  };
  gm->addCommand("growth", [&freshServer](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 3) return;
    char* end = nullptr;
    const long track = std::strtol(words[1].c_str(), &end, 10);
    const long long value = std::strtoll(words[2].c_str(), &end, 10);
    freshServer.setGrowth(ctx.roleId, static_cast<int>(track), value);
  });
  // "@weekgrowth <track> <value>" sets a GM's own value of a second-week growth track.
  gm->addCommand("weekgrowth", [&freshServer](gameserver::FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 3) return;
    char* end = nullptr;
    const long track = std::strtol(words[1].c_str(), &end, 10);
    const long long value = std::strtoll(words[2].c_str(), &end, 10);
    freshServer.setWeekGrowth(ctx.roleId, static_cast<int>(track), value);
  });
  bossMaps.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  // The daily dungeons', the experience dungeon's and the experience task's extra attempts
  // follow the same VIP level.
  dungeons.vipOf = bossMaps.vipOf;
  expDungeon.vipOf = bossMaps.vipOf;
  daily.vipOf = bossMaps.vipOf;
  daily.metemLevel = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  // Today's goals: the rebirth goal reads the character, the day's tier the VIP level at the day's start.
  eventFamilies.setRebirthsOf([&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; });
  eventFamilies.setVipOf(bossMaps.vipOf);
  // The first merge's recharge total, recharge days and special-ring offers follow the paid orders.
  eventFamilies.watchRecharge(recharge);
  // Martial souls and artifacts on the home bag; the ingot phantom's gate reads the job changes and the VIP level.
  // The artifact levels both features raise, kept in one store.
  gameserver::ArtifactLevels artifactLevels;
  gameserver::MartialSouls martialSouls(home, homeBag, artifactLevels);
  gameserver::Phantom phantom(home, homeBag);
  phantom.jobChangesOf = [&legendSkills](int64_t roleId) { return legendSkills.record(roleId).jobChanges; };
  phantom.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  // The ring investment plan of the server's first days.
  gameserver::Investment investment(home, homeBag, shop);
  // The daily rebate's ladders by the recharge days the server counts.
  gameserver::DailyRebate dailyRebate(home, recharge, homeBag, shop);
  // The kill-god track and its signet, slaughter and dragon-seal upgrades (after the legend
  // equipment's upgrades, which it hands the other packages), and the divine runes.
  gameserver::KillGod killGod(home, homeBag);
  killGod.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  killGod.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  bossMaps.killGodOf = [&killGod](int64_t roleId) { return killGod.record(roleId).level; };
  bossMaps.lodgeOf = [&starLodges](int64_t roleId) { return starLodges.highestOpen(roleId); };
  bossMaps.officialOf = [&official](int64_t roleId) { return official.level(roleId); };
  // The red-moon temple's floors take unbound diamonds.
  bossMaps.diamondsOf = [&shop](int64_t roleId) { return gameserver::Purse(shop).ingots(roleId); };
  bossMaps.payDiamonds = [&shop](gameserver::FeatureContext& ctx, int64_t diamonds) {
    gameserver::Purse purse(shop);
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - diamonds);
  };
  legendSkills.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  // The pet's passives ask the VIP level and take their yuanbao.
  pets.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  killGod.payIngots = [&shop](gameserver::FeatureContext& ctx, int64_t ingots) {
    gameserver::Purse purse(shop);
    if (purse.ingots(ctx.roleId) < ingots) return false;
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - ingots);
    return true;
  };
  // An impeachment costs its ingots, the bound ones first.
  guilds.payIngots = [&shop](gameserver::FeatureContext& ctx, int64_t ingots) {
    gameserver::Purse purse(shop);
    const int64_t bound = purse.boundIngots(ctx.roleId), free = purse.ingots(ctx.roleId);
    if (bound + free < ingots) return false;
    const int64_t fromBound = bound < ingots ? bound : ingots;
    if (fromBound > 0) purse.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
    if (ingots > fromBound) purse.setIngots(ctx.world, ctx.roleId, free - (ingots - fromBound));
    return true;
  };
  pets.payIngots = killGod.payIngots;
  gameserver::Runes runes(home, homeBag, killGod);
  // The shop and its mystery page, prayers, offline hang-up and treasure maps, by the VIP level the privileges keep.
  gameserver::Mall mall(home, homeBag, shop);
  mall.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  hangUpMap.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  // Invite codes from the town's envoy, by the VIP level and rebirths the server keeps.
  gameserver::InviteCodes inviteCodes(home);
  inviteCodes.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  inviteCodes.rebirthsOf = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  gameserver::MysteryShop mysteryShop(home, homeBag, mall);
  // Mystical boxes ("@mysticalbox <kind> [seconds]" gives one) and their opening by kind.
  gameserver::MysticalBox mysticalBox(home, homeBag, shop);
  mysticalBox.installGmCommand(gm);
  // The mystical store (the town's mystic merchant): its draws, redraws and purchases.
  gameserver::MysticalStore mysticalStore(home, homeBag, shop);
  // The treasure-hunt storage and its take-out ("@treasurestore <item type> [count]" fills it).
  gameserver::TreasureStorage treasureStorage(home, homeBag);
  treasureStorage.installGmCommand(gm);
  gameserver::Prayers prayers(home, shop);
  prayers.vipOf = mall.vipOf;
  gameserver::HangUp hangUp(home, homeBag, shop);
  gameserver::ExpRefining refining(home, homeBag, shop);
  gameserver::TreasureDig treasureDig(home, homeBag);
  // The treasure library, the way a super or legendary treasure map's dig opens.
  gameserver::Library library(home, homeBag, shop, treasureDig);
  // The spirit stove, the artifacts' steps and treasure draw, the treasure lottery, the experience jades and weapon luck.
  gameserver::SpiritStove spiritStove(home, homeBag);
  spiritStove.metemLevel = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  // The open-server race's pages 3-9 read the wings' tier, the stoves' and the official rank's levels.
  freshServer.raceValueOf = [&mounts, &spiritStove, &official](int64_t roleId, int page) -> std::optional<int64_t> {
    static constexpr int64_t kStoveOfPage[10] = {0, 0, 0, 0, 1, 4, 5, 2, 0, 3};
    if (page == 3) {
      const auto r = mounts.record(roleId);
      if (!r || r->wingLevel <= 0) return int64_t{0};
      // A wing tier every eleven levels, a positive multiple of 11 a tier higher (as the wings count it).
      return (r->wingLevel + 10) / 11 + (r->wingLevel % 11 == 0 ? 1 : 0);
    }
    if (page == 8) return official.level(roleId);
    if (page >= 4 && page <= 9) {
      const auto levels = spiritStove.record(roleId).levels;
      const auto it = levels.find(kStoveOfPage[page]);
      return it == levels.end() ? 0 : it->second;
    }
    return std::nullopt;
  };
  freshServer.rankValueOf = [&mounts](int64_t roleId, int page) -> std::optional<int64_t> {
    if (page != 3) return std::nullopt;
    const auto r = mounts.record(roleId);
    return r ? r->wingLevel : 0;
  };
  gameserver::Artifacts artifacts(home, homeBag, shop, records, artifactLevels);
  gameserver::TreasureLottery treasureLottery(home, homeBag, shop);
  gameserver::ExpJade expJade(home, homeBag);
  expJade.vipOf = mall.vipOf;
  gameserver::WeaponLuck weaponLuck(home, homeBag, shop);
  // The special rings, raised one level at a time from the bag.
  gameserver::SpecialRings specialRings(home, homeBag);
  // The achievements and medals, judged from the role's level, rebirth and kills.
  gameserver::Achievements achievements(home, shop);
  // The activity pages of the open-server and week windows (boss, ladder, packs, gift, compass, dice).
  gameserver::ActivityPages activityPages(home, activityModules, freshServer, recharge, homeBag, shop);
  home.withWorld([&](gameserver::World&) { pagesForRanks = &activityPages; });
  treasureLottery.watchHunts([&activityPages](gameserver::FeatureContext& ctx, int64_t n) { activityPages.countHunts(ctx, n); });
  // The draw, sacrifice and rename pages of the merge and cross-server windows (wheel, eggs, rebate,
  // rename, bags, cards, vault and the second merge's sacrifice).
  gameserver::DrawPages drawPages(home, activityModules, homeBag, shop);
  drawPages.watchRecharge(recharge);
  drawPages.useGuilds(guilds);
  achievements.metemLevel = [&homeCharacter](int64_t roleId) { return homeCharacter.growth(roleId).metemLevel; };
  achievements.friendsOf = [&friends](int64_t roleId) {
    return static_cast<int64_t>(friends.group(roleId, gameserver::Friends::kFriends).size());
  };
  achievements.inGuild = [&guilds](int64_t roleId) { return guilds.guildOf(roleId) != 0 ? int64_t{1} : int64_t{0}; };
  achievements.stoveLevel = [&spiritStove](int64_t roleId, int64_t stove) {
    const auto levels = spiritStove.record(roleId).levels;
    const auto it = levels.find(stove);
    return it == levels.end() ? int64_t{0} : it->second;
  };
  dungeons.entered = [&achievements](gameserver::World& w, int64_t roleId) { achievements.countDungeonEntry(w, roleId); };
  activityHall.entered = [&achievements](gameserver::World& w, int64_t roleId) { achievements.countActivityEntry(w, roleId); };
  std::unique_ptr<gameserver::PayNotice> payNotices;
  if (payPort > 0) {
    const char* env = std::getenv("CLIENT_WEB_KEY");
    std::string key = env ? env : "";
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
    if (key.empty()) {
      std::fprintf(stderr, "gameserver: --pay-port wants the signing key in CLIENT_WEB_KEY\n");
      return halt(2);
    }
    payNotices = std::make_unique<gameserver::PayNotice>(key, [&recharge](int64_t role, const std::string& order,
                                                                          int64_t package, int64_t yuan) {
      return recharge.credit(role, order, package, yuan);
    });
    try {
      payNotices->start(static_cast<uint16_t>(payPort));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "gameserver: %s\n", e.what());
      return halt(1);
    }
  }
  for (auto& [account, role] : roles) home.addRole(account, role);
  for (const auto& [account, taskId] : tasks) {
    const auto held = home.roles(account);
    if (held.empty() || !home.tasks().give(held.front().id, taskId)) {
      std::fprintf(stderr, "gameserver: --task %s,%lld: no such role or task\n", account.c_str(), static_cast<long long>(taskId));
      return halt(2);
    }
  }
  for (const Placement& p : monsters) {
    int64_t id = 0;
    home.withWorld([&](gameserver::World& w) { id = w.placeStayingMonster(p.mapId, p.type, p.cell); });
    if (id == 0) {
      std::fprintf(stderr, "gameserver: --monster %d,%lld,%d,%d: no such map or type, or the cell is not walkable\n",
                   p.mapId, static_cast<long long>(p.type), p.cell.x, p.cell.y);
      return halt(2);
    }
    std::printf("monster %lld (type %lld) stays at (%d, %d) of map %d\n", static_cast<long long>(id),
                static_cast<long long>(p.type), p.cell.x, p.cell.y, p.mapId);
  }
  std::printf("game server on 127.0.0.1:%d (cross server on %d)\n", home.port(), cross.port());
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return halt(0);
}
