// The tracking panels of the ancient battlefield. Floors 1 to 10 are climbed
// with points: the floor's boss (its level, its name as a link that walks to
// it, its kill state), the points against the 500 the way up asks, and the
// way to the floor's guide. Floor 11 is the hub of the four beast maps: one
// line per beast with its state (killed, refreshed or counting down to its
// return, the shortest count shown), a link to its portal character. Floors
// 12 to 15 hold one beast each, with the same states. The kill states and
// the returns come from the maps' values (2 the points, 3 the stamp of the
// boss's return, 4 1 while it is dead) and stay the panels' own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

// The floors' numbers, maps and characters.
struct shangguFloors {
  static constexpr int64_t kFirstFloorMap = 273, kLastFloorMap = 282, kHubMap = 985;
  static constexpr std::array<int64_t, 4> kBeastMaps = {986, 987, 988, 989};
  static constexpr int64_t kPointsUp = 500;
  static constexpr int64_t kDescText = 251;  // the language text of the floors' description
  // The guide of a floor map (273..282): 27301, 27401 ... 28201; 0 elsewhere.
  static int64_t guideOf(int64_t mapId);
  // The portal character of a beast map (986..989): 28301..28304; 0 elsewhere.
  static int64_t portalOf(int64_t mapId);
  // The boss of a map: its row of the boss positions (one row per map), nil without one.
  static core::Value bossOf(int64_t mapId);
  // "Lv.<level> <link> <state>".
  static std::string line(const core::Value& boss, int64_t linkValue, const std::string& state);
  // "<font align='center'>刷新时间：MM:SS</font>".
  static std::string refreshText(int64_t seconds);
};

class mainShangguZC : public mainBaseView {
  CLIENT_CLASS(mainShangguZC, mainBaseView, "qvgame.activity.view.mainShangguZC")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override;
  bool bossDead() const { return dead_; }
  int64_t points() const { return points_; }

 private:
  void drawBoss();
  void onLink(const qv::EventArgs& e);
  void onNext(const qv::EventArgs&);
  bool dead_ = false;
  int64_t points_ = 0;
};

// Floor 11, the hub.
class mainShangguZC2 : public mainBaseView {
  CLIENT_CLASS(mainShangguZC2, mainBaseView, "qvgame.activity.view.mainShangguZC2")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override { applyMap(mapId()); }
  // The values of a beast map, which arrive while the player stands on the hub.
  void updataOtherMap(int64_t mapId) override;
  // One second of the return counts.
  void countDown();
  bool dead(int64_t beastMap) const { return dead_.count(beastMap) && dead_.at(beastMap); }
  std::optional<int64_t> pending(int64_t beastMap) const;
  bool ticking() const { return tick_ != core::kNoTimer; }

 private:
  void applyMap(int64_t beastMap);
  void drawLines();
  void startTick();
  void onLink(const qv::EventArgs& e);
  std::map<int64_t, bool> dead_;
  std::map<int64_t, int64_t> left_;  // beast map -> seconds until its return
  core::TimerId tick_ = core::kNoTimer;
};

// Floors 12 to 15, one beast each (the hub's skin, its first line).
class mainShangguZC3 : public mainBaseView {
  CLIENT_CLASS(mainShangguZC3, mainBaseView, "qvgame.activity.view.mainShangguZC3")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  void countDown();
  bool bossDead() const { return dead_; }
  std::optional<int64_t> pending() const { return left_; }

 private:
  void drawBoss();
  void startTick();
  void onLink(const qv::EventArgs& e);
  bool dead_ = false;
  std::optional<int64_t> left_;
  core::TimerId tick_ = core::kNoTimer;
};

}  // namespace game
