// The third server-merge event's model: the stage record, each tab's badge,
// the cached merge records, the two lucky-pool lists (the player's own draw
// results and the server's records, the latest 20 of each), and each tab's
// page data.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "core/base/Value.h"

namespace game {

class ThirdMergeActModel {
 public:
  void reset();
  void resetTheActConfig() { actConfigData_ = core::Value(); }
  void refreshModuleData();
  core::Value buildMix(int tab);
  void judge_is_can_get_client(int tab);
  bool check_red_dot(int tab);

  // The lucky pool's lists: a draw result of the player's, a server record;
  // clearing the server's list before it is asked for again.
  void addMyRecord(const core::Value& result);
  void addServerRecord(const core::Value& record);
  void clearServerRecords() { allXYJCRecords_.clear(); }
  const std::deque<core::Value>& myRecords() const { return myXYJCRecords_; }
  const std::deque<core::Value>& serverRecords() const { return allXYJCRecords_; }

  // The rules, exposed for their tests.
  static std::optional<int> bossState();
  // The welfare boss's (score earned today, score left).
  static std::pair<int64_t, int64_t> welfareScore(int64_t cap, int64_t recharge, int64_t second, int64_t used);
  static bool groupsRed(const core::Value& record, int groups);

 private:
  core::Value rowsOf(int tab);
  std::optional<bool> rule(int tab, const core::Value& rows);
  core::Value actConfigData_;
  std::map<int, bool> ThirdMergeActTab_;
  core::Value actMoudleData_ = core::Value::table(), dayModuleData_ = core::Value::table();
  std::deque<core::Value> myXYJCRecords_, allXYJCRecords_;
};

}  // namespace game
