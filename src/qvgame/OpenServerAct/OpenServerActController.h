// The open-server family (server days 1 to 7): the activity engine's family
// of the open-server event, the shared accessor of the player's recharge
// values that other features read, and the owner of the family's windows
// (the event window, the daily recharge, the sky blessing, the first-recharge
// feedback, the limited privilege and the race window). It keeps no state
// beyond its model; everything it knows arrives as module, system and player
// data, and every claim is the server's to judge.
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class OpenServerActModel;

// What the family asks of its daily-recharge window while it is open.
class DailyRechargeViewApi {
 public:
  virtual ~DailyRechargeViewApi() = default;
  // Re-reads today's tiers and the deposit record and redraws.
  virtual void setTheViewData() = 0;
};

class OpenServerActController : public BaseController, public ActFamily {
  CLIENT_CLASS(OpenServerActController, BaseController, "qvgame.OpenServerAct.OpenServerActController")

 public:
  static OpenServerActController* instance();
  void ctor(int);
  void dtor() override;
  void init() override;
  void addAllGlobalEventHandler() override;

  // The engine's family contract.
  void updateTheMoudelData(std::optional<int> tab) override;
  void updateTheChildRed(int tab, const core::Value& rows) override;
  bool check_red_dot(int slot) override;
  // Every tab counts as open while the server day is below 8.
  bool check_need_close(int tab) override;
  void judge_is_can_get_client(int slot) override;

  // Accessors of other features and pages.
  core::Value getModuleData(int64_t type, int64_t key = 0) const;
  int64_t getCurMoneyRecharge(int64_t key) const;
  void setCurRechargeData();
  std::optional<int> getNextCanGet() const;
  bool check_mrcz(int tier) const;
  bool check_is_open() const;
  int showWhichStage() const;
  std::optional<int> getTheShowStage() const;
  std::string getRankName(int64_t race) const;
  bool getTheAwardIsGet(int64_t bossId) const;
  bool getTheFirstAwardIsGet(int64_t bossId) const;
  static core::Value getModuleViewData(const core::Value& value, size_t n);
  bool getIsHasGetSZLB() const;
  void openServeTeHuiView(int index);
  void setTheItemIsClicked(int slot);
  void setTheJPHLIsClicked();
  void setTheCZXBIsClicked() {}
  // Whether packs of a race row are left for the server: the row's
  // condition_value1 minus the whole server's count of the row in the page's
  // release record; the page-10 packs are the server's to judge.
  bool check_is_lq_out(int64_t moduleId, const core::Value& row, int64_t index) const;
  // Whether the race window is offered: some page of the race inside its days.
  bool check_race_open() const;
  // The race page (1 to 10) of a module id of the race's stage record, 0 for none.
  static int racePageOfModule(int64_t moduleId);

  OpenServerActModel* model() const;

 private:
  void onModuleInfoChange(const core::Value& e);
  void onPlayerDataUpdate(const core::Value& e);
  void onOtherDay(const core::Value& e);
  void onGrowthChange(const core::Value& e);
  void removeEntryAfterTheWeek();
  void offerTheBlessing();
  bool blessingShown_ = false;
  core::TimerId blessingRetry_ = core::kNoTimer;
};

}  // namespace game
