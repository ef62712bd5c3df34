// The cross-server event's boss gifts: one entry per boss (its picture and
// name picture); once the player has killed a boss, that boss's rewards are
// claimed with take_cross_kill_boss_prize. A boss's state: 0 not killed, 1
// killed and not claimed, 2 claimed (the record names the claimer).
#pragma once

#include "core/uiutil/EffectShows.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeBSSL : public BaseActView2 {
  CLIENT_CLASS(ActTypeBSSL, BaseActView2, "qvgame.ActManager.view.ActTypeBSSL")

 public:
  static constexpr int64_t kSelectEffect = 99841;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeBSSL.ui"); }
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& a) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The state of a boss in a record (IntValues: kills, StrValues: the claimer).
  static int bossState(const core::Value& record, int64_t boss);
  // The row selected first: a killed, unclaimed boss; else the first not killed; else row 1.
  static int firstSelection(const core::Value& rows, const core::Value& record);
  void select(int index);
  int selected() const { return selected_; }
  void onClaim();

 private:
  int64_t bossOf(int index) const;
  void drawEntry(int index, qv::Widget* entry);
  void drawAwards();
  core::Value rows_, record_;
  int selected_ = 1;
};

}  // namespace game
