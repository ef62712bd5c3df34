// The open-server family's single windows: the limited privilege offer
// (buy every privilege for 18888 ingots, returned three days later) and the
// sky blessing (a gift for a recharge within the hour of its start, with
// shortcuts to a few features).
#pragma once

#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// The remaining-time text of an activity's tab from its stage record (time
// type 1: days from the opening): "剩余%d天%d时%d分结束" while it runs.
std::string actRemainText(int actType, int tab);

class XianShiTeQuan : public BaseView {
  CLIENT_CLASS(XianShiTeQuan, BaseView, "qvgame.OpenServerAct.view.XianShiTeQuan")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/XianShiTeQuan.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  // Offered while the activity's days run, or while a bought price waits for its refund.
  static bool offered();
  // Purchase time of the buy-all (0: not bought).
  static int64_t boughtAt();
  void drawButton();
  void drawOffer();
  void onBuy();
  // Left (id 1) moves the picture index down, the other button up, within 1..3.
  void rotate(int id);
  int pictureIndex() const { return index_; }
  // The picture shown in slot i (1..3) for the current index.
  int pictureOfSlot(int slot) const { return ((index_ + slot - 1) % 3) + 1; }

 private:
  void tick();
  void stopTimer();
  int index_ = 3;
  core::TimerId timer_ = core::kNoTimer;
};

class tianShenCiFu : public BaseView {
  CLIENT_CLASS(tianShenCiFu, BaseView, "qvgame.OpenServerAct.view.tianShenCiFu")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tianShenCiFu.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  // The start of the player's blessing (seconds, 0 when none).
  static int64_t blessingStart();
  // Whether a blessing runs now on a day with a gift stage.
  static bool offered();
  void fill();
  void onButton();
  // The shortcut entries shown (their feature ids), in order.
  const std::vector<int64_t>& shortcuts() const { return shortcuts_; }
  int stage() const { return stage_; }

 private:
  // False once the hour is over (the window closes on the next frame).
  bool tick();
  void closeSoon();
  core::TimerId timer_ = core::kNoTimer, closing_ = core::kNoTimer;
  int64_t start_ = 0;
  int stage_ = 0;
  std::vector<int64_t> shortcuts_;
};

// The first-recharge feedback: its rewards on page 1, and on page 2 the total
// recharge counted twice with the VIP level that twice the total reaches.
class ShouFuFanKui : public BaseView {
  CLIENT_CLASS(ShouFuFanKui, BaseView, "qvgame.OpenServerAct.view.ShouFuFanKui")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ShouFuFanKui.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Offered while the feedback activity's days run.
  static bool offered();
  // The highest VIP level whose threshold (yuan) twice the total reaches, 0 when none.
  static int64_t vipOfDouble(int64_t totalYuan);
  void selectPage(int page);
  int page() const { return page_; }

 private:
  int page_ = 0;
};

}  // namespace game
