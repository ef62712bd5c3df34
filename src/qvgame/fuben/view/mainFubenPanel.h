// The tracking panel of a daily dungeon: the dungeon task's progress, and
// once it is done the reward window whose button claims the reward and leaves
// the map. Leaving before the end asks first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/Common.h"

#include "qvgame/fuben/view/mainBaseView.h"
#include "qvgame/tip/TipController.h"

namespace game {

class mainFubenPanel : public mainBaseView {
  CLIENT_CLASS(mainFubenPanel, mainBaseView, "qvgame.fuben.view.mainFubenPanel")

 public:
  static constexpr double kRewardDelay = 2.4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  // Closing calls off a pending reward and closes the reward window, whose
  // button would claim for a panel that is gone.
  void deactive() override;
  void addAllGlobalEventHandler() override;

  void onEnter(int64_t activityId, int64_t mapId) override;
  void onExit() override;
  void updataInfo() override;
  void updateTask(int64_t taskId) override;

  // The dungeon's task and its reward window's tiles: the first item award
  // in up to 12 stacks of a twelfth (11ths, at least 1) each, the last one
  // holding what is left so that the stacks add up to the award.
  int64_t taskId() const { return taskId_; }
  bool finished() const { return finished_; }
  static std::vector<TipController::FbEntry> rewardOf(int64_t taskId, int64_t allLevel);
  // The same prizes whole, one entry each.
  static std::vector<TipController::FbEntry> prizesOf(int64_t taskId, int64_t allLevel);
  // The award tiles' items: a daily-task dungeon's by grade, else its task's awards.
  static std::vector<TipController::FbEntry> awardsOf(int64_t taskId, int64_t allLevel);
  // The requirement lines "<des>(done/need)", one per requirement text of
  // the task's record, the need from the task's requirements, a reached one
  // in green, each followed by a line break.
  static std::string requirementLines(const std::vector<std::string>& des, const core::Value& reqs,
                                      const std::vector<int64_t>& done);
  static constexpr int kAwardTiles = 4;
  static constexpr int64_t kItemAward = 9;
  // The award tiles: a daily-task dungeon's prizes by grade (as item awards),
  // else its task's awards, one tile each.
  static std::vector<core::Award> awardTiles(int64_t taskId, int64_t allLevel);
  // The drops that fly out of a dungeon's boss: each item award's count of
  // the first item award's pieces, and one experience ball (item 5041001)
  // for each whole 5000000 of an experience award; placed on the cells
  // around the boss's cell, nearest ring first, at most one ring store's worth.
  static constexpr int64_t kExpAward = 5, kExpBall = 5041001;
  static constexpr double kExpPerBall = 5000000;
  static std::vector<core::Value> flyingDrops(const std::vector<TipController::FbEntry>& awards, int64_t bossId,
                                              int cellX, int cellY, double now);
  // What leaving before the dungeon is done costs.
  static constexpr const char* kLeaveEarlyText = "提前退出将不能获取奖励,是否确认退出?";

 private:
  void onExitPress(const qv::EventArgs&);
  void onBossDie(const core::Value& boss);
  void showProgress();
  void showAwards();
  void claim();
  int64_t taskId_ = 0;
  bool finished_ = false;
  bool claimed_ = false;
  core::TimerId rewardTimer_ = core::kNoTimer;
};

}  // namespace game
