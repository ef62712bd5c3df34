// The second-merge event's model: one badge flag per tab, the daily merge
// boss's state, and each tab's page data for the activity engine.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/base/Value.h"

namespace game {

class SecondMergeActModel {
 public:
  void updateMoudleData();
  void resetTheActConfig() { actConfigData_ = core::Value(); }
  void dtor();
  // Builds a tab's page data and hands it to the engine.
  void updateTheMoudelData(std::optional<int> tab);
  void judge_is_can_get_client(int tab);
  bool check_red_dot(int tab);
  void setTheItemIsClicked(int tab) { judge_is_can_get_client(tab); }
  // 1 can be killed, 2 killed, 3 not refreshed, 4 over; nothing while the
  // boss waits for its respawn inside the fight window.
  static std::optional<int> getHaveBossCanKill();
  // 3 before 21:30, 5 inside the fight window, 4 from 22:00 (server clock).
  static int getTheBossStateByTime();
  static core::Value getRankData();
  // The lucky dial's draws left.
  static int64_t drawsLeft(int64_t recharged, int64_t used);
  // The last dial slot the server announced (0: none since login).
  void setLastDial(int64_t slot) { lastDial_ = slot; }
  int64_t lastDial() const { return lastDial_; }
  core::Value buildMix(int tab);

 private:
  core::Value rowsOf(int tab);
  std::optional<bool> rule(int tab, const core::Value& rows);
  core::Value actConfigData_;
  core::Value actMoudleData_ = core::Value::table(), dayModuleData_ = core::Value::table();
  std::map<int, bool> secondMergeActTab_;
  int64_t lastDial_ = 0;
};

}  // namespace game
