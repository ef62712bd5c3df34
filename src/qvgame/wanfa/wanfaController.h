// The play features' figures of other players (the mining play's ranking):
// the last inspection of each player, equipment and character record; and
// the mine's reward and miner windows, opened by the mine's panel.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"

namespace core {
struct NetMessage;
}

namespace game {

class wanfaController : public BaseController {
  CLIENT_CLASS(wanfaController, BaseController, "qvgame.wanfa.wanfaController")

 public:
  static wanfaController* instance();
  void ctor(int);
  void dtor() override;
  void userInfoReset() override;

  static inline std::map<int64_t, std::pair<InspectEquipment, InspectCharacter>> inspected;
  static void updateEquip(const InspectEquipment& e, const InspectCharacter& c) { inspected[e.role_id] = {e, c}; }
  // The store's filter of an arriving mining record (true: empty it); registered at start-up.
  static bool clearModule(const core::Value& record);

  // Whether a finished mining's reward waits to be taken.
  static bool judgeCanGetWaKuang();
  // The window in which the finished mining's reward is taken.
  static void showWaKuangGet();
  // The window in which a miner grade is chosen for mining spot `spot` (from 1).
  static void showWaKuangPZ(int64_t spot);
  // The mining record's keys: the miner grade and the end stamp of the mining (0: none).
  static constexpr int64_t kMineGradeKey = 4, kMineEndKey = 5;
  static int64_t mineGrade();
  static int64_t mineEnd();

  // Robbing other players' miners. The mining record keeps the robberies of
  // the day of key 7 (server days): key 6 how many, keys 11 on the owners.
  static constexpr int64_t kRobbedKey = 6, kRobDayKey = 7, kRobOwnersKey = 11;
  static constexpr int64_t kRobsADay = 3;
  // Whether the player robbed the miner of `ownerId` today.
  static bool isLuoDuo(int64_t ownerId);
  // The robberies left today.
  static int64_t getHasWKCnt();
  // The current map's mining spots by grid key (x * 1000 + y): records
  // whose `dir` is the way a miner there faces.
  static core::Value getWkConfig();
  // The window that robs the miner of the value (owner, type whose last
  // digit is the grade, grid key, end stamp).
  static void showWaKuangLD(const core::Value& miner);

  // The reward preview, from a record: `awards` (a list of {item_type,
  // item_num}), `title` (picture), `dest` (rich text), `get`, `type`.
  // A preview already open shows the new record.
  static void showJinjiAward(const core::Value& record);

  // The towers' windows: the recommendation of ways to grow stronger after
  // a lost challenge (a record whose `jump_id` names the recommendation),
  // the sky-god tower's success window of a level and its failure window.
  static void showRecommendView(const core::Value& record);
  static void showLGFSuc(int64_t level);
  static void showLGFFail();
  // A sky-god tower level's reward, a list of {item_type, num}, or nothing.
  static std::optional<core::Value> getSkyGodAward(int64_t level);
  // The tower's badges: its turntable has draws left; its daily reward waits.
  static bool checkTtt_ZP();
  static bool checkTttDaily();

  // The arena's scene over the main screen while the player is on the arena's map.
  static inline bool jinjiSceneShown = false;
  static void showJinjiScene();
  static void closeJinjiScene();

  // The training ground's arena. Its record (the arena module record) keeps
  // what the day clears under keys 1 to 4 (challenges used, won today, the
  // first win's reward taken, the daily reward taken), the place under 6,
  // the best place under 7 and the best band whose career reward was taken
  // under 8.
  static constexpr int64_t kArenaUsedKey = 1, kArenaWonKey = 2, kArenaFirstWinTakenKey = 3, kArenaDailyTakenKey = 4;
  static constexpr int64_t kArenaRankKey = 6, kArenaBestKey = 7, kArenaCareerTakenKey = 8;
  static constexpr int64_t kArenaChallengesADay = 5, kArenaListMax = 10;
  // The arena's record: `rank` (0 while unranked), `best`, `left` (challenges left today).
  static core::Value get_user_arena_rank_info();
  // A challenge is left today and the arena is open to the player.
  static bool checkJinji();
  // The first win's, the daily and the career reward can be taken.
  static bool checkJinji1();
  static bool checkJinji2();
  static bool checkJinji3();
  // The career band of a place (the band table's id, 0 outside every band).
  static int64_t careerBand(int64_t rank);
  struct ArenaOpponent {
    int64_t rank = 0, roleId = 0;
    std::string name;
    int64_t combat = 0, look = 0;
  };
  // The challenge list the server sent last, and the last challenge's outcome text.
  static inline std::vector<ArenaOpponent> arenaOpponents;
  // The place the challenge list was sent for (0: none yet).
  static inline int64_t arenaListRank = 0;
  static inline std::string arenaResult;
  // Asks the challenge list again.
  static void queryArena();
  void arena_ladder(const core::NetMessage& m);
  void arena_challenge_result(const core::NetMessage& m);

  // An actor's attribute message (role_id, type and value lists), after the
  // scene applied it: an opponent of the challenge list takes its new combat power.
  static void updateTargetPlayer(const core::Value& record);
};

}  // namespace game
