// The dragon hill: a daily boss activity on maps of its own. Its bosses stand
// every day from a fixed time of day for a fixed number of seconds, a final
// boss belongs to the same set, and its chests refresh at their own times.
// While cross-server play runs the cross-server boss set is in force,
// otherwise the home one. The controller picks the row of the server's merge
// count, answers the spawn-time questions of the windows and of the hill's
// map panel, keeps the badge and opens and closes the hill's window. Boss
// states are the shared kill states; the hill has no message of its own
// beyond the way in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ShenLongModel;

class ShenLongController : public BaseController {
  CLIENT_CLASS(ShenLongController, BaseController, "qvgame.ShenLong.ShenLongController")
 public:
  struct Spawn {
    int64_t monster = 0;
    std::string genTime;  // "hh:mm"
    int64_t lastTime = 0;
  };
  struct Config {
    int64_t mergeCount = 0;
    std::vector<Spawn> bossRefresh;  // the set in force, in display order
    int64_t finalBossType = 0;
    core::Value awards, slbzAwards;
    std::vector<std::string> boxRefresh;  // "hh:mm", ascending
  };

  static ShenLongController* instance();
  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // The configuration of the server's merge count with the boss set in force
  // (none without a row for that count).
  const Config* getShenLongConfig();
  // The end of the boss's spawn window of today (0 when it has ended or does
  // not apply) and its daily spawn time ("" for a boss outside the set).
  std::pair<int64_t, std::string> getLostTime(int64_t monsterId);
  // The boss's next spawn (0 when it may be fought now or is outside the set).
  int64_t getShenLongRefresh(int64_t monsterId);
  void checkSLSZRed();
  bool getSLSZRed();
  void openView();
  void closeView();
  void close() { closeView(); }

  // --- rules, by the numbers they need ---
  // Today's stamp at the hour and minute of "hh:mm", second 0.
  static int64_t todayStamp(const std::string& hhmm, int64_t now);
  static int64_t lostTime(const Spawn& s, int64_t state, int64_t now);
  static int64_t refreshTime(const Spawn& s, int64_t state, int64_t now);
  // The chest refresh stamp: 0 within the fresh window after a refresh time,
  // else the next refresh time of today, else tomorrow's first.
  static int64_t chestRefresh(const std::vector<std::string>& times, int64_t now);
  // A configuration row read with one of its two boss sets.
  static Config readRow(const core::Value& row, bool cross);

 private:
  ShenLongModel* model();
  const Spawn* find(int64_t monsterId);
  void anotherDay();

  std::optional<Config> config_;
  std::map<int64_t, Spawn> bossTimes_;
  std::vector<int64_t> timesOf_;  // the monster list the lookup was built from
};

}  // namespace game
