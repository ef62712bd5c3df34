// The bosses' kill states and the boss requests. The state table (per
// monster id: 0 killable, 1 killed, 2 never reported, otherwise the respawn
// stamp) follows battle_boss_flush, which the server sends in answer to
// query_battle_boss and again on every boss death and respawn; a stamp read
// after it has passed reads, and stays, 0. The personal bosses' states come
// from the role's personal-boss record. The map window and the boss pages
// read the table through the static members. The boss window ("bossView")
// opens from the main screen's boss button, the map corner and the jump
// links; its pages send the boss-map entries through the controller. The
// end of the player's stay on a boss map comes by boss_map_timeout and is
// kept per map for the boss-map panels.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <string>
#include <vector>

#include "core/base/EventBus.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class bossController : public BaseController {
  CLIENT_CLASS(bossController, BaseController, "qvgame.boss.bossController")

 public:
  // A state read of an id never reported stores 2.
  static constexpr int64_t kNeverReported = 2;
  // The boss list page of the personal bosses.
  static constexpr int64_t kPersonalBossList = 100;
  // The user-defaults key the merge count is kept under whenever it changes.
  static constexpr const char* kMergeCountKey = "mergeCnt";

  static bossController* instance();

  // --- what the map window, the HUD and the boss pages read ---
  static int64_t getCanNotKillBossById(int64_t monsterId);
  // The snow region's forbidden-land boss: 0 while it stands, else the next
  // moment of its weekly schedule (JinDiData's refreshTimes) after now.
  static int64_t getXueYuBossTime(int64_t bossId);
  // The schedule's next moment after `now`, for a clock on weekday `weekday`
  // (1 Monday .. 7 Sunday) whose day began at `todayStart`: the first row in
  // order, from today on, still ahead; else the first row's moment next
  // week. 0 for an empty schedule.
  static int64_t nextRefresh(const core::Value& refreshTimes, int64_t now, int weekday, int64_t todayStart);
  // No personal boss is counted as held, none as cooling down.
  static int64_t getHaveMyBoss() { return 0; }
  static bool isGerenBossCool(int64_t bossId) {
    (void)bossId;
    return false;
  }
  // The god domain's boss-list row of a map ({mapid, bossid}), or nil.
  static core::Value getShenYuBossCfg(int64_t mapId);
  static void setBossState(int64_t monsterId, int64_t state);
  // A state a panel sets by hand; no one is told.
  static void setCanKillBossState(int64_t monsterId, int64_t state) { setBossState(monsterId, state); }
  static void clear();
  // Opens the boss window on side tab `side` and inner tab `inner` (0: the
  // window's first tab); a window already open moves to those tabs.
  static void openView(int side = 1, int inner = 0);
  static void closeView();
  // Runs a jump link and then selects entry `index` on the page it shows.
  static void gotoPage(const std::string& link, int index);
  // The end of the stay on a boss map as the server told it (0: none told).
  static int64_t mapTimeout(int64_t mapId);
  // Raised after boss_map_timeout, with {mapId}.
  static constexpr core::EventId BossMapTimeout = 21001;
  // The boss award window of a monster (its drops and belonger); an open
  // one moves to the monster.
  static void showAwardWin(int64_t monsterActorId);
  static void closeAwardWin();
  // The refresh-notice settings of a boss list's bosses.
  static void showSetBoss(int64_t list);
  // Writes the notice record (key monster id, value 0 pop-up on, other
  // values off) in one request; the server answers with the record.
  static void setTheBossFreshData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values);

  // --- the merge boss of the day (a row of BossTips by merge count and merge day) ---
  struct MergeBoss {
    int64_t bossId = 0;
    int64_t timeStart = 0, timeEnd = 0;  // HHMMSS of the server's day
    std::string icon, jumpLink;
  };
  // Today's row, or nothing (never merged, or no row for the day).
  static std::optional<MergeBoss> getTodayBossConfig();
  // Whether the main screen shows the merge boss's notice.
  bool getIsShowBossNotice() const { return isNoticeBoss_; }
  // The notice's badge: shown, a boss named, inside its window, standing.
  bool getHaveBossCanKill() const;
  // The boss window's badges. A page of the dungeon tab (1 temple, 2 own,
  // 3 reincarnation, 4 secret realm, 6 experience, 7 demonised): a boss of its
  // list stands that the player may challenge; with `withVip` false only the
  // level need of its map counts. `checkRed` answers for any page.
  static bool checkRedNew(int64_t page, bool withVip);
  static bool checkRed();
  static bool checkZYBossRed();
  static bool checkMHRed();
  static bool checkJinyanBoss();
  static bool checkMyBoss();
  static bool checkJDBoss();
  // The special-ring dungeon has not been entered today.
  static bool checkSWBoss();
  // The teleport ring's badge of the boss window: no ring kept here teleports, so it stays dark.
  static bool checkCSTeJie() { return false; }
  // Whether the server time lies in today's window [time_start, time_end).
  static bool haveTheBossToKilled();
  // The server second of an HHMMSS time on the server's current day.
  static int64_t todayAt(int64_t hhmmss);
  // Restarts the one-second check of the notice.
  void checkBossNotice();
  // One check: the flag follows today's boss; a change re-lays the main screen's buttons.
  void evaluateBossNotice();

  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;
  // The day's personal-boss record (key i: the boss at place i of the
  // personal-boss list, 1 once killed; no key 0: a record of no entry yet,
  // every boss standing) read into the state table.
  void onModuleInfo(const core::Value& e);

  // --- server messages and requests ---
  // Also pops the refresh notice for the first boss of the flush that stands
  // again, is not muted in the notice record and may be challenged.
  void battle_boss_flush(const core::NetMessage& m);
  // The states of a flush (parallel lists of monster ids, times and maps),
  // from the server or from a panel that follows its map's bosses.
  void flush(const std::vector<int64_t>& ids, const std::vector<int64_t>& times, const std::vector<int64_t>& maps);
  // Whether the player may challenge the boss of a boss map.
  static bool checkCanDo(int64_t mapId, int64_t bossId);
  // Whether the god-domain bosses are offered: the open and merge days of
  // the god domain's map and cross-server play running.
  static bool check_boss_sy();
  // The god domain's map for the cross-server merge count: the map listed at
  // the highest place from that count down to 1, else the list's first.
  static int64_t getShenYuMapId();
  static int64_t shenYuMapFor(const core::Value& mapIds, int64_t mergeCount);
  // Whether the star-lodge bosses are offered: from the second server merge on.
  static bool check_boss_xingxiu();
  // After the next teleport of the player (within a few seconds) the player
  // walks to the NPC on the map it arrived on.
  static void autoGotoNPC(int64_t npcId);
  // After the next teleport the player walks to the boss's marker on the
  // map and fights there; false (no walk) when the map marks no such boss.
  static bool autoGotoBossPos(int64_t bossId, int64_t mapId);
  static constexpr int kBossWalkRadius = 3;
  // The start-up query of the boss states.
  void send_query_battle_boss();
  void boss_map_timeout(const core::NetMessage& m);
  // The entry request of a boss map (one per call; the pages call once per press).
  static void enterBossMap(int64_t mapId);
  static void enterPersonalBossMap(int64_t bossId);
  // The entry of a cross-server boss map, for the cross-server NPCs.
  static void enterCrossBossMap(int64_t mapId);
  // The boss map last chosen for a boss NPC (in the boss window or at the
  // NPC), which the NPC's entry window chooses first; 0 for none.
  static void setBossEnter(int64_t npcId, int64_t mapId);
  static int64_t getBossEnter(int64_t npcId);
  // The server clock the stamps are compared with (tests may set it).
  static int64_t now();

 private:
  static std::map<int64_t, int64_t>& states();
  bool isNoticeBoss_ = false;
  int64_t checkBossTimer_ = 0;
  static std::map<int64_t, int64_t>& timeouts();
  static std::map<int64_t, int64_t>& bossEnters();
};

}  // namespace game
