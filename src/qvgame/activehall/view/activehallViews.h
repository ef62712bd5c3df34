// The activity hall window (two tabs: the daily page, activityNew.h, and the
// limited-time page) and its limited-time page (today's timed activities
// with their hours and state; the way in is open while one runs).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/activehall/view/activityLimitDetail.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class activehallBaseView : public BaseBigView {
  CLIENT_CLASS(activehallBaseView, BaseBigView, "qvgame.activehall.view.activehallBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  std::optional<bool> showPageBtn(int) override { return true; }
};

// Follows a jump-link row (JumplinkData id) and closes the hall.
void followHallLink(int64_t jumpId);

class activityNewLimit : public BaseView {
  CLIENT_CLASS(activityNewLimit, BaseView, "qvgame.activehall.view.activityNewLimit")

 public:
  // One line per timed row of today (row1 is the skin's line, the rest
  // are made from it); the page scrolls through them. A tapped line is the
  // chosen one: the detail panel beside the list shows it and its go button
  // leads to it.
  static constexpr float kRowStep = 82;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;

  struct Row {
    int64_t id = 0, link = 0, start = 0;
    std::string name, time, level;
    int sortId = 0;
    int64_t priority = 0;
    core::Value record;
  };
  const std::vector<Row>& rows() const { return rows_; }
  // The state text of a row.
  static std::string stateText(const Row& r);

  // Chooses the row at `index` (from 1) of the list as it stands.
  void selectItem(int index);
  // The chosen row's id (0 when none).
  int64_t selectedId() const { return selected_; }
  const activityLimitDetail* detail() const { return detail_.get(); }

 private:
  void onGo(const qv::EventArgs& e);
  void onLine(const qv::EventArgs& e);
  // Makes lines up to `count`, fits the list's inner height to them and lays
  // them out from the top.
  void layRows(size_t count);
  void bindLine(qv::Widget* line, int index);
  void markSelected();
  // Today's timed rows by state, start and priority (made with the page);
  // the lines that show them.
  void buildRows();
  void showRows();
  std::vector<Row> rows_;
  int lines_ = 1;
  size_t laidRows_ = 0;
  int64_t selected_ = 0;
  std::unique_ptr<activityLimitDetail> detail_;
};

}  // namespace game
