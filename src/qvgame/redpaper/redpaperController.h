// The server's red-packet pool: players put ingots in and grab ingots out a
// limited number of times a day, with a cool-down between grabs. The server
// decides every grab; the controller reads the player's counters and the
// pool, says whether a grab is possible now (the red dot), keeps the main
// screen's one-minute button effect, merges the latest sends and grabs of
// the record service and sends the grab request.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/rank/RankController.h"

namespace game {

class redpaperController : public BaseController {
  CLIENT_CLASS(redpaperController, BaseController, "qvgame.redpaper.redpaperController")

 public:
  static redpaperController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // A key of the player's red-packet record; with neeClear a past day's
  // value reads 0 (the first-grab amount is never cleared).
  int64_t getMoudelData(int64_t key, bool neeClear) const;
  int64_t getSystmeData(int64_t key, bool neeClear) const;
  bool isCanSantch() const;
  bool checkRepaperRed() const { return isCanSantch(); }
  bool getEffectTag() const;
  void addEffectTimer();
  void checkTag();
  void clearEffectFlag();
  // The latest sends and grabs, at most RecordNum, older first.
  std::vector<core::Value> getRedpaperRecord() const;
  // The red-packet ranking's rows by their place (key n holds place n); empty when there are none.
  std::map<int64_t, RankRow> getRedPaperRankData() const;
  void setClickTag() { clickBtnTag_ = true; }
  bool getClickTag() const { return clickBtnTag_; }
  static void takeRedPacket();
  // The main screen's red-packet tip, shown while the pool holds ingots.
  void updateTip() const;

  int64_t showBtnTime() const { return showBtnTime_; }
  bool showEffect() const { return showEffect_; }

 private:
  void onFirstEnter(const core::Value&);
  int64_t showBtnTime_ = 60;
  bool showEffect_ = true;
  bool clickBtnTag_ = false;
  core::TimerId timer_ = core::kNoTimer;
};

// The latest sends and grabs of two record lists (each oldest first), at
// most RecordNum, older first: step by step from the newest, a send and
// then the grab of the same step go in front.
std::vector<core::Value> mergeRedpaperRecords(std::vector<core::Value> sends, std::vector<core::Value> takes);

// A ranking's rows keyed by their place; rows without a place are left out.
std::map<int64_t, RankRow> rankRowsByOrder(const RankList* rows);

// Today's recharge as the deposit record tells it (the open-server events' reading).
int64_t todayRecharge();

}  // namespace game
