// The open-server family's model: the page data of each of the event's ten
// tabs, the red flags of its ten red slots with the pages' visited marks,
// and today's daily-recharge tier states. Every figure is the server's
// (module records, system records, player attributes); the model keeps
// snapshots of the deposit and open-server records taken on their changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/OpenServerAct/model/OpenServerRules.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class OpenServerActModel : public BaseModel {
  CLIENT_CLASS(OpenServerActModel, BaseModel, "qvgame.OpenServerAct.model.OpenServerActModel")

 public:
  void ctor() { dtor(); }
  void dtor() override;

  // A tab's page data (nothing for a tab outside 1..10), handed to the engine.
  void updateTheMoudelData(std::optional<int> tab = std::nullopt);
  core::Value buildTab(int tab) const;
  // The slot's red flag, recomputed from the records and the visited mark.
  void judge_is_can_get_client(int slot);
  bool check_red_dot(int slot) const;
  void setTheItemIsClicked(int slot);
  void setTheJPHLIsClicked() { judge_is_can_get_client(3); }
  bool visited(int slot) const { return slot >= 1 && slot <= 10 && clicked_[static_cast<size_t>(slot)]; }

  // Snapshot of the open-server record, then the selected tab again.
  void setOpenSerActData();
  // Snapshot of the deposit record and today's tier states.
  void setCurRechargeData();
  bool check_mrcz(int tier) const;
  bool check_is_open() const;
  std::optional<int> getNextCanGet() const { return OpenServerRules::nextCanGet(tiers_); }
  const std::vector<int>& tierStates() const { return tiers_; }
  int64_t getCurMoneyRecharge(int64_t key) const { return OpenServerRules::intOf(rechargeData_, key); }

  // The stage record of the event and a copy of a tab's prize rows.
  static core::Value stageRecord();
  static int64_t moduleTypeOfTab(int tab);
  // The tab's place in the stage record (the engine's index mapping).
  static int positionOfTab(int tab);
  static core::Value rowsOfTab(int tab);
  // Whether the tab lies inside its time window (the stage's days from the opening).
  static bool tabInWindow(int tab);

 private:
  OpenServerRules::SlotInputs inputs() const;
  std::array<bool, 11> flags_{};
  std::array<bool, 11> clicked_{};
  std::vector<int> tiers_;
  core::Value rechargeData_ = core::Value::table();
  core::Value openSerActData_ = core::Value::table();
};

}  // namespace game
