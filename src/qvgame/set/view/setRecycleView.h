// The recycle settings window, opened from the recycle tab. Per equipment
// family and job (or legend kind) a check switches recycling on or off and a
// level button sets the upper limit; the official-rank and divine-soul rows
// have a switch alone and show only while their feature is open. Every tap
// is stored in the settings at once and rebuilds the recycle tab, so closing
// needs no saving step.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class setRecycleView : public BaseView {
  CLIENT_CLASS(setRecycleView, BaseView, "qvgame.set.view.setRecycleView")

 public:
  static constexpr int kRows = 7;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/setRecycleView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}

  // The settings key of a cell's switch; its limit is the key + 5.
  static int64_t switchKey(int64_t cellId);
  // A limit as row r shows it ("150级", "1转", "3阶").
  static std::string limitText(int row, int64_t value);
  // The limits row r offers: (text, value), in order.
  static std::vector<std::pair<std::string, int64_t>> limitChoices(int row);
  // The second list's cells shown (71 official rank, 81 divine souls).
  static std::vector<int64_t> secondListCells();

  // A tap on a cell's check (its state already flipped) or on its label.
  void onSwitch(int64_t cellId, bool checked);
  // A tap on a first-list cell's level button: the limit popup.
  void onLevel(int row, int64_t cellId, qv::Widget* anchor);

 private:
  void fillRow(qv::Widget* row, int index);
  void fillSecondRow(qv::Widget* row, int index);
  void bindCell(qv::Widget* cell, int row, int64_t cellId, bool withLevel);
  std::vector<int64_t> secondCells_;
};

}  // namespace game
