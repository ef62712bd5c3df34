// Experience refining: in a new server's first 72 hours a player of level
// 68 or more may refine three times a day, each refining paying diamonds for
// a pack of cultivation pills by the price row of that refining. The server
// charges and gives; the client decides whether to ask, lights the badge for
// a minute after entering and uses the pills the refining delivers.
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace lianzhiConst {
inline constexpr int64_t ModuleKey_LZCnt = 1;
inline constexpr int64_t MaxLianZhiCnt = 3;
inline constexpr int64_t CostGold = 888;
inline constexpr int64_t OpenLevel = 68;
inline constexpr int64_t PeriodSeconds = 3 * 24 * 3600;
inline constexpr int64_t SYS_ID = 3800;
}  // namespace lianzhiConst

class lianzhiController : public BaseController {
  CLIENT_CLASS(lianzhiController, BaseController, "qvgame.lianzhi.lianzhiController")

 public:
  static lianzhiController* instance();
  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  static int64_t getMoudelData(int64_t key, bool neeClear);
  static core::Value getCurLzConfig();
  static int64_t getLianZhiEndTime();
  static bool lianzhiSysIsOpen();
  void addEffectTimer();
  bool getEffectFlag() const { return showEffect_; }
  void clearTimer();
  bool checkRed() const;

  // The pills of the refinings asked for in the open window, by item type;
  // only these are used when they arrive, each record once.
  void expectPills(int64_t itemType, int64_t count) { expected_[itemType] += count; }
  // How many pills of an arriving record to use: the refining's pills still
  // awaited, at most the record's pile (taken off the list); 0 for any other pill.
  int64_t takeDelivered(int64_t itemType, int64_t pile);
  void forgetPills() { expected_.clear(); }

 private:
  void onEnterGame(const core::Value&);
  int64_t showBtnTime_ = 60;
  bool showEffect_ = true;
  core::TimerId effectTimerId_ = core::kNoTimer;
  std::map<int64_t, int64_t> expected_;
};

}  // namespace game
