// The tracking panel of the treasure hall: the hall task's requirements,
// each line in the reached or the not-reached colour, and a tally of what
// fell in view. Once the server reports the task done, a count of 60
// seconds starts and the reward window follows, showing the tally; its
// button picks up what lies in view and leaves. When the count has run out
// the panel leaves by itself, again on every later tick until the map
// changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainBestTreasurePanel : public mainBaseView {
  CLIENT_CLASS(mainBestTreasurePanel, mainBaseView, "qvgame.fuben.view.mainBestTreasurePanel")

 public:
  static constexpr double kRewardDelay = 2.4;
  static constexpr int kExitCount = 60;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;
  void updateTask(int64_t taskId) override;
  void onTimer() override;

  // A drop announced in view: its item type and amount go into the tally.
  void onDrop(const core::Value& drop);
  const std::map<int64_t, int64_t>& tally() const { return tally_; }
  bool finished() const { return finished_; }
  int exitCount() const { return exitCount_; }
  // A requirement line: "<text>(<reached>/<needed>)" in the reached or the not-reached colour.
  static std::string requirementLine(const std::string& text, int64_t reached, int64_t needed);

 private:
  void showTask();
  void leave();
  core::Value row_;
  int64_t taskId_ = 0;
  bool finished_ = false;
  int exitCount_ = 0;
  std::map<int64_t, int64_t> tally_;
  core::TimerId rewardTimer_ = core::kNoTimer;
};

}  // namespace game
