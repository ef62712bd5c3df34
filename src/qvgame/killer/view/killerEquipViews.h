// The slaughter-suit views of the kill-god window: the slaughter page (the
// ten worn slaughter pieces and the six dragon seals, the next piece of the
// chosen slot with its cost and combat power, and its upgrade), the suit
// pop-up (the armour, jewellery and whole suit with their current and next
// effects), the suit-exchange page (the level-1 pieces that can be made
// today from the exchange material), the slaughter talent window and the
// signet talent window (its effects and the signet skill's running cooldown).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/mvc/BaseView.h"

namespace qv {
class ListView;
}

namespace game {

class killerEquip : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerEquip, BaseView, "qvgame.killer.view.killerEquip")

 public:
  static constexpr int kTiles = 16, kSuitTiles = 10;
  // What the chosen worn piece allows: 0 upgradable (or not judged), 1 material short, 2 top level.
  enum UpState { kCanUp = 0, kShort = 1, kTop = 2 };
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void updateView() override { updateViewInfo(); }
  void updateViewInfo();
  void select(int index);
  void onUp();
  int selected() const { return curSelectIndex_; }
  int upState() const { return upState_; }
  int64_t rightTargetType() const { return rightTargetType_; }

 private:
  // The record worn in the grid a tile shows; nil when empty.
  core::Value recordAt(int index) const;
  void refreshSlots();
  void drawSuitSide();
  void drawSealSide();
  int curSelectIndex_ = 1;
  int upState_ = kCanUp;
  int64_t rightTargetType_ = 0;
  int64_t effectId_ = 0;
  bool sealsShown_ = false, built_ = false;
};

class killerEquipSuit : public BaseView, public KillerSuitApi {
  CLIENT_CLASS(killerEquipSuit, BaseView, "qvgame.killer.view.killerEquipSuit")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo(const core::Value& record) override;
  // The text of an effect entry: the heading, then the suit's attributes.
  static std::string entryText(int64_t piece, const std::string& heading, bool active);

 private:
  static constexpr float kEntryWidth = 330;
  void addEntry(qv::ListView& list, int64_t piece, const std::string& heading, bool active);
};

class killerSuitExchange : public BaseView, public KillerPageApi {
  CLIENT_CLASS(killerSuitExchange, BaseView, "qvgame.killer.view.killerSuitExchange")

 public:
  static constexpr int kRows = 8;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateView() override;
  void select(int row);
  void onExchange();
  int selected() const { return selected_; }
  const std::vector<core::Value>& rows() const { return rows_; }

 private:
  void drawRows();
  void drawRight();
  std::vector<core::Value> rows_;
  int selected_ = 1;
};

class killerGift2 : public BaseView {
  CLIENT_CLASS(killerGift2, BaseView, "qvgame.killer.view.killerGift2")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerGift2.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The suit skill: that of the whole suit the weapon of the active level (1 when none) belongs to.
  static int64_t suitSkill();
};

class killerGift : public BaseView {
  CLIENT_CLASS(killerGift, BaseView, "qvgame.killer.view.killerGift")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/killerGift.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override { stopTicking(); }
  void close() override;
  void addAllGlobalEventHandler() override;
  void drawEffects();
  // The cooldown line: the seconds left, or empty once the skill is ready (the ticking then stops).
  void drawCooldown();

 private:
  void startTicking();
  void stopTicking();
  core::TimerId tick_ = core::kNoTimer;
  bool raised_ = false;
};

}  // namespace game
