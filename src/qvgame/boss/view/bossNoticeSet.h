// The refresh-notice settings of a boss list: one row per boss of the list
// with a box that is ticked while its refresh pop-up is on. Saving sends the
// rows the player changed (one request, none when nothing changed); the ticks
// drawn follow the player's notice record, so a refused save shows the
// record as the server keeps it.
#pragma once

#include <cstdint>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class bossNoticeSet : public BaseView {
  CLIENT_CLASS(bossNoticeSet, BaseView, "qvgame.boss.view.bossNoticeSet")

 public:
  static constexpr int kRows = 8;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void showList(int64_t list);
  void save();
  const std::vector<int64_t>& bosses() const { return bosses_; }
  // The bosses of a list, each once, in list order.
  static std::vector<int64_t> bossesOf(int64_t list);
  // Whether a boss's refresh pop-up is on in the player's notice record.
  static bool noticeOn(int64_t monsterId);

 private:
  void draw();
  int64_t list_ = 0;
  std::vector<int64_t> bosses_;
};

}  // namespace game
