// The tracking panel of the demon-realm floors: the floor's bosses with
// their kill states (living first), a tap on one walking to it and
// fighting, the fireworks the way up needs against those held, and the way
// to the floor's guide. The kill states come from the map values (a value
// type above 100 is a boss's monster id, a value above 0 marks it dead; the
// dead stay dead until the next entry) and go on to the boss feature with a
// respawn stamp ten hours ahead, so that the map window and the boss windows
// agree with the panel.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainSWMYPanel : public mainBaseView {
  CLIENT_CLASS(mainSWMYPanel, mainBaseView, "qvgame.activity.view.mainSWMYPanel")

 public:
  static constexpr int64_t kFirework = 5022005;
  static constexpr int kBossLines = 3;
  static constexpr int64_t kDeadReportSeconds = 36000;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;

  // Today's floor row of a map (nil when the map is no floor today).
  static core::Value floorOf(int64_t mapId);
  // The floor's bosses in display order: the living first, each keeping its table order.
  const std::vector<int64_t>& bossOrder() const { return order_; }
  bool dead(int64_t monsterId) const { return dead_.count(monsterId) > 0; }
  // "held/need" of the fireworks, and whether those held meet the need (the colour).
  std::string fireworkText() const;
  // Walks to the boss of row i (1-based) and fights it.
  void walkTo(int row);
  bool canGoUp() const;

 private:
  void drawFireworks();
  void drawList();
  void onNext(const qv::EventArgs&);
  core::Value floor_;
  std::vector<int64_t> order_;
  std::set<int64_t> dead_;
};

}  // namespace game
