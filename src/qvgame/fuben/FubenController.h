// The instances: follows the player's map, opens the activity's tracking
// panel under the task panel on entering an instance map and closes it on
// leaving, keeps the instance state the server sends (map values, the
// dungeons' records of the day) and sends the instance requests (the day's
// records, leaving the map, sweeps). The scene's value objects read the
// state through the static members, which answer as "none" before the
// controller is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/fuben/FubenSpecialScripts.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/fuben/model/FubenModel.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Hooks.h"

namespace core {
struct NetMessage;
class View;
}  // namespace core

namespace game {

class mainBaseView;

class fubenController : public BaseController {
  CLIENT_CLASS(fubenController, BaseController, "qvgame.fuben.fubenController")

 public:
  static fubenController* instance();
  // What the activities' own features tell, set in their hook blocks: the
  // next siege's start stamp (0 while none is set), and whether the player
  // is escorting a car.
  static HookSlot<int64_t()>& siegeStart();
  static HookSlot<bool()>& escorting();
  // The daily dungeons, which the dungeon panels open and leave: filled by
  // that feature. Unfilled, there are none (no maps, no entries).
  struct DailyDungeons {
    HookSlot<void()> levelChanged;                          // the player's level moved
    HookSlot<int64_t(int kind)> entriesToday;               // a kind's entries a day, all told
    HookSlot<std::vector<int64_t>(int kind)> maps;          // a kind's maps, in order
    HookSlot<int64_t(const std::string& vipKey)> vipExtra;  // the VIP's extra entries
    HookSlot<void(int64_t mapId)> leave;                    // the panel's exit from a map
    HookSlot<void(const core::Value& record)> enterCurtain;  // the curtain of an entry
  };
  static DailyDungeons& daily();
  // The bosses the boss-map panels list, filled by the boss feature. A
  // boss's state: 0 standing, 1 killed, kBossNeverReported when no state came,
  // above it the stamp of its respawn. Unfilled, every boss stands.
  static constexpr int64_t kBossNeverReported = 2;
  struct BossStanding {
    HookSlot<int64_t(int64_t bossId)> state;
    HookSlot<core::Value(int64_t mapId)> shenYuRow;  // the god domain's boss row of a map
    HookSlot<bool(int64_t bossId)> personalOpen;     // the player meets a personal boss's condition
    // A temple's floors (1 the reincarnation temple, 2 the legend temple): text and least value.
    HookSlot<std::vector<std::pair<std::string, int64_t>>(int temple)> templeFloors;
    // Hands a map's bosses' states to the boss feature as a flush does (ids and times in parallel).
    HookSlot<void(int64_t mapId, const std::vector<int64_t>& ids, const std::vector<int64_t>& times)> report;
  };
  static BossStanding& bosses();

  // --- what the scene, the map window and the HUD read ---
  static core::Value getActivityData(int64_t mapId);
  // How many times the dungeon on that map was entered today (0 without its record).
  static int64_t getFubenTimeById(int64_t mapId);
  static bool isInFuben();
  static void be_kill(int64_t actorId, int64_t killerId);
  // Every temporary pick-up record, whichever player it belongs to, for the open panel.
  static void updateZRSDData(const core::Value& record);
  // The map window's top-right menu closed (true) or expanded (false): the open panel's preview follows.
  static void setTttIconShow(bool shown);
  static void closeTTCJView();
  // Opens the tower ranking unless it is open already.
  static void showTTTRank();
  // Closes the play-modes window that holds the tower window, as a climb starts.
  static void closeTTTView();
  // The end-of-activity ranking of a rank type; the in-activity list of one
  // (opened when it is not open, then shown that type); the world
  // championship's result window, unless it is open.
  static void showActivityRankView(int64_t rankType);
  static void showMainRankView(int64_t rankType);
  static void showTXZBResultView();
  // Whether the player's chests of the skill-chest activity's map have reached the cap.
  static bool isFullBaoXiang();
  // Today's floors of the demon realm by map id: the first group of the floor
  // table whose first row's conditions hold (on a merged server: merge count
  // at least its merge_num and the merge day in its day window; otherwise
  // merge_num 0 and the open day in the window); empty when none does.
  static core::Value getSWMYConfig(int64_t mergeCount, int64_t mergeDay, int64_t openDay);
  static core::Value getSWMYConfig();
  // Automatic play follows the main quest (or stops when there is none), as a map that steered it is left.
  static void followMainQuest();
  // The demon valley's experience claim window with the valley record's
  // integer values: opened unless open, then given the values.
  static void openGetExpView(const core::Value& values);

  // An activity's end stamp, or none when none was told.
  static std::optional<int64_t> getActivityTimes(int64_t activityId);

  void ctor(int);
  void dtor() override;
  // A new character record: the maps' values and the day's records go until the server tells them again.
  void userInfoReset() override;
  void addAllGlobalEventHandler() override;

  // --- server messages ---
  void map_param(const core::NetMessage& m);
  void user_fb_info(const core::NetMessage& m);
  void sao_dang_result(const core::NetMessage& m);
  void ring_fb_dice_result(const core::NetMessage& m);
  void map_param2(int64_t mapId);
  // The guild gathering's values: each message replaces the map's record and
  // reaches the gathering's panel, opened when it is not.
  void guildGatherParam(const core::Value& values);

  // The escort has no map: its panel opens when a cart is taken and closes
  // when the escort ends; an instance entered meanwhile takes its place until
  // the player is back on an ordinary map.
  void enterEscort();
  void exitActivity(int64_t activityId);

  // --- requests ---
  void req_fubenInfo();
  // Leaves the instance map: one request per map, however often it is asked.
  void leaveMap();
  // Opens the daily dungeon's entry window (unless open) on the dungeon at
  // place `index` (from 1) of the material list.
  void showFuben(int index);
  // Asks to enter resource secret realm `index` (from 1); the server judges
  // the level and the day's entries and takes the player there.
  void enterResourceSecretArea(int64_t index);
  // Sweeps dungeons, `counts` entries of each. The kind names the sender,
  // whose price the server takes: a dungeon's entry window (one map at its
  // grade's price), the daily list (several at the list's grade price) or the
  // material page (one map, the day's first use free).
  static constexpr int64_t kSweepEntry = 1, kSweepList = 2, kSweepPage = 3;
  void sweep(int64_t kind, const std::vector<int64_t>& maps, const std::vector<int64_t>& counts);

  // --- the task list's updates and the task panel's tab and slide, handed to the open panel ---
  // A task update of the task list; only the activities that follow their
  // tasks (UpdateTask) hand it to the open panel.
  void updateRenWu(int64_t taskId);
  // A task reached its goal: the open panel hears it; a task handed in: the
  // dungeon panel hears it, current or not.
  void updateTaskState(int64_t taskId);
  void finishTask(int64_t taskId);
  // The task list's dungeon rows: the material dungeons' row and, from level
  // 133, the demon valley's (finished while experience waits, offered while
  // entries remain, gone otherwise).
  void updateFB();
  void updateFMG();
  static constexpr int64_t kFmgLevel = 133;
  static constexpr int kFmgType = 5;
  // Below this level a cleared novice map hands play to the main quest.
  static constexpr int64_t kNoviceQuestLevel = 138;
  // The level that decides whether an entered instance's panel opens the
  // task panel (below) or slides out of the way (above).
  static constexpr int64_t kSlideLevel = 500;
  void setSelect(int page);
  void moveActivityView(bool open);

  // The activity the player is in (0 none) and its open panel, or nullptr.
  int64_t currentActivity() const { return activity_; }
  mainBaseView* currentPanel() const;
  int64_t currentMap() const { return mapId_; }

  FubenModel& model() const;

  // Only the siege is gated: its panel opens once the castle's next start
  // has come (a start of 0 or one still ahead keeps it shut).
  static bool isCanEnterActivity(int64_t activityId);
  // Map values of a siege or Dragon City map that arrive without an open panel open it.
  void showSCZBMainView(int64_t mapId);
  // An activity's end time: stored, and the current panel of that activity counts down to it.
  void updataExitTime(int64_t activityId, int64_t endTime);

  // The map change as the scene reports it (public for tests).
  void onMapChange(const core::Value& e);
  const FubenSpecialScripts& specialScripts() const { return scripts_; }

 private:
  // The end time that a map's values hold (type 1, 0 included) becomes the end
  // time of another map's activity, unless that map keeps no end time.
  void applyEndTime(int64_t valuesOf, int64_t activityMap);
  void onOtherDay(const core::Value&) { req_fubenInfo(); }
  void onInitPlayInfo(const core::Value&);
  void onPlayerData(const core::Value& e);
  void onModuleInfo(const core::Value& e);
  // The novice maps: once the drops are had and no monster is left, the main quest runs.
  void checkIsAutoTask(int64_t mapId);
  void noviceTick();
  core::TimerId noviceTimer_ = core::kNoTimer;
  bool havgGet_ = false;
  void enterActivity(const FubenConst::Activity& a);
  void exitActivity();
  FubenModel* modelOrNull() const;

  int64_t activity_ = 0;
  int64_t mapId_ = 0;
  std::string panelName_;
  // The panel is held weakly: once it closes, by whomever, it is never called.
  std::weak_ptr<core::View> panel_;
  int64_t leaveSentFor_ = 0;
  FubenSpecialScripts scripts_;
};

}  // namespace game
