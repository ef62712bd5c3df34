// The tower window: the next floor with its boss, recommended power and
// rewards, the stage column, the day's reward, the lottery and the way in.
// It is drawn from the tower record each time the record changes; the
// first places of the tower ranking stand beside it, with a link to the whole.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tower/TowerRules.h"

namespace game {

class fubenTTTView : public BaseView {
  CLIENT_CLASS(fubenTTTView, BaseView, "qvgame.tower.view.fubenTTTView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;

  // The daily caption for a record: "每日奖励", "可领取" or "明天0点可领取".
  static std::string dayCaption(int64_t highest, int64_t claimed);
  // A floor row's rewards in their order: bound ingots, bound coins, then its
  // items; the currencies are drawn by their own rows of the item table.
  static constexpr int64_t kBoundCoinItem = 2, kBoundIngotItem = 4;
  static std::vector<tower::Prize> floorAwards(const core::Value& row);

 private:
  void updateViewData();
  void onEnter(const qv::EventArgs&);
  void onDay(const qv::EventArgs&);
  void onWheel(const qv::EventArgs&);
  void onRank(const qv::EventArgs&);
  // The first places of the tower ranking, as the leaderboard service holds them.
  void updateRankRows();
  void onClose(const qv::EventArgs&) { close(); }
};

}  // namespace game
