// The holy equipment: divine power (levels the server pushes in
// sl_power_info), the god souls (four sets of worn pieces raised with a
// material), the holy armour (composed, then raised; worn behind a complete
// god-soul set) and the Azure Dragon's holy light of a full first set.
// The gates here are the ones the bag asks before it sends wear_equip, and
// the pages before they send their requests; the three badges are cached and
// recomputed on the item and level changes that move them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/ShengZhuang/constData/ShengZhuangConst.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ShengZhuangModel;

class ShengZhuangController : public BaseController {
  CLIENT_CLASS(ShengZhuangController, BaseController, "qvgame.ShengZhuang.ShengZhuangController")

 public:
  using Gate = std::pair<bool, std::string>;
  static ShengZhuangController* instance();
  void ctor(int);
  void dtor() override;
  void userInfoReset() override { dtor(); }
  void addAllGlobalEventHandler() override;

  void sl_power_info(const core::NetMessage& m);
  // The same, from the decoded lists.
  void applyPowerLevels(const std::vector<int64_t>& types, const std::vector<int64_t>& levels);

  // ---- rules (callable without the controller: levels then read 0, the gates let the server judge) ----
  static bool checkIsOpenSG();
  static int64_t get_sl_level(int64_t type);
  // A level as (stage, star): ten stars a stage, a full stage shows star 10.
  static std::pair<int64_t, int64_t> get_sl_format_level(int64_t level);
  static Gate check_open_shenli(int64_t type, int64_t level = 1);
  static Gate check_open_shenhun(int64_t set, int64_t slot = 1, bool lineBreak = false);
  static Gate check_open_shenjia(int64_t set, int64_t level);
  static int64_t get_sh_suit_level(int64_t set);
  // At least eight pieces of the first holy-armour set of that level or more.
  static bool getCurSZSuitLvAndNum(int64_t minLevel = 0);
  static std::string getTheShengJiaSuitStr(int64_t level = 1);
  static int64_t getSZItemTypeByRules(int64_t slot, int64_t level) { return 11100000 + slot * 1000 + level * 10; }
  static int64_t getTheYGSZEquipIdByRules(int64_t kind, int64_t set = 1, int64_t slot = 1, int64_t level = 1) {
    return kind * 1000000 + set * 100000 + slot * 1000 + level * 10;
  }
  static bool is_sj_tool_item(int64_t itemType) { return ShengZhuangConst::SJ_TOOL(itemType); }
  // A piece's level digits, set and slot.
  static int64_t levelOf(int64_t itemType) { return itemType % 1000 / 10; }
  static int64_t setOf(int64_t itemType) { return itemType % 1000000 / 100000; }
  static int64_t slotOf(int64_t itemType) { return itemType % 100000 / 1000; }
  // The worn record of a slot of a package, nil when empty.
  static core::Value wornAt(int64_t package, int64_t slot);
  // A piece's requirement from its item record's value: (divine-power type or god-soul set, level).
  static std::pair<int64_t, int64_t> requirementOf(int64_t itemType);

  // ---- badges ----
  static bool is_item_can_up(const core::Value& record);
  static bool get_red_shenli(int64_t type);
  static bool get_red_shenhun(int64_t set);
  static bool check_red_sj_by_pos(int64_t set, int64_t slot);
  void check_red_shenli();
  void check_red_shenhun();
  void check_red_szcompose();
  std::optional<bool> get_red_shenli_all();
  std::optional<bool> get_red_shenhun_all();
  std::optional<bool> get_red_szcompose_all();
  void updateShenhunSuit();

  void ChangeComposePage(int64_t set) { compose_type_ = set; }
  int64_t getComposePage() const { return compose_type_; }
  // Opens the holy light's suit window and fills it.
  void showShengZhuangEquipSuit();

  ShengZhuangModel* model() const;

 private:
  void updateItem(const core::Value& e);
  std::optional<bool> red_shenhun_, red_shenli_, red_compose_;
  std::optional<std::map<int64_t, int64_t>> sh_suit_levs_;
  int64_t compose_type_ = 1;
};

}  // namespace game
