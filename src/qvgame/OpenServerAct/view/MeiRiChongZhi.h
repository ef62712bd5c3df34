// The daily-recharge window: today's tiers in a row of two scroll pages,
// the selected tier's rewards, the yuan still missing and one button that
// claims a reached tier (take_daily_charge) or leads to the recharge page.
// It opens on the first claimable tier, else the first one not reached, and
// redraws on every change of the deposit record (the family asks it to).
#pragma once

#include <array>
#include <map>

#include "core/base/Value.h"
#include "platform/engine/Node.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class MeiRiChongZhi : public BaseView, public DailyRechargeViewApi {
  CLIENT_CLASS(MeiRiChongZhi, BaseView, "qvgame.OpenServerAct.view.MeiRiChongZhi")

 public:
  static constexpr int kMaxTiers = 9;
  // Where the tier items stand in the list (centre of the first, step between two),
  // and how long a scroll to the other page takes.
  static constexpr float kTierX = 90, kTierStep = 120, kPageSeconds = 0.5f;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/MeiRiChongZhi.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;

  void setTheViewData() override;
  // Selects tier n (move 0), or moves the selection by `move`; limited to 1..N.
  void stageChange(int n, int move = 0);
  void onLeft();
  void onRight();
  void onJump();

  int selected() const { return selected_; }
  int page() const { return page_; }
  int tierCount() const { return static_cast<int>(tiers_.size()); }

 private:
  void drawTierItem(int n);
  void drawSelected();
  void showPage();
  void scrollToPage();
  core::Value tiers_;
  int selected_ = 1;
  int page_ = 0;
  // The view effect each reward slot plays (its tier's icon_effect), replaced on every draw.
  std::array<engine::Node*, 7> effects_{};
};

}  // namespace game
