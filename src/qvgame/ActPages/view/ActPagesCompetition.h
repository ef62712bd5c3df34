// The competition page of the open-server and second-week windows: seven
// growth tracks, each opening on a server day, each with its goal rows; a
// row is claimed once the player's own value of the track reaches its goal.
// The family is told apart by the activity type the page is given: its
// record's key of the track's claimed flags and its claim message differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeKFJJ : public BaseActView2 {
  CLIENT_CLASS(ActTypeKFJJ, BaseActView2, "qvgame.ActManager.view.ActTypeKFJJ")

 public:
  static constexpr int kTracks = 7, kTiles = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeKFJJ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;

  // The record's key base of the tracks' flags: 10 open-server, 7 second week, 0 for another type.
  static int64_t flagBase(int actType);
  // A track's name, unlock day and statistic (the record's overrides, else the built-in ones).
  std::string trackName(int track) const;
  int64_t unlockDay(int track) const;
  int64_t statisticOf(int track) const;
  bool locked(int track) const;
  // The track's rows, each with is_have_get, unclaimed first then by id.
  std::vector<core::Value> trackRows(int track) const;
  bool claimable(const core::Value& row) const;
  bool trackRed(int track) const;
  void selectTrack(int track);
  int selected() const { return track_; }
  void claim(int64_t rowId);

 private:
  void drawTabs();
  void drawRows();
  core::Value record_;
  std::vector<core::Value> shown_;
  int track_ = 1;
};

// The competition ranking of the open-server week (level or combat power):
// the first place with its prize, the player's place, and goal rows the
// player claims by reaching their threshold.
class ActTypeJJPM : public BaseActView2 {
  CLIENT_CLASS(ActTypeJJPM, BaseActView2, "qvgame.ActManager.view.ActTypeJJPM")

 public:
  static constexpr int kTiles = 4;
  static constexpr int64_t kPages = 3, kPerPage = 10;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeJJPM.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;

  int64_t rankType() const { return rankType_; }
  // The leaderboard's entry threshold (des1 of the first configured row) and its text.
  int64_t entryThreshold() const;
  std::string conditionText() const;
  // The player's value for the ranking (combined level or combat power) and a row's progress text.
  static int64_t myValue(int64_t rankType);
  static std::string progressText(int64_t rankType, int64_t need);

 private:
  void drawHead();
  void drawRows();
  core::Value show_;
  int64_t rankType_ = 0;
};

}  // namespace game
