// The daily-recharge window: today's tiers in a row of two scroll pages,
// the selected tier's rewards, the yuan still missing and one button that
// claims a reached tier (take_daily_charge) or leads to the recharge page.
// It opens on the first claimable tier, else the first one not reached, and
// redraws on every change of the deposit record (the family asks it to).
#pragma once

#include <algorithm>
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
  // Tiers 1 to 9 are laid out with their badges; later tiers get items made
  // like the first, without badges, up to kMaxItems.
  static constexpr int kMaxTiers = 9, kMaxItems = 30;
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
  // Today's tiers, as many as the list can hold.
  int tierCount() const { return std::min(static_cast<int>(tiers_.size()), kMaxItems); }

 private:
  // The list item of tier n (made on first need beyond the laid-out ones).
  qv::Widget* tierItem(int n);
  int itemCount() const { return std::min(std::max(tierCount(), kMaxTiers), kMaxItems); }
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
