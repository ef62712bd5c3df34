// The activity hall's daily page: today's daily activities with the player's
// progress, the liveness each gives and a way to each (unfinished first);
// today's liveness on two bars (the six chests' sections, then the way to
// the final chest) and the seven chests, one claim each a day. A chest that
// can be claimed shows its badge and pulses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class activityNew : public BaseView {
  CLIENT_CLASS(activityNew, BaseView, "qvgame.activehall.view.activityNew")

 public:
  static constexpr int kRows = 8;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // The activity rows shown, in order: the unfinished first, each group by id.
  const std::vector<core::Value>& rows() const { return rows_; }

  // The main bar's fill (0..1) for today's points: the six sections' weights,
  // each filled in proportion between its tier and the one before.
  static double mainBarShare(double points);
  // The second bar's fill (0..1): the way from the sixth tier to the final chest.
  static double finalBarShare(double points);
  // The sort key of a daily row: its id × 10, 1000 more once completed.
  static int64_t sortKey(const core::Value& activityRow);
  // The progress of a daily row today (its liveness task's count).
  static int64_t progressOf(const core::Value& activityRow);
  // The item a chest stands for (its tip and icon).
  static int64_t chestItem(int tier);

 private:
  void selectedPageType();
  void fillEntry(qv::Widget* line, int index, const core::Value& row);
  void setProValue();
  void updateAward();
  void initAward();
  void onClickBox(const qv::EventArgs& e);
  void onGo(const qv::EventArgs& e);
  std::vector<core::Value> rows_;
};

}  // namespace game
