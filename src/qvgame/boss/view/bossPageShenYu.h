// The cross-server boss tabs of the hub window and the god-domain boss page
// with its guide. The god-domain bosses follow the merge count of the cross-
// server group; each of the first three list places refreshes at three
// times of day. The page lists them, shows the chosen boss's figure, drops,
// entry condition and refresh line, and takes the player to it: onto the
// cross server first when at home, by the row's teleport when already there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class bossBaseKF : public bossBasePage {
  CLIENT_CLASS(bossBaseKF, bossBasePage, "qvgame.boss.view.bossBaseKF")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { bossBasePage::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
};

class bossPageShenYu : public BaseView, public TabPageContract {
  CLIENT_CLASS(bossPageShenYu, BaseView, "qvgame.boss.view.bossPageShenYu")
 public:
  static constexpr int kDrops = 6;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { (void)o; }
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(const PageRow& row) override;

  struct Row {
    int64_t bossId = 0, mapId = 0, npcId = 0, teleId = 0;
  };
  const std::vector<Row>& rows() const { return rows_; }
  int selected() const { return selected_; }
  void select(int position);
  void challenge();
  void updateTime();
  // The refresh times of a list place (HHMMSS), none past the third.
  static const std::vector<int64_t>& schedule(int position);
  // The refresh line of a boss state at a place: "已刷新", the time to the
  // place's next refresh of today, or "未刷新".
  static std::string timeLine(int64_t state, int position, int64_t now);

 private:
  void buildRows();
  std::vector<Row> rows_;
  int selected_ = 0;
  core::TimerId timer_ = core::kNoTimer;
};

class bossShenYuGL : public BaseView {
  CLIENT_CLASS(bossShenYuGL, BaseView, "qvgame.boss.view.bossShenYuGL")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { (void)o; }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The head picture of a guide row's number: head group and variant.
  static std::string headPicture(int64_t head);
};

}  // namespace game
