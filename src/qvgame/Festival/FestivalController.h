// The holiday events: which announced events run and in which slot (window,
// badges and jump id), which of their modules are open, each module's step,
// open day and window, the tab lists of the three container windows, the
// re-check at window edges, the double rewards, the holiday boss's state,
// jump links into a module, the rule for using expired holiday items, the
// module-state readers and badge rules of each module type, the holiday
// messages and the requests the pages send.
//
// Other features ask through the static entry points (the tasks' and the
// red packets' doubling, the bag's expired items, the boss window's holiday
// panel); they answer "no holiday" before the controller exists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/Festival/FestivalRules.h"
#include "qvgame/Festival/constData/FestivalConst.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Hooks.h"

namespace core {
struct NetMessage;
}

namespace game {

class FestivalModel;

class FestivalController : public BaseController {
  CLIENT_CLASS(FestivalController, BaseController, "qvgame.Festival.FestivalController")

 public:
  static FestivalController* instance();
  // When a boss of a monster type may next be killed, as the boss feature
  // keeps it (set in its hook block); 0 while it may.
  static HookSlot<int64_t(int64_t monsterId)>& bossBarredUntil();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- what other features ask (no holiday before the controller exists) ---
  static core::Value get_module_cfg(int64_t moduleType);
  static int64_t get_module_actType(int64_t moduleType);
  static int64_t get_festival_step(int64_t moduleType);
  static int64_t get_open_day(int64_t actType);
  static bool is_task_double_open();
  static int get_task_double() { return is_task_double_open() ? 2 : 1; }
  // For an item whose link leads to a holiday window: false while a running
  // event in a slot lists the item (the bag follows the link), true otherwise
  // (the bag uses it). Nothing for links elsewhere.
  static std::optional<bool> check_use_item_out_time(std::string_view link, int64_t itemType);

  // --- events and slots ---
  const std::vector<int64_t>& get_act_types() const;
  int64_t get_act_type_by_index(int slot) const;
  int get_act_type_index(int64_t actType) const;
  int64_t get_start_time(int64_t actType) const;
  int64_t get_end_time(int64_t actType) const;
  bool is_open(int64_t actType) const;
  bool is_open_by_index(int slot) const { return is_open(get_act_type_by_index(slot)); }
  bool is_act_open(int64_t actType, int64_t stamp) const;

  // --- tabs and windows ---
  struct Tab {
    std::string title, uiName;
    int64_t red_dot = 0;
    int64_t module = 0;
  };
  std::vector<Tab> getFestivalTabs(int64_t actType);
  void updateTabs();
  // Events holding a tab list.
  size_t tabListsHeld() const { return actTabs_.size(); }
  int get_act_module_tab_index(int64_t moduleType) const;
  std::string get_module_skin(int64_t moduleType) const;
  void closeFestivalWin();

  // --- modules ---
  core::Value moduleCfg(int64_t moduleType) const;
  int64_t moduleActType(int64_t moduleType) const;
  int64_t festivalStep(int64_t moduleType) const;
  int64_t get_festival_step_real(int64_t moduleType) const;
  bool is_module_open(int64_t moduleType) const;
  int64_t get_module_start_time(int64_t moduleType) const;
  int64_t get_module_end_time(int64_t moduleType) const;
  int64_t openDay(int64_t actType) const;
  std::pair<bool, std::string> getActOpenTime(int64_t actType, int64_t moduleType) const;
  // The re-check at window edges.
  void checkOpen();
  void checkTime();

  // --- offers to other features ---
  FestivalRules::BossState get_boss_kill_state() const;
  std::string get_module_jump_str(int64_t moduleType) const;
  bool get_act_module_red(int slot, int tab) const;
  bool get_red(int64_t moduleType) const;
  bool checkFestivalBossNotice() const;
  void updateServerId();
  void cleartRecord();

  // --- messages ---
  void festival_info(const core::NetMessage& m);
  void guoqing_jvbao_result(const core::NetMessage& m);
  void whish_treasure_reslut(const core::NetMessage& m);
  void jigsaw_puzzle(const core::NetMessage& m);
  void open_festival_29_record(const core::NetMessage& m);
  void shaizi_treasure_number(const core::NetMessage& m);
  void old_boys_call_info(const core::NetMessage& m);

  // --- requests ---
  void festival_takePrize(int64_t actType, int64_t moduleType, int64_t index);
  void setModule2ClientData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values);
  void setModule8ClientData(const std::vector<int64_t>& keys, const std::vector<int64_t>& values);
  void send_query_accumulate_info(int64_t recordType);
  // Asks for the per-player records of an event's modules.
  void query_info(int64_t actType);

  // --- module states ---
  // The module-data record type of a holiday module (0 for the types that keep none).
  static int64_t recordType(int64_t moduleType);
  // Key k of module n's record (0 when absent).
  static int64_t moduleKey(int64_t moduleType, int64_t key);
  int64_t festival01_state() const { return moduleKey(1, 2); }
  bool festival05_state(int64_t i) const { return moduleKey(5, i) != 0; }
  int64_t festival07_state(int64_t i) const { return moduleKey(7, i); }
  bool festival10_state(int64_t i) const { return FestivalRules::bitSet(moduleKey(10, 3), i); }
  bool festival10_state2(int64_t i) const { return FestivalRules::bitSet(moduleKey(10, 20), i); }
  int64_t festival27_data(int64_t k) const { return moduleKey(27, k); }
  // (left, limit) of offer i of module 2: today's (person_limit, key i) and the
  // event's (global_limit, key 100 + i); (0, 0) without a module row.
  std::pair<int64_t, int64_t> festival02_leftTime(int64_t i) const;
  std::pair<int64_t, int64_t> festival02_GleftTime(int64_t i) const;
  std::pair<int64_t, int64_t> festival08_leftTime(int64_t i) const;
  // Today's pack i of module 12: (left, times_limit); (0, -1) without a row.
  std::pair<int64_t, int64_t> festival12_leftTime(int64_t i) const;
  static int64_t getDayChargeRMB();
  bool getModule2ClientData(int64_t i) const;
  bool getModule8ClientData(int64_t i) const;
  bool is_call_back_player() const { return moduleKey(18, 1) == 1; }
  // The step list of a module: its row's entry for the current step.
  core::Value stepList(int64_t moduleType) const;
  // Today's packs of module 12 (the step list's entry for the open day).
  core::Value todayPacks12() const;
  // Module 11: draws left (recharge in the event by req[1], less the draws used).
  int64_t festival11_data() const;
  int64_t festival13_data(int64_t k) const { return moduleKey(13, k); }
  // Task line i of the wishing pool: all its stages claimed; its next stage reachable.
  bool festival13_state(int64_t i) const;
  std::optional<bool> festival13_getstate(int64_t i) const;
  int64_t festival14_data(int64_t k) const { return moduleKey(14, k); }
  // Dice rolls and points left.
  std::pair<int64_t, int64_t> festival14_leftTimes() const;
  int64_t festivalData(int64_t module, int64_t k) const { return moduleKey(module, k); }
  // The returning-player summary.
  int64_t get_boys_call_count() const;
  int64_t get_boys_call_fccount() const;
  int64_t get_boys_call_tcharge() const;
  std::string get_boys_call_names() const;
  // The lucky-number record: a day's code (absent while not drawn) and winner.
  static std::optional<int64_t> get_rank_code(int64_t key);
  static std::optional<std::string> get_rank_name(int64_t key);
  // Announces a jigsaw prize in its pop-up (also for the pages' own prizes).
  void jigsaw_puzzle(int64_t itemType, int64_t itemNum);
  std::vector<core::Value> get_xunBaoRecord(int64_t type) const;
  void reset_red_module_7() { module_7_red_ = false; }
  void reset_red_module_12() { module_12_red_ = false; }
  void reset_red_module_26() { module_26_red_ = false; }
  bool module7Red() const { return module_7_red_; }
  bool module12Red() const { return module_12_red_; }

  // The integer keys of a table, ascending.
  static std::vector<int64_t> intKeys(const core::Value& table);
  FestivalModel* model() const;
  bool hasAct() const { return hasAct_; }
  std::optional<int64_t> checkTimeAt() const { return check_time_; }
  int64_t lastServerId() const { return lastServerId_; }

 private:
  void reset();
  void updateSystemData(const core::Value& record);
  void updateRecorde(const core::Value& entry);
  void onBossList(const core::Value& unused);
  void setClientData(int64_t recordType, const std::vector<int64_t>& keys, const std::vector<int64_t>& values);
  bool moduleRedRule(int64_t moduleType) const;
  static int64_t now();

  std::map<int64_t, std::vector<int64_t>> actTabs_;
  bool module_7_red_ = true, module_12_red_ = true, module_26_red_ = true;
  bool hasAct_ = false;
  bool bossNoticeShown_ = false;
  std::optional<int64_t> check_time_;
  core::TimerId check_time_ID_ = core::kNoTimer;
  int64_t lastServerId_ = 0;
};

}  // namespace game
