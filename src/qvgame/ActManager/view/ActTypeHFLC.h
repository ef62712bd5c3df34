// The consecutive-recharge group pages: groups of a daily recharge amount,
// each with seven rows for one to seven recharge days; tabs switch groups,
// a reached row is claimed with the group and the day, the rest lead to the
// recharge window. ActTypeHFLC shows up to three groups and today's
// recharge, ActTypeHFLC2 four groups with each row's progress.
#pragma once

#include <map>
#include <string>

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHFLC : public BaseActView2 {
  CLIENT_CLASS(ActTypeHFLC, BaseActView2, "qvgame.ActManager.view.ActTypeHFLC")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHFLC.ui"); }
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void selectPage(int group);
  void claim(int64_t day, int64_t state);
  // The page's own activity time label (the group pages of the third merge).
  void cutDownTime() override;
  int group() const { return group_; }
  // 0 not reached, 1 claimable, 2 claimed.
  static int64_t rowState(int64_t rechargeDays, int64_t day, int64_t claimFlag);
  // The day of a row id (id mod 7, 0 as 7).
  static int64_t dayOf(int64_t id) { return id % 7 == 0 ? 7 : id % 7; }
  // Whether a group's tab carries a badge: a day up to min(days, 7) not claimed.
  static bool groupRed(int64_t rechargeDays, int64_t claimedBits);
  // The event a claim goes under: the family's own (`enoughEvent` of the record,
  // its hook in data form) when it gives one, else the page's `own`.
  static int64_t claimEvent(const core::Value& record, int64_t own);

 protected:
  virtual int groups() const { return 3; }
  virtual bool second() const { return false; }
  virtual int64_t eventId() const;
  // The current group's rows, rebuilt; a group switch scrolls back to the first.
  void drawRows(bool toTop);
  void paintTab(int g, bool selected);
  core::Value mix_;
  std::map<int, std::string> labels_;
  int group_ = 1;
  bool tabsBuilt_ = false;
};

class ActTypeHFLC2 : public ActTypeHFLC {
  CLIENT_CLASS(ActTypeHFLC2, ActTypeHFLC, "qvgame.ActManager.view.ActTypeHFLC2")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLCDL2.ui"); }
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& a) override { ActTypeHFLC::active(a); }
  void deactive() override { ActTypeHFLC::deactive(); }

 protected:
  int groups() const override { return 4; }
  bool second() const override { return true; }
  int64_t eventId() const override;
};

}  // namespace game
