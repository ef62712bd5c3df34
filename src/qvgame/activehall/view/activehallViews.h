// The activity hall window and its limited-time page (today's timed
// activities with their hours and state; the way in is open while one
// runs). The daily page is activityNew.h, the realm page ziyuanMJView.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class activehallBaseView : public BaseBigView4 {
  CLIENT_CLASS(activehallBaseView, BaseBigView4, "qvgame.activehall.view.activehallBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView4::deactive(); }
  std::optional<bool> showPageBtn(int) override { return true; }
};

// Follows a jump-link row (JumplinkData id) and closes the hall.
void followHallLink(int64_t jumpId);

class activityNewLimit : public BaseView {
  CLIENT_CLASS(activityNewLimit, BaseView, "qvgame.activehall.view.activityNewLimit")

 public:
  // One line per timed row of the table (row1 is the skin's line, the rest
  // are made from it); the page scrolls through them.
  static constexpr float kRowStep = 82;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  // Rebuilt from today's rows each second while open, so states follow the clock.
  void refresh();

  struct Row {
    int64_t id = 0, link = 0, start = 0;
    std::string name, time;
    std::vector<int64_t> prizes;  // the prize items, shown as tiles
    int sortId = 0;
    int64_t priority = 0;
  };
  static constexpr int kPrizeTiles = 2;
  const std::vector<Row>& rows() const { return rows_; }
  // The state text of a row at `now`.
  static std::string stateText(const Row& r, int64_t now);

 private:
  void onGo(const qv::EventArgs& e);
  // Makes lines up to `count`, fits the list's inner height to them and lays
  // them out from the top.
  void layRows(size_t count);
  void bindGo(qv::Widget* line, int index);
  std::vector<Row> rows_;
  int lines_ = 1;
  size_t laidRows_ = 0;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
