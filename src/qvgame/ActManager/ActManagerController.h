// The activity manager: the engine between the activity windows, the
// families that own the activity types and the pages that show a tab.
//
// It times each tab of an activity type from the server's opening date, its
// last merge date or the cross-server start (the stage record in force is
// chosen by the server's merge count), maps a tab to its slot in the stage
// record, keeps the selected tab per activity type and the module id of the
// tab selected last (sent with every claim), forwards a selection to the
// family named in the activity type's registration row and hands the
// family's tab data to the open page, keeps first-login badges on chosen
// tabs, offers the prize-row helpers (display order, claim bits), keeps the
// ranking pages' first-ranked player figure, the treasure-hunt bonus stage,
// turns two draw results into game-wide events, and computes the numbered
// player statistics that goal conditions compare.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

class ActFamily;

class ActManagerController : public BaseController {
  CLIENT_CLASS(ActManagerController, BaseController, "qvgame.ActManager.ActManagerController")

 public:
  // The published controller, or nullptr while the feature is not created.
  static ActManagerController* instance();

  void ctor(int) {}
  void init() override;
  void dtor() override;

  // --- timing ---
  // Whether the tab runs now, and the rich text of its countdown ("" for none).
  std::pair<bool, std::string> getActOpenTime(int actType, int tab) const;
  // The countdown of `seconds` as the tab texts show it.
  static std::string leftText(int64_t seconds);     // "剩余%d天%d时%d分结束", green
  static std::string beforeText(int64_t seconds);   // "%d天%d时%d分后开启", red
  static constexpr const char* kForever = "<font color='#00ff00'>永久</font>";
  static constexpr const char* kEnded = "<font color='#ff0000'>已结束</font>";

  // --- selection and dispatch ---
  // A window selected `tab` of an activity type (none: the family refreshes
  // its selected tab): the selection and the slot's module id are kept, the
  // first-login badge of the tab is cleared and the owning family builds it.
  void updateActByTypeAndIndex(int actType, std::optional<int> tab);
  // Whether a tab counts as open for refreshes: the family's open check, or
  // its page on screen.
  bool getActIsOpen(int actType, int tab) const;
  // The module id of the tab selected last (0 when none or after a reset).
  int64_t getCurMoudleIndex() const { return curModuleId_; }
  // The selected tab (1 when none); with inConfig, the slot of that tab.
  int getCurSelectIndex(int actType, bool inConfig = false) const;
  int getSelectedTab(int actType) const { return getCurSelectIndex(actType); }
  // The slot of a tab in the stage record in force.
  int getRealIndexInConfig(int actType, int tab) const;
  // The tab that shows a slot (the first tab mapped to it), for families
  // whose badges go by slot and must time them by tab.
  int getTabOfSlot(int actType, int slot) const;
  // The timing of the tab that shows a slot.
  std::pair<bool, std::string> getSlotOpenTime(int actType, int slot) const {
    return getActOpenTime(actType, getTabOfSlot(actType, slot));
  }
  // The claim event id of an activity type's registration row (0 without one).
  static int64_t claimEventOf(int actType);
  // The family's data of a tab: handed to the tab's page while it counts as open.
  void updateTheChildView(int actType, int tab, const core::Value& mixData);
  // The family found by the activity type's registration row, or null.
  ActFamily* familyOf(int actType) const;

  // --- first-login badges ---
  bool getActViewShowRed(int actType, int tab) const;
  void setActViewShowRed(int actType, int tab);
  void updateTheChildRed(int actType, std::optional<int> tab);

  // --- stage records and prize rows ---
  // The stage record in force (nil when no variant holds the merge count)
  // and its variant number.
  static std::pair<core::Value, int64_t> stageRecord(int actType);
  // A slot's entry of a list field of the stage record in force (0 when absent).
  static int64_t slotField(const core::Value& record, const char* field, int slot);
  // A deep copy of the prize rows of a slot of the stage record in force.
  static core::Value slotRows(int actType, int slot);
  // Annotates rows with `is_have_get` from states (by position; missing 0)
  // when states are given, then orders them: lower state first, then lower
  // `module_type_id`.
  static void to_sort_data(core::Value& rows, const core::Value* states = nullptr);
  // One 0/1 per prize row of the module: bit i-1 of `bits` for row i.
  static core::Value getModuleViewData(std::optional<int64_t> bits, int64_t prizeModule);

  // --- the ranking pages' first-ranked player ---
  // A ranking page asks for the figure of its first-ranked player: only the
  // records of players some page asked for are kept.
  void askFirstRankFigure(const std::string& page, int64_t roleId);
  void updateNoFirstView(const InspectEquipment& e);
  // The figure of the player the page asked for, or null.
  const InspectEquipment* getNoFirstData(const std::string& page) const;
  const InspectEquipment* rankFigure(int64_t roleId) const;

  // --- the treasure-hunt bonus event ---
  static int64_t getXBSLStage();
  static core::Value geteXBSLShowAward();

  // --- draw results ---
  void three_lucky_pool_result(const core::NetMessage& m);
  void treasrue_hunt_sw_result(const core::NetMessage& m);

  // --- player statistics ---
  // Statistic `type` (1 to 58) with its parameter; nothing outside that range.
  static std::optional<int64_t> getMyStat(int64_t type, int64_t param = 0, int64_t second = 0);
  // The same, nothing read as 0.
  static int64_t getMyData(int64_t type, int64_t param = 0, int64_t second = 0) {
    return getMyStat(type, param, second).value_or(0);
  }
  // The second result of the statistics that have one (39 to 43, 48); 0 otherwise.
  static int64_t getMyDataSecond(int64_t type);
  static int64_t getAllEquipFight();
  static int64_t getFightSoul();
  static int64_t getWingLevel();
  static int64_t getMeteLevel();
  static int64_t getHSLevel();
  static int64_t getHSFight();
  static int64_t getRoleLevel();
  static int64_t getQHLevel();
  static int64_t getPetLevel();
  static int64_t getHourseLevel();
  static int64_t getLoginDay();
  static int64_t getXunZhangLevel();
  static int64_t getXueYuLevel();
  static int64_t getLongHunLevel();
  static int64_t getJueWeiLv();
  static int64_t getLianGongLv();
  static int64_t getTTTLv();
  static int64_t getPKLv();
  static int64_t getJingLianLv(int64_t level);
  static int64_t getNeiGongLv();
  static int64_t getSkillDamage();
  static int64_t getSkillCD();
  static int64_t getPetDamage();
  static int64_t getPetAttakSp();
  static int64_t getPetDefend();
  static int64_t getHunShiLv();
  // How many legend god-equipment pieces are worn in the weapon to revival
  // ring slots with level digits of at least `stage`.
  static int64_t getRXEquipData(int64_t stage = 1);
  static int64_t getRideEquipData(int64_t stage = 1);
  static int64_t getWingEquipData(int64_t stage = 1);
  static int64_t getTheSZEquipNum(int64_t level);
  static int64_t getLuckyNum();
  static int64_t getRXWeapon(int64_t stage = 1);
  static int64_t getRXCloth(int64_t stage = 1);
  static int64_t getGuanZhiLv();
  static int64_t getJoinGuild();
  static int64_t getPetJieLevel();
  static int64_t getLoginOrVip();
  static int64_t getRoleAllLevel();
  static std::pair<int64_t, int64_t> getHourseJie();
  static int64_t getWingJie();
  static std::pair<int64_t, int64_t> getXunZhangJie();
  static std::pair<int64_t, int64_t> getXueYuJie();
  static std::pair<int64_t, int64_t> getLongHunJie();
  static int64_t getEquipFusionNum(int64_t level);
  static int64_t getAllSkillLv();
  static int64_t getPlayerFight();
  static int64_t getLxLoginDay();
  static std::pair<int64_t, int64_t> getXMAllFight();
  static int64_t getLegendEquipNumByStage(int64_t stage = 1);
  static int64_t getZZTimes();
  static int64_t getShouHunLv();
  static int64_t getShouHuLevel();
  static int64_t getMedalStage();
  static int64_t getKillerStage();
  static int64_t getShouHuStage();
  static int64_t getKillerEquipStage(int64_t level = 1);
  static int64_t getWearKillerEquip(int64_t stage);
  static int64_t getKillerLv();
  // How many mount, resp. wing, god-equipment pieces of at least `stage` are worn.
  static int64_t getRideGodEquipData(int64_t stage = 1);
  static int64_t getWingGodEquipData(int64_t stage = 1);
  // The reincarnation paths' combat power: the attribute sets the six paths grant now.
  static int64_t getLHFight();

 private:
  std::map<int, int> selected_;
  int64_t curModuleId_ = 0;
  // First-login badges cleared in this login, by activity type and tab.
  std::set<std::pair<int, int>> firstRedCleared_;
  // Ranking page -> the player whose figure it asked for; the figures of those players.
  std::map<std::string, int64_t> askedFigures_;
  std::map<int64_t, InspectEquipment> rankFigures_;
};

}  // namespace game
